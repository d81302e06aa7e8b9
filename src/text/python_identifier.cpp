/*
 * Tests text against Python's identifier rules: ASCII letters, digits and '_' are checked
 * directly, and other code points by their Unicode Alphabetic or Numeric property.
 * is_python_identifier decodes the first character and tests it as a start, checks the rest as a
 * tail, and then rejects hard keywords.
 */
#include "text/python_identifier.h"

#include "text/python_keywords.h"
#include "text/unicode.h"
#include "text/utf8.h"

namespace quarn {

bool is_identifier_start(char32_t c) {
  if (c < 0x80) return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'_';
  return is_alphabetic(c);
}

bool is_identifier_char(char32_t c) {
  if (c < 0x80) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
           c == U'_';
  }
  return is_alphabetic(c) || is_numeric(c);
}

bool is_identifier_tail(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const Character c = character_at(text, i);
    if (!is_identifier_char(c.value)) return false;
    i += c.length;
  }
  return true;
}

bool is_python_identifier(std::string_view text) {
  if (text.empty()) return false;
  size_t length = 0;
  // decode_utf8 stores the first character's byte count in `length`, so the tail check starts just
  // after that character.
  if (!is_identifier_start(decode_utf8(text, 0, length))) return false;
  if (!is_identifier_tail(text.substr(length))) return false;
  return !is_word_of_kind(text, kHardKeyword);
}

}  // namespace quarn
