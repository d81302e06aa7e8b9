#include "parse/tokenize/normal_lines.h"

#include <string>
#include <string_view>
#include <utility>

#include "error/diagnostic.h"
#include "parse/lines/line_classifiers.h"
#include "parse/tokenize/component_tags.h"
#include "parse/tokenize/cursor.h"
#include "parse/tokenize/declaration_lines.h"
#include "parse/tokenize/decorator_lines.h"
#include "parse/tokenize/line_builders.h"
#include "parse/tokenize/markup_assignment.h"
#include "parse/tokenize/markup_scanner.h"
#include "parse/tokenize/python_lines.h"
#include "parse/tokenize/raw_lines.h"
#include "parse/tokenize/text_line_checks.h"
#include "text/trim.h"

namespace quarn {

namespace {

Status component_keyword_error(Tokenizer& t) {
  const Span span = skip_line(t);
  Diagnostic diagnostic = make_diagnostic("The `component` keyword is not valid Quarn syntax.",
                                          span, DiagnosticKind::Syntax);
  return CompileError::from_diagnostic(
      with_help(std::move(diagnostic), "Use `def Name(*, prop: Type) -> Component:`."));
}

// A line that begins with '<' is markup: of the tests before the markup rule only the
// component and slot tags can fit it, every other one needs another first character.
Status dispatch_markup_line(Tokenizer& t, TokenList& tokens, std::string_view rest) {
  if (rest.starts_with(kSlotOpenPrefix)) {
    emit_slot_open(t, tokens);
    return Ok{};
  }
  if (rest.starts_with(kSlotClosePrefix)) {
    emit_slot_close(t, tokens);
    return Ok{};
  }
  if (rest.starts_with(kDynamicOpenPrefix)) return scan_dynamic_open_tag(t, tokens);
  if (rest.starts_with(kDynamicClosePrefix)) {
    emit_dynamic_close_tag(t, tokens);
    return Ok{};
  }
  return scan_markup_line(t, tokens);
}

// An ordinary line other than `raw:`: the first test that fits decides. The textual
// tests come first, so only lines that none of them settles reach the Python parser.
Status dispatch_normal_line(Tokenizer& t, TokenList& tokens, std::string_view rest,
                            const LineStart& line) {
  if (rest.starts_with('<')) return dispatch_markup_line(t, tokens, rest);
  const std::string_view text = trim(rest);
  // A string left open goes on as one statement, so its lines are never template lines.
  if (text.starts_with("\"\"\"") || text.starts_with("'''")) {
    emit_python_line(t, tokens);
    return Ok{};
  }
  if (text == "---") {
    push_token(tokens, SeparatorToken{skip_line(t)});
    return Ok{};
  }
  // What follows a tag on its line is never a decorator.
  if (!line.after_tag && is_decorator_line(rest)) return emit_decorator_line(t, tokens, rest);
  if (rest.starts_with('#')) {
    const Position start = t.position();
    std::string comment = take_rest_of_line(t);
    push_token(tokens, CommentToken{std::move(comment), Span{start, t.position()}, false});
    return Ok{};
  }
  if (is_end_line(rest)) {
    push_token(tokens, EndToken{skip_line(t)});
    return Ok{};
  }
  const std::string_view words = trim_start(rest);
  if (words.starts_with("component ") || words.starts_with("async component ")) {
    return component_keyword_error(t);
  }
  if (is_block_opener(rest) || opens_block_below(t, rest)) {
    if (rest.size() > kLongestPythonLine) return long_python_line_error(t, rest);
    emit_block_start(t, tokens);
    return Ok{};
  }
  if (is_block_continuation(rest)) {
    if (rest.size() > kLongestPythonLine) return long_python_line_error(t, rest);
    emit_block_continue(t, tokens);
    return Ok{};
  }
  if (is_markup_assignment(rest)) return emit_markup_assignment(t, tokens);
  Result<bool> statement = is_python_statement(t, rest);
  if (!statement) return statement.take_error();
  if (statement.value()) {
    Result<AnnotationReading> reading = read_annotation(t, rest);
    if (!reading) return reading.take_error();
    if (reading.value() == AnnotationReading::Prose) {
      return emit_declaration_like_line(t, tokens, rest, line);
    }
    if (reading.value() == AnnotationReading::Python) {
      const uint64_t line_offset = t.offset;
      emit_python_line(t, tokens);
      keep_line_bindings(t, line_offset, rest);
      return Ok{};
    }
    return scan_markup_line(t, tokens);
  }
  if (is_declaration_line(rest)) {
    // A line whose annotation or default is no Python expression, like
    // `Subject: Your order`, declares nothing: it is text, in the header too.
    Result<bool> declaration = reads_as_declaration(t, rest);
    if (!declaration) return declaration.take_error();
    if (declaration.value()) return emit_declaration_like_line(t, tokens, rest, line);
  }
  if (Status colon = check_missing_colon(t, rest, line); !colon) return colon;
  if (Status mistyped = check_mistyped_keyword(t, rest, line); !mistyped) return mistyped;
  return scan_markup_line(t, tokens);
}

}  // namespace

Status tokenize_normal_line(Tokenizer& t, TokenList& tokens, const LineStart& line) {
  const std::string_view rest = rest_of_line(t);
  const std::string_view words = trim_start(rest);
  if (words.starts_with("raw") && (trim(words) == "raw:" || trim(words) == "raw :")) {
    open_raw_block(t, tokens, line);
    return Ok{};
  }
  Status status = dispatch_normal_line(t, tokens, rest, line);
  if (!status) return status;
  finish_line(t, tokens);
  return Ok{};
}

}  // namespace quarn
