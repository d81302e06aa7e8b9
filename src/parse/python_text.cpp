#include "parse/python_text.h"

#include "parse/cursor.h"

namespace quarn {

namespace {

// The bracket scan of a piece of Python text, fed in chunks so that a statement
// continued over many lines is scanned once. Every chunk boundary falls before a line
// feed, so looking ahead only inside the chunk sees what a scan of the whole text sees.
class BracketScanner {
 public:
  void feed(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) i = step(text, i);
  }
  uint32_t depth() const { return depth_; }
  bool in_triple_string() const { return mode_ == Mode::Triple; }

 private:
  enum class Mode : uint8_t { Code, Comment, Single, Triple };

  static bool repeats(std::string_view text, size_t i, char quote, size_t count) {
    if (i + count > text.size()) return false;
    for (size_t k = 0; k < count; ++k) {
      if (text[i + k] != quote) return false;
    }
    return true;
  }

  // Handles the byte at `i` and returns the index of the next one to look at. Every
  // byte that matters is ASCII, so the bytes of other characters pass as ordinary.
  size_t step(std::string_view text, size_t i) {
    const char c = text[i];
    switch (mode_) {
      case Mode::Comment:
        if (c == '\n') mode_ = Mode::Code;
        return i + 1;
      case Mode::Single:
        if (escaped_) {
          escaped_ = false;
        } else if (c == '\\') {
          escaped_ = true;
        } else if (c == quote_) {
          mode_ = Mode::Code;
        }
        return i + 1;
      case Mode::Triple:
        // As in Python, a backslash keeps the next quote from closing the string.
        if (escaped_) {
          escaped_ = false;
        } else if (c == '\\') {
          escaped_ = true;
        } else if (repeats(text, i, quote_, 3)) {
          mode_ = Mode::Code;
          return i + 3;
        }
        return i + 1;
      case Mode::Code:
        return step_code(text, i);
    }
    return i + 1;
  }

  size_t step_code(std::string_view text, size_t i) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      if (repeats(text, i, c, 3)) {
        mode_ = Mode::Triple;
        quote_ = c;
        return i + 3;
      }
      if (repeats(text, i, c, 2)) return i + 2;  // an empty string
      mode_ = Mode::Single;
      quote_ = c;
      return i + 1;
    }
    if (c == '#') {
      mode_ = Mode::Comment;
    } else if (c == '(' || c == '[' || c == '{') {
      ++depth_;
    } else if ((c == ')' || c == ']' || c == '}') && depth_ > 0) {
      --depth_;
    }
    return i + 1;
  }

  uint32_t depth_ = 0;
  Mode mode_ = Mode::Code;
  char quote_ = '"';
  bool escaped_ = false;
};

// Only a bracket or a quote can leave a statement open at the end of a line.
bool holds_opener(std::string_view text) {
  for (const char c : text) {
    if (c == '(' || c == '[' || c == '{' || c == '"' || c == '\'') return true;
  }
  return false;
}

bool is_indent_char(std::optional<char32_t> c) { return c == U' ' || c == U'\t'; }

}  // namespace

uint32_t bracket_depth(std::string_view text) {
  BracketScanner scanner;
  scanner.feed(text);
  return scanner.depth();
}

bool leaves_statement_open(std::string_view text) {
  BracketScanner scanner;
  scanner.feed(text);
  return scanner.depth() > 0 || scanner.in_triple_string();
}

std::pair<std::string, Span> read_logical_line(Tokenizer& t) {
  const Position start = t.position();
  std::string text = take_rest_of_line(t);
  BracketScanner scanner;
  if (holds_opener(text)) scanner.feed(text);
  while ((scanner.depth() > 0 || scanner.in_triple_string()) && !at_end(t)) {
    // Each continuation line (blank ones included) joins with one line feed,
    // whatever ending the source used.
    const size_t piece = text.size();
    text += '\n';
    consume_line_ending(t);
    while (is_indent_char(peek(t))) {
      text += t.source[t.offset];
      advance(t);
    }
    if (!at_line_ending(t)) text += take_rest_of_line(t);
    scanner.feed(std::string_view(text).substr(piece));
  }
  return {std::move(text), Span{start, t.position()}};
}

}  // namespace quarn
