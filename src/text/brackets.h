#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/python_lexer.h"

namespace quarn {

inline bool is_opening_bracket(char c) { return c == '(' || c == '[' || c == '{'; }
inline bool is_closing_bracket(char c) { return c == ')' || c == ']' || c == '}'; }
inline bool is_bracket(char c) { return is_opening_bracket(c) || is_closing_bracket(c); }

// How deep the brackets of Python code nest, the one place they are counted. Every kind
// of bracket counts alike: the readers only ask whether a byte stands outside all of them.
class BracketDepth {
 public:
  // Counts the code byte `c`; false when it is a closing bracket with none open, which
  // leaves the depth at 0 (what that closer means is the reader's to say).
  bool count(char c) {
    if (is_opening_bracket(c)) {
      ++depth_;
    } else if (is_closing_bracket(c)) {
      if (depth_ == 0) return false;
      --depth_;
    }
    return true;
  }

  uint64_t depth() const { return depth_; }
  bool at_top() const { return depth_ == 0; }

 private:
  uint64_t depth_ = 0;
};

// One step of a bracket scan.
struct BracketStep {
  bool code;       // the byte is code: outside strings and comments
  bool unmatched;  // a closing bracket with none open
  size_t next;     // the offset after the step
};

// Steps over Python text as the lexer does, counting the brackets of its code. The
// lexer's options say what a quote and a '#' mean; each reader says what an unmatched
// closer, or a byte outside brackets, means to it.
class BracketScan {
 public:
  explicit BracketScan(PythonLexerOptions options = {}) : lexer_(options) {}

  BracketStep step(std::string_view text, size_t i) {
    const LexStep lexed = lexer_.step(text, i);
    if (lexed.lexeme != Lexeme::Code) return {false, false, lexed.next};
    return {true, !depth_.count(text[i]), lexed.next};
  }

  uint64_t depth() const { return depth_.depth(); }
  bool at_top() const { return depth_.at_top(); }
  const PythonLexer& lexer() const { return lexer_; }

 private:
  PythonLexer lexer_;
  BracketDepth depth_;
};

// The offset of the first code byte from `from` that stands outside brackets and that
// `stops` accepts, or the size of `text`. An opening bracket is counted before `stops`
// sees it, so it never stops the scan; a closing bracket stops it only when none is open
// and `stops` accepts it, and is passed over otherwise.
template <class Stops>
size_t top_level_stop(std::string_view text, size_t from, PythonLexerOptions lexing,
                      Stops stops) {
  PythonLexer lexer(lexing);
  BracketDepth depth;
  size_t i = from;
  while (i < text.size()) {
    const LexStep lexed = lexer.step(text, i);
    if (lexed.lexeme == Lexeme::Code) {
      const char c = text[i];
      if (stops(c) && !is_opening_bracket(c) && depth.at_top()) return i;
      depth.count(c);
    }
    i = lexed.next;
  }
  return text.size();
}

}  // namespace quarn
