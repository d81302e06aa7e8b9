#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "parse/tokenize/token.h"

namespace quarn {

// Markup that ends the file's header: from there on declaration lines are plain Python.
bool ends_header(TokenKind kind);

// The tokenizer's estimate of whether the template is still in its header, as the tree
// builder will decide it: markup other than an assignment's and a `---` line end the
// header, a `def` or `class` body is never in it, and the end of such a body, the first
// line at or left of its opening column, brings back the state from before it. The estimate only serves a
// declaration-like line that spans lines; one confined to its line carries both of its
// readings, and the tree builder chooses.
class HeaderTracker {
 public:
  bool in_header() const { return in_header_; }
  // A line (or the rest of one) whose first token starts `column` characters into its
  // physical line begins.
  void line_starts_at(uint64_t column);
  // Looks at the tokens of one line, those from `first` to the end of `tokens`.
  void note_tokens(const TokenList& tokens, size_t first);

 private:
  struct Body {
    uint64_t opener_column;
    bool in_header_before;
  };

  std::vector<Body> bodies_;  // the open `def` and `class` bodies, innermost last
  uint64_t line_column_ = 0;  // where the line being looked at starts its tokens
  bool in_header_ = true;
};

}  // namespace quarn
