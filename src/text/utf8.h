#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quarn {

inline bool is_ascii_byte(char c) { return static_cast<unsigned char>(c) < 0x80; }

// A byte that goes on a character that an earlier byte started.
inline bool is_continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first byte at or before `offset` that starts a character (or 0).
inline size_t character_start(std::string_view text, size_t offset) {
  while (offset > 0 && is_continuation_byte(text[offset])) --offset;
  return offset;
}

// How far an ill-formed sequence reaches: one byte, so that scanning resumes at the
// next byte, or its maximal subpart (the longest start of a well-formed sequence, at
// least one byte), which one U+FFFD replaces when text is made well-formed.
enum class Utf8Invalid : uint8_t { OneByte, MaximalSubpart };

struct Utf8Character {
  char32_t value;  // U+FFFD for an ill-formed sequence
  size_t length;   // bytes taken, 1 to 4
  bool valid;
};

// Decodes the UTF-8 character at `offset` of `text`. Only well-formed sequences are
// characters: overlong forms, surrogates and values past the code space are not, so a
// stray byte never passes for a space or a letter.
Utf8Character decode_utf8_character(std::string_view text, size_t offset,
                                    Utf8Invalid invalid = Utf8Invalid::OneByte);

// Decodes the UTF-8 character at `offset` of `text`; `length` receives its byte count
// (1 to 4). An invalid sequence decodes as U+FFFD one byte long, so scanning always
// moves forward and a stray byte never passes for a space or a letter.
char32_t decode_utf8(std::string_view text, size_t offset, size_t& length);

// Appends the UTF-8 form of `c`, a Unicode scalar value.
void append_utf8(std::string& out, char32_t c);

// One character of a text: its code point and byte length.
struct Character {
  char32_t value;
  size_t length;
};

// The character at `offset` as decode_utf8 reads it. Most bytes of any template are
// ASCII, and they are taken as they are; only other bytes are decoded.
inline Character character_at(std::string_view text, size_t offset) {
  const auto byte = static_cast<unsigned char>(text[offset]);
  if (byte < 0x80) return Character{byte, 1};
  size_t length = 1;
  const char32_t value = decode_utf8(text, offset, length);
  return Character{value, length};
}

// The offset after the character that starts at `offset` (below the size of `text`), as
// decode_utf8 steps: an ill-formed byte is a character of its own.
inline size_t next_character(std::string_view text, size_t offset) {
  size_t length = 1;
  if (!is_ascii_byte(text[offset])) decode_utf8(text, offset, length);
  return offset + length;
}

// Characters (as the cursor counts them) in a piece of UTF-8 text.
uint64_t count_characters(std::string_view text);

}  // namespace quarn
