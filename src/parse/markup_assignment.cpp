/*
 * Turns the markup of a markup assignment into Python expression text, and checks that the markup
 * holds nothing a string can't hold. `markup_assignment_value` copies the markup byte by byte into
 * `safe(f"""...""")`, wrapping each interpolation in `escape(...)`. `check_plain_markup` looks for
 * `<{` tags and `{...` placeholders and leaves an unclosed interpolation for
 * `markup_assignment_value` to report. Both place errors by advancing `start` over the markup
 * before the fault, as on one line.
 */
#include "parse/markup_assignment.h"

#include <utility>

#include "error/diagnostic.h"
#include "parse/cursor.h"
#include "parse/expression_scan.h"
#include "parse/interpolation.h"
#include "parse/python_text.h"
#include "parse/scan_errors.h"

namespace quarn {
namespace {

// A replacement field is escaped as in markup text, its value formatted as the f-string
// field would format it.
void append_field(std::string& value, std::string_view body) {
  const InterpolationParts parts = parse_interpolation(body);
  const FormattedValue formatted = formatted_value(
      parts.format_spec, parts.conversion,
      parts.debug ? std::optional<std::string_view>(parts.debug_label) : std::nullopt);
  // The field keeps its f-string braces so Python evaluates the expression, with the formatting
  // text around it inside `escape(...)`.
  value.append("{escape(").append(formatted.before).append(parts.expression);
  value.append(formatted.after).append(")}");
}

}  // namespace

Result<std::string> markup_assignment_value(std::string_view markup, const Position& start) {
  std::string value = "safe(f\"\"\"";
  // The 24 extra bytes cover the 9-byte prefix and 4-byte suffix, plus some room for escapes.
  value.reserve(markup.size() + 24);
  for (size_t i = 0; i < markup.size(); ++i) {
    const char c = markup[i];
    const char next = i + 1 < markup.size() ? markup[i + 1] : '\0';
    // A doubled brace is copied doubled, so the f-string reads it as one literal brace.
    if ((c == '{' || c == '}') && next == c) {
      value.append(2, c);
      ++i;
    } else if (c == '{') {
      const size_t end = interpolation_end(markup, i + 1);
      if (end == std::string_view::npos) {
        // The error points at the opening brace, found by advancing `start` over the markup before
        // it.
        const Position brace = position_after_on_line(start, markup.substr(0, i));
        return unclosed_interpolation_error(Span{brace, position_after_on_line(brace, "{")});
      }
      append_field(value, markup.substr(i + 1, end - i - 1));
      // The loop's increment then steps past the closing brace.
      i = end;
    } else if (c == '}') {
      // A lone '}' is doubled because an f-string rejects a single one.
      value.append("}}");
    } else if (c == '\\' || c == '"') {
      // Escaping keeps a '"' from closing the triple-quoted string; a markup ending in '"' would
      // otherwise give four quotes in a row.
      value.append(1, '\\').append(1, c);
    } else if (c == '\0') {
      value.append("\\x00");
    } else {
      value.append(1, c);
    }
  }
  value.append("\"\"\")");
  return value;
}

namespace {

CompileError call_in_assignment_error(std::string_view markup, const Position& start,
                                      size_t from, size_t stop) {
  const Position tag = position_after_on_line(start, markup.substr(0, from));
  const Span span{tag, position_after_on_line(tag, markup.substr(from, stop - from))};
  return CompileError::from_diagnostic(with_help(
      make_diagnostic("A markup assignment can't hold a component call or a slot.", span,
                      DiagnosticKind::Syntax),
      "Write the call where its markup should appear; a markup assignment holds plain "
      "markup only."));
}

// The offset just past the '>' that closes the tag whose '<' is at `from`, or the size
// of `text` when the line ends first. Quoted values and braces are stepped over.
size_t tag_end(std::string_view text, size_t from) {
  size_t i = from + 1;
  while (i < text.size()) {
    const char c = text[i];
    size_t end = i;
    // A '>' inside quotes or braces is skipped, so `<a title="x>y">` ends at its last '>'.
    if (c == '>') return i + 1;
    if (c == '{') {
      end = interpolation_end(text, i + 1);
    } else if (c == '"' || c == '\'') {
      end = text.find(c, i + 1);
    }
    // An unclosed quote or brace carries the tag to the end of the text.
    if (end == std::string_view::npos) return text.size();
    i = end + 1;
  }
  return text.size();
}

}  // namespace

Status check_plain_markup(std::string_view markup, const Position& start) {
  for (size_t i = 0; i < markup.size(); ++i) {
    const char c = markup[i];
    const char next = i + 1 < markup.size() ? markup[i + 1] : '\0';
    if (c == '<' && next == '{') {
      return call_in_assignment_error(markup, start, i, tag_end(markup, i));
    }
    if (c != '{') continue;
    if (next == '{') {
      ++i;
      continue;
    }
    const size_t end = interpolation_end(markup, i + 1);
    // An interpolation left open is reported when the value is written.
    if (end == std::string_view::npos) return Ok{};
    // `{...}` and `{...name}` are slot placeholders; the error spans through the closing brace.
    if (trim(markup.substr(i + 1, end - i - 1)).starts_with("...")) {
      return call_in_assignment_error(markup, start, i, end + 1);
    }
    i = end;
  }
  return Ok{};
}

}  // namespace quarn
