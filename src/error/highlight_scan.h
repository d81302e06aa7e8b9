#pragma once

#include <cstddef>
#include <string_view>

#include "parse/cursor.h"
#include "parse/unicode.h"

namespace quarn::highlight {

// One character of a line: its code point and byte length. Every character the
// highlighters look for is ASCII, so only other bytes are decoded; an invalid byte
// reads as U+FFFD and is still copied as it stands.
struct Character {
  char32_t value;
  size_t length;
};

inline Character character_at(std::string_view text, size_t offset) {
  const auto byte = static_cast<unsigned char>(text[offset]);
  if (byte < 0x80) return Character{byte, 1};
  size_t length = 1;
  const char32_t value = decode_utf8(text, offset, length);
  return Character{value, length};
}

inline bool is_alphanumeric(char32_t c) { return is_alphabetic(c) || is_numeric(c); }
inline bool is_word_character(char32_t c) { return is_alphanumeric(c) || c == U'_'; }
inline bool is_ascii_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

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

}  // namespace quarn::highlight
