#pragma once

#include "parse/cursor.h"

namespace quarn {

// Follows Python string literals while a scanner walks expression text at the cursor: a
// quote opens a string that the same quote closes, and inside it a backslash takes the
// next character along, so brackets and quotes in strings are never counted.
class StringLiteralTracker {
 public:
  // Consumes `c` (the character at the cursor) when it opens, continues or closes a
  // string, and says so; other characters are left to the caller.
  bool consume(Tokenizer& t, char32_t c) {
    if (open_quote_ == kNoQuote) {
      if (c != U'"' && c != U'\'') return false;
      open_quote_ = c;
    } else if (c == U'\\') {
      advance(t);
    } else if (c == open_quote_) {
      open_quote_ = kNoQuote;
    }
    advance(t);
    return true;
  }

 private:
  static constexpr char32_t kNoQuote = 0;
  char32_t open_quote_ = kNoQuote;  // the quote of the open string, if any
};

}  // namespace quarn
