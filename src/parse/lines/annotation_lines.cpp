#include "parse/lines/annotation_lines.h"

#include <cstdint>
#include <string>

#include "text/brackets.h"
#include "text/python_identifier.h"
#include "text/python_keywords.h"
#include "text/python_lexer.h"
#include "text/trim.h"
#include "text/unicode.h"
#include "text/unicode_case.h"
#include "text/utf8.h"

namespace quarn {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool is_lower_case_start(char32_t c) {
  if (c < 0x80) return (c >= U'a' && c <= U'z') || c == U'_';
  const std::u32string self(1, c);
  return is_alphabetic(c) && to_lower_full(c) == self && to_upper_full(c) != self;
}

// A cursor over Python text that steps over whole tokens: names, strings, comments and
// bracketed groups. Every delimiter it looks for is ASCII; only names are decoded.
class PythonReader {
 public:
  explicit PythonReader(std::string_view text) : text_(text) {}

  size_t at() const { return at_; }
  bool at_end() const { return at_ >= text_.size(); }
  char next() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  char following() const { return at_ + 1 < text_.size() ? text_[at_ + 1] : '\0'; }
  bool next_is(std::string_view part) const {
    return at_ < text_.size() && text_.substr(at_).starts_with(part);
  }
  void step(size_t bytes = 1) { at_ += bytes; }

  void skip_spaces() {
    while (next() == ' ' || next() == '\t') ++at_;
  }

  // Blanks, line feeds and comments, which end at the line feed.
  void skip_blanks_and_comments() {
    while (!at_end()) {
      if (is_blank(next())) {
        ++at_;
      } else if (next() == '#') {
        while (!at_end() && next() != '\n') ++at_;
      } else {
        return;
      }
    }
  }

  // The name at the cursor, taken whole, or an empty view.
  std::string_view take_name() {
    const size_t start = at_;
    size_t length = 0;
    if (at_end() || !is_identifier_start(decode_utf8(text_, at_, length))) return {};
    at_ += length;
    while (!at_end() && is_identifier_char(decode_utf8(text_, at_, length))) at_ += length;
    return text_.substr(start, at_ - start);
  }

  // The string literal at the cursor (on its quote): false when it is left open.
  bool take_string() {
    PythonLexer lexer;
    at_ = lexer.step(text_, at_).next;
    while (!at_end() && lexer.in_string()) {
      if (next() == '\n' && !lexer.in_triple_string()) return false;
      at_ = lexer.step(text_, at_).next;
    }
    return !lexer.in_string();
  }

  // The bracketed group at the cursor (on its opening bracket), strings and comments
  // inside it passed over: false when it is left open.
  bool take_group() {
    BracketScan scan;
    while (!at_end()) {
      const PythonLexer& lexer = scan.lexer();
      if (next() == '\n' && lexer.in_string() && !lexer.in_triple_string()) return false;
      const char c = next();
      const BracketStep step = scan.step(text_, at_);
      at_ = step.next;
      if (step.code && is_closing_bracket(c) && scan.at_top()) return true;
    }
    return false;
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

// Whether an '=' outside strings and brackets assigns a value: every comparison that
// holds an '=' is left aside, and a lambda's default counts as a value, which only
// keeps such a line Python.
bool assigns_value(std::string_view annotation) {
  PythonReader reader(annotation);
  while (true) {
    reader.skip_blanks_and_comments();
    if (reader.at_end()) return false;
    const char c = reader.next();
    if (c == '"' || c == '\'') {
      if (!reader.take_string()) return false;
    } else if (c == '(' || c == '[' || c == '{') {
      if (!reader.take_group()) return false;
    } else if (c == '=' && reader.following() != '=') {
      return true;
    } else if (c == '=' || c == '!' || c == '<' || c == '>') {
      reader.step(reader.following() == '=' ? 2 : 1);
    } else {
      reader.step();
    }
  }
}

// What the type-expression reading last took.
enum class Last : uint8_t { Start, Name, Dot, String, Ellipsis, Open, Close, Comma, Bar };

bool ends_operand(Last last) {
  return last == Last::Name || last == Last::String || last == Last::Close;
}

bool begins_operand(Last last) {
  return last == Last::Start || last == Last::Open || last == Last::Comma || last == Last::Bar;
}

// Reads token by token with a bracket count, so any nesting costs one pass. The line
// parses, so only its vocabulary and the places of lists, commas and `...` (inside
// brackets only) are checked.
bool is_type_expression(std::string_view annotation) {
  PythonReader reader(annotation);
  Last last = Last::Start;
  uint64_t depth = 0;
  while (true) {
    reader.skip_blanks_and_comments();
    if (reader.at_end()) return depth == 0 && ends_operand(last);
    const char c = reader.next();
    if (c == '"' || c == '\'') {
      if (!begins_operand(last) || !reader.take_string()) return false;
      last = Last::String;
    } else if (reader.next_is("...")) {
      if (depth == 0 || (last != Last::Open && last != Last::Comma)) return false;
      reader.step(3);
      last = Last::Ellipsis;
    } else if (c == '.') {
      if (last != Last::Name) return false;
      reader.step();
      last = Last::Dot;
    } else if (c == '[') {
      // A subscript, or a list inside one (`Callable[[int], str]`).
      const bool subscript = last == Last::Name || last == Last::Close;
      if (!subscript && (depth == 0 || (last != Last::Open && last != Last::Comma))) return false;
      reader.step();
      ++depth;
      last = Last::Open;
    } else if (c == ']') {
      if (depth == 0 || last == Last::Dot || last == Last::Comma || last == Last::Bar) return false;
      reader.step();
      --depth;
      last = Last::Close;
    } else if (c == ',') {
      if (depth == 0 || !(ends_operand(last) || last == Last::Ellipsis)) return false;
      reader.step();
      last = Last::Comma;
    } else if (c == '|') {
      if (!ends_operand(last)) return false;
      reader.step();
      last = Last::Bar;
    } else {
      const std::string_view word = reader.take_name();
      if (word.empty() || is_word_of_kind(word, kExpressionKeyword)) return false;
      if (!begins_operand(last) && last != Last::Dot) return false;
      last = Last::Name;
    }
  }
}

}  // namespace

size_t annotation_colon(std::string_view line) {
  PythonReader reader(line);
  reader.skip_spaces();
  if (reader.take_name().empty()) return std::string_view::npos;
  while (true) {
    if (reader.next() == '.') {
      reader.step();
      if (reader.take_name().empty()) return std::string_view::npos;
    } else if (reader.next() == '[' || reader.next() == '(') {
      if (!reader.take_group()) return std::string_view::npos;
    } else {
      break;
    }
  }
  reader.skip_spaces();
  if (reader.next() != ':' || reader.next_is(":=")) return std::string_view::npos;
  return reader.at();
}

bool is_prose_annotation(std::string_view line) {
  const std::string_view code = trim(line);
  const size_t colon = annotation_colon(code);
  if (colon == std::string_view::npos) return false;
  const std::string_view annotation = code.substr(colon + 1);
  if (assigns_value(annotation)) return false;
  const std::string_view target = trim_end(code.substr(0, colon));
  size_t length = 0;
  const bool dotted_name = target.find_first_of("[(") == std::string_view::npos;
  return !(dotted_name && is_lower_case_start(decode_utf8(target, 0, length)) &&
           is_type_expression(annotation));
}

}  // namespace quarn
