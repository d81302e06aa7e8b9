#include "parse/markup_assignment.h"

#include "parse/cursor.h"
#include "parse/expression_scan.h"
#include "parse/interpolation.h"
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
  value.append("{escape(").append(formatted.before).append(parts.expression);
  value.append(formatted.after).append(")}");
}

}  // namespace

Result<std::string> markup_assignment_value(std::string_view markup, const Position& start) {
  std::string value = "safe(f\"\"\"";
  value.reserve(markup.size() + 24);
  for (size_t i = 0; i < markup.size(); ++i) {
    const char c = markup[i];
    const char next = i + 1 < markup.size() ? markup[i + 1] : '\0';
    if ((c == '{' || c == '}') && next == c) {
      value.append(2, c);
      ++i;
    } else if (c == '{') {
      const size_t end = interpolation_end(markup, i + 1);
      if (end == std::string_view::npos) {
        const Position brace = position_after_on_line(start, markup.substr(0, i));
        return unclosed_interpolation_error(Span{brace, position_after_on_line(brace, "{")});
      }
      append_field(value, markup.substr(i + 1, end - i - 1));
      i = end;
    } else if (c == '}') {
      value.append("}}");
    } else if (c == '\\' || c == '"') {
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

}  // namespace quarn
