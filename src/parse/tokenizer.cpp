#include "parse/tokenizer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "error/diagnostic.h"
#include "parse/cursor.h"
#include "parse/line_builders.h"
#include "parse/line_classifiers.h"
#include "parse/markup_scanner.h"
#include "parse/python_text.h"

namespace quarn {

namespace {

// Where the current physical line began and how far its spaces and tabs indent it.
struct LineStart {
  Position start;
  uint64_t width = 0;

  bool has_indent() const { return width != 0; }
};

uint64_t read_indentation(Tokenizer& t) {
  uint64_t width = 0;
  size_t end = t.offset;
  for (; end < t.source.size(); ++end) {
    const char c = t.source[end];
    if (c != ' ' && c != '\t') break;
    width += c == '\t' ? 4 : 1;
  }
  advance_to(t, end);
  return width;
}

void finish_line(Tokenizer& t, TokenList& tokens) {
  if (!at_line_ending(t)) return;
  const Position start = t.position();
  consume_line_ending(t);
  push_token(tokens, NewlineToken{Span{start, t.position()}});
}

// Moves to the end of the line and returns the span passed over.
Span skip_line(Tokenizer& t) {
  const Position start = t.position();
  skip_rest_of_line(t);
  return Span{start, t.position()};
}

void push_text_line(Tokenizer& t, TokenList& tokens) {
  const Position start = t.position();
  std::string text = take_rest_of_line(t);
  push_token(tokens, TextToken{std::move(text), Span{start, t.position()}});
}

// Removes the Indent that this line appended, if it made one.
std::optional<IndentToken> take_line_indent(TokenList& tokens, const LineStart& line) {
  if (!line.has_indent() || tokens.empty() || tokens.back().kind() != TokenKind::Indent) {
    return std::nullopt;
  }
  IndentToken indent = tokens.back().as<IndentToken>();
  tokens.pop_back();
  return indent;
}

bool occurs_once(std::string_view text, std::string_view part) {
  const size_t first = text.find(part);
  return first != std::string_view::npos &&
         text.find(part, first + part.size()) == std::string_view::npos;
}

Status component_keyword_error(Tokenizer& t) {
  const Span span = skip_line(t);
  Diagnostic diagnostic = make_diagnostic("The `component` keyword is not valid Quarn syntax.",
                                          span, DiagnosticKind::Syntax);
  return CompileError::from_diagnostic(
      with_help(std::move(diagnostic), "Use `def Name(*, prop: Type) -> Component:`."));
}

void continue_triple_quote(Tokenizer& t, TokenList& tokens) {
  const Position start = t.position();
  const std::string_view text = rest_of_line(t);
  if (text.find(*t.open_triple_quote) != std::string_view::npos) t.open_triple_quote.reset();
  skip_rest_of_line(t);
  push_token(tokens, PythonLineToken{std::string(text), Span{start, t.position()}});
  finish_line(t, tokens);
}

void open_raw_block(Tokenizer& t, TokenList& tokens, const LineStart& line) {
  // The `raw:` line leaves no token at all.
  take_line_indent(tokens, line);
  skip_rest_of_line(t);
  t.raw_state = RawBlock{line.width};
  consume_line_ending(t);
}

// Whether the markup reading of the line at the cursor ends with the line; when it
// does, its tokens are appended. The reading sees the line and its first line-ending
// byte only: a construct that goes on below has to take that byte, which tells it
// apart, and a reading that does not is the one the whole source gives. So the test
// costs the line alone, however far the construct would run.
bool append_confined_markup(Tokenizer& t, TokenList& tokens, uint64_t line_stop) {
  const std::string_view source = t.source;
  t.source = source.substr(0, std::min<uint64_t>(line_stop + 1, source.size()));
  const Status markup = scan_markup_line(t, tokens);
  t.source = source;
  return markup && t.offset == line_stop && std::holds_alternative<RawNormal>(t.raw_state);
}

// A line like `note: see below` is a prop declaration in the header and markup text
// anywhere else, and only the tree builder knows which of the two it is in. When both
// readings end with the line, the line is given as a Python line followed by its
// markup tokens, for the builder to choose; otherwise the header estimate decides.
Status emit_declaration_like_line(Tokenizer& t, TokenList& tokens, std::string_view rest) {
  if (bracket_depth(rest) == 0) {
    const Position start = t.position();
    const size_t line_token = tokens.size();
    const Span span{start, position_after_on_line(start, rest)};
    push_token(tokens, PythonLineToken{std::string(rest), span});
    if (append_confined_markup(t, tokens, t.offset + rest.size())) {
      tokens[line_token].as<PythonLineToken>().markup_tokens = tokens.size() - line_token - 1;
      return Ok{};
    }
    // The markup reading goes on below the line: start the line again.
    tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(line_token), tokens.end());
    t.offset = start.offset;
    t.line = start.line;
    t.column = start.column;
    t.raw_state = RawNormal{};
    t.line_searched_from = UINT64_MAX;
  }
  if (t.header.in_header()) {
    emit_python_line(t, tokens);
    return Ok{};
  }
  return scan_markup_line(t, tokens);
}

// The parser is made when the first line needs a parse, so a template whose lines the
// textual tests settle never pays for one.
Result<bool> is_python_statement(Tokenizer& t, std::string_view rest) {
  if (!t.parser && guess_python_statement(rest) == StatementGuess::Parse) {
    Result<ParserHandle> parser = make_python_parser();
    if (!parser) return parser.take_error();
    t.parser = parser.take_value();
  }
  return quarn::is_python_statement(t.parser.get(), rest);
}

// A line that begins with '<' is markup: of the tests before the markup rule only the
// component and slot tags can fit it, every other one needs another first character.
Status dispatch_markup_line(Tokenizer& t, TokenList& tokens, std::string_view rest) {
  if (rest.starts_with("<{...")) {
    emit_slot_open(t, tokens);
    return Ok{};
  }
  if (rest.starts_with("</{...")) {
    emit_slot_close(t, tokens);
    return Ok{};
  }
  if (rest.starts_with("<{")) return scan_dynamic_open_tag(t, tokens);
  if (rest.starts_with("</{")) {
    emit_dynamic_close_tag(t, tokens);
    return Ok{};
  }
  return scan_markup_line(t, tokens);
}

// An ordinary line other than `raw:`: the first test that fits decides. The textual
// tests come first, so only lines that none of them settles reach the Python parser.
Status dispatch_normal_line(Tokenizer& t, TokenList& tokens, std::string_view rest) {
  if (rest.starts_with('<')) return dispatch_markup_line(t, tokens, rest);
  const std::string_view text = trim(rest);
  if (text.starts_with("\"\"\"") || text.starts_with("'''")) {
    const std::string_view quote = text.substr(0, 3);
    if (occurs_once(text, quote)) t.open_triple_quote = std::string(quote);
    const Span span = skip_line(t);
    push_token(tokens, PythonLineToken{std::string(rest), span});
    return Ok{};
  }
  if (text == "---") {
    push_token(tokens, SeparatorToken{skip_line(t)});
    return Ok{};
  }
  if (rest.starts_with('@') && rest.find('<') == std::string_view::npos && !is_css_at_rule(rest)) {
    emit_decorator(t, tokens);
    return Ok{};
  }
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
  if (is_block_opener(rest)) {
    emit_block_start(t, tokens);
    return Ok{};
  }
  if (is_block_continuation(rest)) {
    emit_block_continue(t, tokens);
    return Ok{};
  }
  if (is_markup_assignment(rest)) return emit_markup_assignment(t, tokens);
  Result<bool> statement = is_python_statement(t, rest);
  if (!statement) return statement.take_error();
  if (statement.value()) {
    emit_python_line(t, tokens);
    return Ok{};
  }
  if (is_declaration_line(rest)) return emit_declaration_like_line(t, tokens, rest);
  return scan_markup_line(t, tokens);
}

Status tokenize_normal_line(Tokenizer& t, TokenList& tokens, const LineStart& line) {
  const std::string_view rest = rest_of_line(t);
  const std::string_view words = trim_start(rest);
  if (words.starts_with("raw") && (trim(words) == "raw:" || trim(words) == "raw :")) {
    open_raw_block(t, tokens, line);
    return Ok{};
  }
  Status status = dispatch_normal_line(t, tokens, rest);
  if (!status) return status;
  finish_line(t, tokens);
  return Ok{};
}

void tokenize_raw_block_line(Tokenizer& t, TokenList& tokens, const LineStart& line) {
  const uint64_t block_width = std::get<RawBlock>(t.raw_state).width;
  if (line.width == block_width && is_end_line(rest_of_line(t))) {
    t.raw_state = RawNormal{};
    take_line_indent(tokens, line);
    skip_rest_of_line(t);
    consume_line_ending(t);
    return;
  }
  // The body keeps only the indentation beyond the `raw:` line's own.
  if (const std::optional<IndentToken> indent = take_line_indent(tokens, line);
      indent && indent->width > block_width) {
    push_token(tokens, IndentToken{indent->span, indent->width - block_width});
  }
  push_text_line(t, tokens);
  finish_line(t, tokens);
}

// The body of a style or script element ends at its closing tag. A line that begins
// with it is markup again; so is the rest of a body line from the closing tag on, which
// keeps `<style>a{}</style>` on one line from swallowing the lines below.
Status tokenize_raw_element_line(Tokenizer& t, TokenList& tokens) {
  const std::string closer = "</" + std::get<RawElement>(t.raw_state).name;
  const std::string_view rest = rest_of_line(t);
  const size_t at = trim(rest).starts_with(closer) ? 0 : rest.find(closer);
  if (at == std::string_view::npos) {
    push_text_line(t, tokens);
    finish_line(t, tokens);
    return Ok{};
  }
  if (at > 0) {
    const Position start = t.position();
    advance_to(t, t.offset + at);
    push_token(tokens, TextToken{std::string(rest.substr(0, at)), Span{start, t.position()}});
  }
  t.raw_state = RawNormal{};
  Status status = scan_markup_line(t, tokens);
  if (!status) return status;
  finish_line(t, tokens);
  return Ok{};
}

Status tokenize_line_body(Tokenizer& t, TokenList& tokens, const LineStart& line) {
  if (t.open_triple_quote) {
    continue_triple_quote(t, tokens);
    return Ok{};
  }
  if (std::holds_alternative<RawBlock>(t.raw_state)) {
    tokenize_raw_block_line(t, tokens, line);
    return Ok{};
  }
  if (std::holds_alternative<RawElement>(t.raw_state)) return tokenize_raw_element_line(t, tokens);
  return tokenize_normal_line(t, tokens, line);
}

// One iteration of the line loop: a physical line, or the rest of one that a tag handed
// back; at the end of the input the Eof token. Says whether more lines follow.
Result<bool> tokenize_line(Tokenizer& t, TokenList& tokens) {
  const size_t first_token = tokens.size();
  if (!at_end(t)) {
    const LineStart line{t.position(), read_indentation(t)};
    if (line.has_indent()) {
      push_token(tokens, IndentToken{Span{line.start, t.position()}, line.width});
    }
    if (!at_end(t)) {
      if (at_line_ending(t)) {
        finish_line(t, tokens);
        return true;
      }
      const uint64_t body_start = t.offset;
      t.header.line_starts_at(t.column);
      Status status = tokenize_line_body(t, tokens, line);
      if (!status) return status.take_error();
      // Every line handler consumes at least the first character after the indentation;
      // one that did not would loop here for ever.
      if (t.offset == body_start) {
        return CompileError::internal("the tokenizer made no progress on a line");
      }
      t.header.note_tokens(tokens, first_token);
      return true;
    }
  }
  push_token(tokens, EofToken{t.position()});
  return false;
}

Tokenizer open_tokenizer(std::string_view source) {
  Tokenizer t;
  t.source = source;
  return t;
}

}  // namespace

TokenStream TokenStream::open(std::string_view source) {
  return TokenStream(open_tokenizer(source));
}

TokenStream TokenStream::over(TokenList tokens) {
  TokenStream stream{Tokenizer{}};
  stream.window_ = std::move(tokens);
  stream.done_ = true;
  for (const Token& token : stream.window_) {
    if (token.kind() == TokenKind::Separator) stream.saw_separator_ = true;
  }
  return stream;
}

Token& TokenStream::read_on(uint64_t index) {
  while (index >= window_start_ + window_.size() && !done_) produce();
  if (index >= window_start_ + window_.size()) return window_.back();
  return window_[index - window_start_];
}

void TokenStream::release_before(uint64_t index) {
  if (index > released_) released_ = index;
}

Status TokenStream::finish() {
  while (!done_) {
    released_ = window_start_ + window_.size();
    produce();
  }
  if (error_) return std::move(*error_);
  return Ok{};
}

// Tokens the builder has passed are dropped once they make up half the window, so
// the window stays as small as the look-ahead and a token moves a bounded number of times.
void TokenStream::produce() {
  const uint64_t released = released_ - window_start_;
  if (released > 0 && released * 2 >= window_.size()) {
    window_.erase(window_.begin(), window_.begin() + static_cast<std::ptrdiff_t>(released));
    window_start_ = released_;
  }
  const size_t first_token = window_.size();
  Result<bool> more = tokenize_line(tokenizer_, window_);
  if (!more) {
    // The builder reads on to an Eof; the tokenizer's error is what the call reports.
    error_ = more.take_error();
    done_ = true;
    push_token(window_, EofToken{tokenizer_.position()});
    return;
  }
  done_ = !more.value();
  for (size_t i = first_token; i < window_.size(); ++i) {
    if (window_[i].kind() == TokenKind::Separator) saw_separator_ = true;
  }
}

}  // namespace quarn
