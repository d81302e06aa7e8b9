/*
 * Checks a line about to become text for the shape of a block header gone wrong: a mistyped block
 * keyword, or a header lacking its ':'. Both report only when a more deeply indented line follows,
 * and neither applies to the rest of a line after a tag. The missing-colon check parses its probe
 * only when it is nonempty, making the parser on first use.
 */
#include "parse/tokenize/text_line_checks.h"

#include <cstdint>
#include <string>

#include "parse/lines/line_classifiers.h"
#include "parse/tokenize/cursor.h"
#include "parse/tokenize/missing_colon.h"
#include "parse/tokenize/mistyped_keyword.h"
#include "parse/tokenize/python_lines.h"

namespace quarn {

std::optional<std::string_view> mistyped_keyword_over_body(const Tokenizer& t,
                                                           std::string_view rest,
                                                           const LineStart& line) {
  if (line.after_tag) return std::nullopt;
  const std::optional<std::string_view> keyword = mistyped_block_keyword(rest);
  if (!keyword) return std::nullopt;
  // Form-feed characters in the indentation count for nothing, so they are taken off the column
  // before it is compared with the next line's indentation.
  const uint64_t column = t.column - line.form_feed_prefix;
  if (!deeper_line_follows(t.source, t.offset + rest.size(), column)) return std::nullopt;
  return keyword;
}

Status check_mistyped_keyword(const Tokenizer& t, std::string_view rest, const LineStart& line) {
  const std::optional<std::string_view> keyword = mistyped_keyword_over_body(t, rest, line);
  if (!keyword) return Ok{};
  const Position start = t.position();
  return mistyped_keyword_error(*keyword, Span{start, position_after_on_line(start, rest)});
}

Status check_missing_colon(Tokenizer& t, std::string_view rest, const LineStart& line) {
  // Lines over the Python-line limit are never probed, so the parser never receives them.
  if (line.after_tag || rest.size() > kLongestPythonLine) return Ok{};
  const std::optional<std::string> probe = colon_probe(rest);
  if (!probe) return Ok{};
  const uint64_t column = t.column - line.form_feed_prefix;
  if (!deeper_line_follows(t.source, t.offset + rest.size(), column)) return Ok{};
  // An empty probe is reported without a parse; a nonempty one must parse without error, or the
  // line is taken for prose.
  if (!probe->empty()) {
    if (Status made = make_parser(t); !made) return made;
    Result<bool> parses = parses_without_error(*t.parser, *probe);
    if (!parses) return parses.take_error();
    if (!parses.value()) return Ok{};
  }
  const Position start = t.position();
  return missing_colon_error(Span{start, position_after_on_line(start, rest)});
}

}  // namespace quarn
