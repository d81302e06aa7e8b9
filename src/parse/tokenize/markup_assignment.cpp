#include "parse/tokenize/markup_assignment.h"

#include <string>
#include <utility>
#include <variant>

#include "error/diagnostic.h"
#include "parse/tokenize/cursor.h"
#include "parse/tokenize/line_alone_scan.h"
#include "parse/tokenize/markup_scanner.h"
#include "text/expression_scan.h"
#include "text/trim.h"

namespace quarn {

CompileError tag_left_open_error(const Span& tag) {
  return CompileError::from_diagnostic(with_help(
      make_diagnostic("A markup assignment must close its tags on its own line.", tag,
                      DiagnosticKind::Syntax),
      "Close the tag on the same line, or put the markup in a component and call it."));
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
    if (c == '>') return i + 1;
    if (c == '{') {
      end = interpolation_end(text, i + 1);
    } else if (c == '"' || c == '\'') {
      end = text.find(c, i + 1);
    }
    if (end == std::string_view::npos) return text.size();
    i = end + 1;
  }
  return text.size();
}

// Scans the markup from the cursor to the end of the source, which ends with the line's
// text, as any markup line is scanned. The body of a style or script element is text up
// to its closing tag, which has to stand on the line too.
Status scan_assigned_markup(Tokenizer& t, TokenList& tokens) {
  while (true) {
    if (Status scanned = scan_markup_line(t, tokens); !scanned) return scanned;
    if (!std::holds_alternative<RawElement>(t.raw_state)) return Ok{};
    const std::string closer = "</" + std::get<RawElement>(t.raw_state).name;
    t.raw_state = RawNormal{};
    const size_t at = remaining(t).find(closer);
    if (at == std::string_view::npos) {
      return tag_left_open_error(tokens.back().as<OpenTagToken>().span);
    }
    if (at > 0) {
      const Position start = t.position();
      advance_to(t, t.offset + at);
      push_token(tokens, TextToken{std::string(t.source.substr(start.offset, at)),
                                   Span{start, t.position()}});
    }
  }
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
    // An interpolation left open is reported when the markup is scanned.
    if (end == std::string_view::npos) return Ok{};
    const std::string_view field = trim(markup.substr(i + 1, end - i - 1));
    if (field.starts_with("...") || field == "children" || field.starts_with("children_")) {
      return call_in_assignment_error(markup, start, i, end + 1);
    }
    i = end;
  }
  return Ok{};
}

// The target and the markup are taken from the line's text without its blanks at either
// end. The markup is scanned alone, with the source cut where the line's text ends: it
// cannot run on below, and a long line is not handed over in pieces, so that every token
// of the value follows the assignment's own.
Status emit_markup_assignment(Tokenizer& t, TokenList& tokens) {
  const Position line_start = t.position();
  const std::string_view text = rest_of_line(t);
  const std::string_view line = trim(text);
  constexpr std::string_view kSign = " = ";
  const size_t sign = find_anchored(line, kSign, kSign.find('='));
  const std::string_view target = line.substr(0, sign);
  const std::string_view markup = trim(line.substr(sign + kSign.size()));
  const Position target_start =
      position_after_on_line(line_start, text.substr(0, line.data() - text.data()));
  const Position markup_start =
      position_after_on_line(line_start, text.substr(0, markup.data() - text.data()));
  if (Status plain = check_plain_markup(markup, markup_start); !plain) return plain;

  MarkupAssignmentToken token;
  token.target = std::string(target);
  token.target_span = Span{target_start, position_after_on_line(target_start, target)};
  token.span = Span{line_start, position_after_on_line(line_start, text)};
  const size_t first = tokens.size();
  push_token(tokens, std::move(token));

  advance_to(t, markup_start.offset);
  {
    LineAloneScan alone(t, markup_start.offset + markup.size());
    if (Status scanned = scan_assigned_markup(t, tokens); !scanned) return scanned;
    alone.keep_position();
  }
  skip_rest_of_line(t);
  tokens[first].as<MarkupAssignmentToken>().markup_tokens = tokens.size() - first - 1;
  return Ok{};
}

}  // namespace quarn
