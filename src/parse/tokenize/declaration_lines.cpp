/*
 * Decides how a line shaped like a declaration, such as `name: text`, is tokenized.
 * reads_as_declaration rewrites the line into a probe statement with a plain name and asks the
 * parser whether it parses. emit_declaration_like_line emits a Python line followed by its markup
 * tokens when both readings end on the line, and otherwise lets the header estimate choose between
 * them.
 */
#include "parse/tokenize/declaration_lines.h"

#include <cstddef>
#include <string>

#include "parse/lines/line_classifiers.h"
#include "parse/tokenize/line_builders.h"
#include "parse/tokenize/markup_reading.h"
#include "parse/tokenize/markup_scanner.h"
#include "parse/tokenize/python_lines.h"
#include "parse/tokenize/text_line_checks.h"
#include "text/python_identifier.h"
#include "text/statement_scan.h"
#include "text/trim.h"
#include "text/utf8.h"

namespace quarn {

namespace {

bool is_identifier(std::string_view text) {
  size_t length = 0;
  return !text.empty() && is_identifier_start(decode_utf8(text, 0, length)) &&
         is_identifier_tail(text);
}

}  // namespace

Result<bool> reads_as_declaration(Tokenizer& t, std::string_view rest) {
  const std::string_view line = trim(rest);
  // The parser refuses a NUL; the line stays a declaration so that the NUL is reported.
  if (line.starts_with('*') || line.find('\0') != std::string_view::npos) return true;
  const std::string_view code = strip_trailing_comment(line);
  const size_t colon = code.find(':');
  if (colon == std::string_view::npos || !is_identifier(trim(code.substr(0, colon)))) {
    return false;
  }
  const std::string_view after = code.substr(colon + 1);
  const size_t equals = after.find('=');
  // For `note: str = "a"` the probe is `x: str = "a"`; for `note: = 3` it is `x =  3`; a bare
  // `note:` declares with nothing to check.
  std::string probe = "x";
  if (!trim(after.substr(0, equals)).empty()) {
    probe.append(":").append(after);
  } else if (equals != std::string_view::npos) {
    probe.append(" = ").append(after.substr(equals + 1));
  } else {
    return true;
  }
  return parses_as_statement(t, probe);
}

Status emit_declaration_like_line(Tokenizer& t, TokenList& tokens, std::string_view rest,
                                  const LineStart& line) {
  if (!leaves_statement_open(rest)) {
    const bool mistyped = mistyped_keyword_over_body(t, rest, line).has_value();
    // The index is remembered because the markup tokens follow the Python line, so `tokens.back()`
    // would no longer be that line.
    const size_t line_token = tokens.size();
    if (emit_with_markup_reading<PythonLineToken>(t, tokens, rest)) {
      tokens[line_token].as<PythonLineToken>().mistyped_keyword = mistyped;
      return Ok{};
    }
    // The markup reading goes on below the line: the line starts again.
    tokens.pop_back();
  }
  if (t.header.in_header()) {
    emit_python_line(t, tokens);
    return Ok{};
  }
  // A failed mistyped-keyword check is returned before any markup is scanned.
  if (Status mistyped = check_mistyped_keyword(t, rest, line); !mistyped) return mistyped;
  return scan_markup_line(t, tokens);
}

}  // namespace quarn
