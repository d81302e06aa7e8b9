#pragma once

#include <string_view>

#include "text/brackets.h"

namespace quarn {

// The bracket scan of a piece of Python text, fed in chunks so that a statement
// continued over many lines is scanned once. Every chunk boundary falls before a line
// feed, so looking ahead only inside the chunk sees what a scan of the whole text sees.
class StatementScanner {
 public:
  void feed(std::string_view text) {
    size_t i = 0;
    size_t last = 0;  // where the last step began: a backslash there continues the line
    bool last_code = false;
    while (i < text.size()) {
      const BracketStep step = scan_.step(text, i);
      last = i;
      last_code = step.code;
      i = step.next;
    }
    if (!text.empty()) continued_ = last_code && text[last] == '\\';
  }
  // Whether the statement goes on below: a bracket or a triple-quoted string is open, or
  // the text ends with a backslash outside strings and comments, as in Python. A closer
  // with no bracket open is Python's error to report, not a reason to read on.
  bool continues() const {
    return !scan_.at_top() || scan_.lexer().in_triple_string() || continued_;
  }

 private:
  BracketScan scan_;
  bool continued_ = false;
};

// Whether a statement goes on below this text: a bracket or a triple-quoted string is
// left open at its end, or it ends with a backslash outside strings and comments.
bool leaves_statement_open(std::string_view text);

}  // namespace quarn
