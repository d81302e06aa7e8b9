#include "parse/tokenize/decorator_lines.h"

#include <cstddef>

#include "parse/lines/line_classifiers.h"
#include "parse/tokenize/cursor.h"
#include "parse/tokenize/line_builders.h"
#include "parse/tokenize/markup_reading.h"
#include "parse/tokenize/markup_scanner.h"
#include "parse/tokenize/python_lines.h"
#include "text/statement_scan.h"
#include "text/trim.h"

namespace quarn {

bool is_decorator_line(std::string_view rest) {
  return rest.starts_with('@') && rest.find('<') == std::string_view::npos &&
         !is_css_at_rule(rest);
}

namespace {

bool is_block_definition(std::string_view line) {
  return (line.starts_with("def ") || line.starts_with("async def ") ||
          line.starts_with("class ")) &&
         (is_block_opener(line) || (line.starts_with("class ") && leaves_statement_open(line)));
}

// Whether the `@` line at the cursor reads as a decorator at every level: past blank
// lines, comments and further `@` lines comes a `def`, `async def` or `class` line. Which
// block takes it, if any, the tree builder decides among its siblings. The answer holds
// for every line of the run looked past, so a run of `@` lines is read through once.
bool decorates_block(Tokenizer& t) {
  if (t.offset < t.decorator_run_stop) return t.decorator_run_decorates;
  const std::string_view source = t.source;
  size_t start = line_ending_offset(source, t.offset);
  bool decorates = false;
  while (start < source.size()) {
    const bool crlf =
        source[start] == '\r' && start + 1 < source.size() && source[start + 1] == '\n';
    start += crlf ? 2 : 1;
    const size_t stop = line_ending_offset(source, start);
    const std::string_view line = trim(source.substr(start, stop - start));
    if (!line.empty() && !line.starts_with('#') && !is_decorator_line(line)) {
      decorates = is_block_definition(line);
      break;
    }
    start = stop;
  }
  t.decorator_run_stop = start;
  t.decorator_run_decorates = decorates;
  return decorates;
}

// Whether the text after an `@` is a Python expression, as a decorator's must be.
Result<bool> holds_decorator_expression(Tokenizer& t, std::string_view rest) {
  // The parser refuses a NUL; the line stays a decorator so that the NUL is reported.
  if (rest.find('\0') != std::string_view::npos) return true;
  if (rest.size() > kLongestPythonLine || !may_be_decorator(rest)) return false;
  if (Status made = make_parser(t); !made) return made.take_error();
  return is_decorator_of_python(*t.parser, rest);
}

}  // namespace

Status emit_decorator_line(Tokenizer& t, TokenList& tokens, std::string_view rest) {
  if (decorates_block(t)) {
    emit_decorator(t, tokens);
    return Ok{};
  }
  Result<bool> expression = holds_decorator_expression(t, rest);
  if (!expression) return expression.take_error();
  if (!expression.value()) return scan_markup_line(t, tokens);
  if (emit_with_markup_reading<DecoratorToken>(t, tokens, rest)) return Ok{};
  skip_rest_of_line(t);
  return Ok{};
}

}  // namespace quarn
