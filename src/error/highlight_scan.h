#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "text/unicode.h"
#include "text/utf8.h"

namespace quarn::highlight {

// Every character the highlighters look for is ASCII, so `character_at` decodes only
// other bytes; an invalid byte reads as U+FFFD and is still copied as it stands.

inline bool is_alphanumeric(char32_t c) { return is_alphabetic(c) || is_numeric(c); }
inline bool is_word_character(char32_t c) { return is_alphanumeric(c) || c == U'_'; }

// The byte offset where the run of characters matching `belongs` that starts at `from` ends.
template <typename Predicate>
size_t run_end(std::string_view text, size_t from, Predicate belongs) {
  size_t offset = from;
  while (offset < text.size()) {
    const Character c = character_at(text, offset);
    if (!belongs(c.value)) break;
    offset += c.length;
  }
  return offset;
}

inline size_t whitespace_end(std::string_view text, size_t from) {
  return run_end(text, from, is_white_space);
}

// What both highlighters share: the text, the output buffer (sized for the colour
// sequences up front) and the loop that applies the first matching rule at each
// position. `Rules::token` writes one token and returns the offset after it.
template <typename Rules>
class TokenWriter {
 public:
  std::string run() {
    size_t at = 0;
    while (at < text_.size()) at = static_cast<Rules*>(this)->token(at);
    return std::move(out_);
  }

 protected:
  explicit TokenWriter(std::string_view text) : text_(text) { out_.reserve(text.size() * 2); }

  size_t copy(size_t at, size_t length) {
    out_.append(text_.substr(at, length));
    return at + length;
  }

  std::string_view text_;
  std::string out_;
};

}  // namespace quarn::highlight
