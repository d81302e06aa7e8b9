#include "parse/tokenize/python_lines.h"

#include <optional>
#include <string>
#include <utility>

#include "error/diagnostic.h"
#include "parse/lines/line_classifiers.h"
#include "parse/lines/annotation_lines.h"
#include "parse/tokenize/cursor.h"
#include "parse/tokenize/logical_line.h"
#include "text/statement_scan.h"
#include "text/trim.h"

namespace quarn {

namespace {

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

// How far a line that may begin a statement over several lines is read ahead to judge
// it: a bare annotation or a block header longer than this is none. Every line of a file
// may be read ahead, so the limit keeps the file's cost linear.
constexpr LookAhead kLookAhead{50, 16 * 1024};

}  // namespace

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

Result<bool> parses_as_statement(Tokenizer& t, std::string_view text, LineBindings* bindings) {
  if (text.size() > kLongestPythonLine) {
    return long_python_line_error(t, text.substr(0, text.find('\n')));
  }
  if (Status made = make_parser(t); !made) return made.take_error();
  return quarn::parses_as_statement(*t.parser, trim(text), bindings);
}

void keep_line_bindings(Tokenizer& t, uint64_t line, std::string_view rest) {
  if (!t.line_bindings.known) return;
  const uint32_t lead = static_cast<uint32_t>(trim(rest).data() - rest.data());
  for (BoundName& name : t.line_bindings.names) name.offset += lead;
  t.statement_names.add(line, t.line_bindings.names);
}

Result<AnnotationReading> read_annotation(Tokenizer& t, std::string_view rest) {
  if (annotation_colon(trim(rest)) == std::string_view::npos) return AnnotationReading::Python;
  if (!leaves_statement_open(rest)) {
    return is_prose_annotation(rest) ? AnnotationReading::Prose : AnnotationReading::Python;
  }
  const TokenizerPosition start = t.saved_position();
  const std::optional<std::string> text = read_logical_line_within(t, kLookAhead);
  t.restore_position(start);
  if (!text) return AnnotationReading::Markup;
  forget_line_bindings(t);
  Result<bool> parses = parses_as_statement(t, *text, &t.line_bindings);
  if (!parses) return parses.take_error();
  if (!parses.value()) return AnnotationReading::Markup;
  return is_prose_annotation(*text) ? AnnotationReading::Prose : AnnotationReading::Python;
}

bool opens_block_below(Tokenizer& t, std::string_view rest) {
  if (!begins_like_colon_opener(rest) || !leaves_statement_open(rest)) return false;
  const TokenizerPosition start = t.saved_position();
  const std::optional<std::string> text = read_logical_line_within(t, kLookAhead);
  t.restore_position(start);
  return text && ends_block_header(*text);
}

}  // namespace quarn
