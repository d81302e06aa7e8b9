#include "parse/tokenize/tokenizer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "error/diagnostic.h"
#include "parse/lines/line_classifiers.h"
#include "parse/tokenize/annotation_lines.h"
#include "parse/tokenize/component_tags.h"
#include "parse/tokenize/cursor.h"
#include "parse/tokenize/line_builders.h"
#include "parse/tokenize/logical_line.h"
#include "parse/tokenize/markup_assignment.h"
#include "parse/tokenize/markup_scanner.h"
#include "parse/tokenize/missing_colon.h"
#include "text/python_identifier.h"
#include "text/statement_scan.h"
#include "text/trim.h"
#include "text/utf8.h"

namespace quarn {

namespace {

// Where the current physical line began and how far its spaces and tabs indent it.
struct LineStart {
  Position start;
  uint64_t width = 0;
  bool after_tag = false;  // the rest of a line that a tag handed back
  // The characters of the indentation up to its last form feed, which count for nothing.
  uint64_t form_feed_prefix = 0;

  bool has_indent() const { return width != 0; }
};

struct Indentation {
  uint64_t width = 0;
  uint64_t form_feed_prefix = 0;
};

// A form feed in the indentation, the page break some editors put between definitions,
// starts the count again, as in Python; only the start of a line is indentation.
Indentation read_indentation(Tokenizer& t, bool at_line_start) {
  Indentation indentation;
  size_t end = t.offset;
  for (; end < t.source.size(); ++end) {
    const char c = t.source[end];
    if (c == '\f' && at_line_start) {
      indentation = Indentation{0, end - t.offset + 1};
      continue;
    }
    if (c != ' ' && c != '\t') break;
    indentation.width += c == '\t' ? 4 : 1;
  }
  advance_to(t, end);
  return indentation;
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

Status component_keyword_error(Tokenizer& t) {
  const Span span = skip_line(t);
  Diagnostic diagnostic = make_diagnostic("The `component` keyword is not valid Quarn syntax.",
                                          span, DiagnosticKind::Syntax);
  return CompileError::from_diagnostic(
      with_help(std::move(diagnostic), "Use `def Name(*, prop: Type) -> Component:`."));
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
  const uint64_t piece_tokens = t.markup_piece_tokens;
  t.source = source.substr(0, std::min<uint64_t>(line_stop + 1, source.size()));
  t.markup_piece_tokens = 0;  // the count of markup tokens needs the whole reading
  const Status markup = scan_markup_line(t, tokens);
  t.source = source;
  t.markup_piece_tokens = piece_tokens;
  return markup && t.offset == line_stop && std::holds_alternative<RawNormal>(t.raw_state);
}

// Moves the cursor back to `start`, where the current line (or its rest) began.
void rewind(Tokenizer& t, const Position& start) {
  t.offset = start.offset;
  t.line = start.line;
  t.column = start.column;
  t.raw_state = RawNormal{};
  t.line_searched_from = UINT64_MAX;
}

// Pushes the line as a token of type `LineToken` and, when the line's markup reading ends
// with the line, that reading after it, for the tree builder to choose between the two.
// Otherwise only the line's token is left and the cursor stands where the reading stopped.
template <class LineToken>
bool emit_with_markup_reading(Tokenizer& t, TokenList& tokens, std::string_view rest) {
  const Position start = t.position();
  const size_t line_token = tokens.size();
  const Span span{start, position_after_on_line(start, rest)};
  push_token(tokens, LineToken{std::string(rest), span});
  if (append_confined_markup(t, tokens, t.offset + rest.size())) {
    tokens[line_token].template as<LineToken>().markup_tokens = tokens.size() - line_token - 1;
    return true;
  }
  tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(line_token) + 1, tokens.end());
  return false;
}

// A line like `note: str` is a prop declaration in the header, and a line like
// `Total: {total}` Python there and markup text anywhere else; only the tree builder
// knows which of the two it is in. When both readings end with the line, the line is
// given as a Python line followed by its markup tokens, for the builder to choose;
// otherwise the header estimate decides.
Status emit_declaration_like_line(Tokenizer& t, TokenList& tokens, std::string_view rest) {
  if (!leaves_statement_open(rest)) {
    const Position start = t.position();
    if (emit_with_markup_reading<PythonLineToken>(t, tokens, rest)) return Ok{};
    // The markup reading goes on below the line: start the line again.
    tokens.pop_back();
    rewind(t, start);
  }
  if (t.header.in_header()) {
    emit_python_line(t, tokens);
    return Ok{};
  }
  return scan_markup_line(t, tokens);
}

// The longest line that is read as Python. Tree-sitter's time and memory on one line
// grow far faster than the line, and no template needs a statement this long.
constexpr uint64_t kLongestPythonLine = uint64_t{1} << 20;

CompileError long_python_line_error(const Tokenizer& t, std::string_view rest) {
  const Position start = t.position();
  Diagnostic diagnostic = make_diagnostic(
      "This Python line is too long: more than 1 MiB (1048576 bytes).",
      Span{start, position_after_on_line(start, rest)}, DiagnosticKind::Syntax);
  return CompileError::from_diagnostic(with_help(
      std::move(diagnostic),
      "Split it over several lines: inside brackets a statement goes on over line breaks, "
      "so a long list, dict or call can take one item a line."));
}

// Whether a '<' in the line begins a tag: a letter, '/' or '{' follows it.
bool holds_tag(std::string_view line) {
  for (size_t at = line.find('<'); at != std::string_view::npos; at = line.find('<', at + 1)) {
    const char next = at + 1 < line.size() ? line[at + 1] : '\0';
    if ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next == '/' ||
        next == '{') {
      return true;
    }
  }
  return false;
}

// The parser is made when the first line needs a parse, so a template whose lines the
// textual tests settle never pays for one.
Status make_parser(Tokenizer& t) {
  if (t.parser) return Ok{};
  Result<ParserHandle> parser = make_python_parser();
  if (!parser) return parser.take_error();
  t.parser = parser.take_value();
  return Ok{};
}

// The reading of a line that may be a statement starts with nothing known of its names.
void forget_line_bindings(Tokenizer& t) {
  t.line_bindings.names.clear();
  t.line_bindings.known = false;
}

// A line too long to parse is taken for Python when the textual tests leave it to the
// parser and it holds no tag.
Result<bool> is_python_statement(Tokenizer& t, std::string_view rest) {
  forget_line_bindings(t);
  if (rest.size() > kLongestPythonLine && !holds_tag(rest)) {
    if (guess_python_statement(rest) == StatementGuess::No) return false;
    return long_python_line_error(t, rest);
  }
  if (guess_python_statement(rest) == StatementGuess::Parse) {
    if (Status made = make_parser(t); !made) return made.take_error();
  }
  return quarn::is_python_statement(t.parser.get(), rest, &t.line_bindings);
}

Result<bool> parses_as_statement(Tokenizer& t, std::string_view text,
                                 LineBindings* bindings = nullptr) {
  if (text.size() > kLongestPythonLine) {
    return long_python_line_error(t, text.substr(0, text.find('\n')));
  }
  if (Status made = make_parser(t); !made) return made.take_error();
  return quarn::parses_as_statement(*t.parser, trim(text), bindings);
}

// Keeps what the reading of the statement line that starts at `line` and reads `rest`
// found of its names, at offsets from the line's start.
void keep_line_bindings(Tokenizer& t, uint64_t line, std::string_view rest) {
  if (!t.line_bindings.known) return;
  const uint32_t lead = static_cast<uint32_t>(trim(rest).data() - rest.data());
  for (BoundName& name : t.line_bindings.names) name.offset += lead;
  t.statement_names.add(line, t.line_bindings.names);
}

// How far a line that may begin a statement over several lines is read ahead to judge
// it: a bare annotation or a block header longer than this is none. Every line of a file
// may be read ahead, so the limit keeps the file's cost linear.
constexpr LookAhead kLookAhead{50, 16 * 1024};

enum class AnnotationReading { Python, Prose, Markup };

// How a Python statement that may be an annotation reads. A bare annotation of prose,
// like `Total: {total}`, is Python in the header only. One that goes on below is judged
// on its whole logical line, read ahead and given back; since the textual tests accept
// such a line unparsed, it is parsed here, and a line that is no Python is markup.
Result<AnnotationReading> read_annotation(Tokenizer& t, std::string_view rest) {
  if (annotation_colon(trim(rest)) == std::string_view::npos) return AnnotationReading::Python;
  if (!leaves_statement_open(rest)) {
    return is_prose_annotation(rest) ? AnnotationReading::Prose : AnnotationReading::Python;
  }
  const Position start = t.position();
  const std::optional<std::string> text = read_logical_line_within(t, kLookAhead);
  rewind(t, start);
  if (!text) return AnnotationReading::Markup;
  forget_line_bindings(t);
  Result<bool> parses = parses_as_statement(t, *text, &t.line_bindings);
  if (!parses) return parses.take_error();
  if (!parses.value()) return AnnotationReading::Markup;
  return is_prose_annotation(*text) ? AnnotationReading::Prose : AnnotationReading::Python;
}

bool is_identifier(std::string_view text) {
  size_t length = 0;
  return !text.empty() && is_identifier_start(decode_utf8(text, 0, length)) &&
         is_identifier_tail(text);
}

// Whether a line shaped like a declaration that is no Python statement can still declare
// a prop: its name is a name and its annotation and default are Python expressions (an
// empty annotation declares none). `*` and `**` lines are left to the tree builder. The
// parse stands a plain name in for the prop's, which may be `class`, renamed later.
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

// A line like `if (a and` opens a block when the logical line it begins ends with ':'.
// That line is read ahead and given back.
bool opens_block_below(Tokenizer& t, std::string_view rest) {
  if (!begins_like_colon_opener(rest) || !leaves_statement_open(rest)) return false;
  const Position start = t.position();
  const std::optional<std::string> text = read_logical_line_within(t, kLookAhead);
  rewind(t, start);
  return text && ends_block_header(*text);
}

bool is_decorator_line(std::string_view rest) {
  return rest.starts_with('@') && rest.find('<') == std::string_view::npos &&
         !is_css_at_rule(rest);
}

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
  if (rest.size() > kLongestPythonLine) return false;
  if (Status made = make_parser(t); !made) return made.take_error();
  return is_decorator_of_python(*t.parser, rest);
}

// An `@` line is a decorator. One that decorates no block is markup text below the top
// level, which only the tree builder knows: when its markup reading ends with the line,
// that reading follows the decorator, for the builder to choose. One whose `@` no
// expression follows, like `@shop on social media`, is markup text at every level.
Status emit_decorator_line(Tokenizer& t, TokenList& tokens, std::string_view rest) {
  if (decorates_block(t)) {
    emit_decorator(t, tokens);
    return Ok{};
  }
  Result<bool> expression = holds_decorator_expression(t, rest);
  if (!expression) return expression.take_error();
  if (!expression.value()) return scan_markup_line(t, tokens);
  const Position start = t.position();
  if (emit_with_markup_reading<DecoratorToken>(t, tokens, rest)) return Ok{};
  rewind(t, start);
  skip_rest_of_line(t);
  return Ok{};
}

// A line read as text that is a block line without its ':', like `if admin` over an
// indented line, is reported: as text it would show what the block guards. Prose that
// begins with such a word is no Python with the ':', or has no deeper line below.
Status check_missing_colon(Tokenizer& t, std::string_view rest, const LineStart& line) {
  if (line.after_tag || rest.size() > kLongestPythonLine) return Ok{};
  const std::optional<std::string> probe = colon_probe(rest);
  if (!probe) return Ok{};
  const uint64_t column = t.column - line.form_feed_prefix;
  if (!deeper_line_follows(t.source, t.offset + rest.size(), column)) return Ok{};
  if (!probe->empty()) {
    if (Status made = make_parser(t); !made) return made;
    Result<bool> parses = parses_without_error(*t.parser, *probe);
    if (!parses) return parses.take_error();
    if (!parses.value()) return Ok{};
  }
  const Position start = t.position();
  return missing_colon_error(Span{start, position_after_on_line(start, rest)});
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
      return emit_declaration_like_line(t, tokens, rest);
    }
    if (reading.value() == AnnotationReading::Python) {
      const uint64_t line = t.offset;
      emit_python_line(t, tokens);
      keep_line_bindings(t, line, rest);
      return Ok{};
    }
    return scan_markup_line(t, tokens);
  }
  if (is_declaration_line(rest)) {
    // A line whose annotation or default is no Python expression, like
    // `Subject: Your order`, declares nothing: it is text, in the header too.
    Result<bool> declaration = reads_as_declaration(t, rest);
    if (!declaration) return declaration.take_error();
    if (declaration.value()) return emit_declaration_like_line(t, tokens, rest);
  }
  if (Status colon = check_missing_colon(t, rest, line); !colon) return colon;
  return scan_markup_line(t, tokens);
}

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
  if (t.markup_paused) {
    Status status = scan_markup_line(t, tokens);
    if (!status) return status.take_error();
    finish_line(t, tokens);
    t.header.note_tokens(tokens, first_token);
    return true;
  }
  if (!at_end(t)) {
    const bool after_tag = t.offset > 0 && t.source[t.offset - 1] != '\n' &&
                           t.source[t.offset - 1] != '\r';
    const Position start = t.position();
    const Indentation indentation = read_indentation(t, !after_tag);
    const LineStart line{start, indentation.width, after_tag, indentation.form_feed_prefix};
    if (line.has_indent()) {
      const Span blanks{line.start, t.position()};
      // Blanks that follow a tag on its line are text, as they are between two tags:
      // only those at the start of a line indent it.
      if (after_tag) {
        push_token(tokens, TextToken{std::string(t.source.substr(line.start.offset,
                                                                 t.offset - line.start.offset)),
                                     blanks});
      } else {
        push_token(tokens, IndentToken{blanks, line.width});
      }
    }
    if (!at_end(t)) {
      if (at_line_ending(t)) {
        finish_line(t, tokens);
        return true;
      }
      const uint64_t body_start = t.offset;
      // A comment line takes no part in indentation, so it ends no body.
      const bool comment_line = t.source[t.offset] == '#' &&
                                std::holds_alternative<RawNormal>(t.raw_state) &&
                                !line.after_tag;
      if (!comment_line) {
        t.header.line_starts_at(t.column - line.form_feed_prefix);
      }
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

// Tokens a markup scan makes before the line loop hands them over: a handful of
// lines' worth of markup.
constexpr uint64_t kMarkupPieceTokens = 64;

Tokenizer open_tokenizer(std::string_view source) {
  Tokenizer t;
  t.source = source;
  t.markup_piece_tokens = kMarkupPieceTokens;
  return t;
}

}  // namespace

TokenStream TokenStream::open(std::string_view source) {
  return TokenStream(open_tokenizer(source));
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
