#include "text/utf8.h"

#include <cstring>

namespace quarn {

namespace {
constexpr char32_t kReplacementCharacter = 0xFFFD;

// The length of the run of ASCII bytes at the start of `text`, eight at a time where
// it can.
size_t ascii_prefix(std::string_view text) {
  constexpr uint64_t high_bits = 0x8080808080808080ULL;
  size_t i = 0;
  while (i + 8 <= text.size()) {
    uint64_t word = 0;
    std::memcpy(&word, text.data() + i, 8);
    if ((word & high_bits) != 0) break;
    i += 8;
  }
  while (i < text.size() && is_ascii_byte(text[i])) ++i;
  return i;
}

}  // namespace

char32_t decode_utf8(std::string_view text, size_t offset, size_t& length) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[offset + i]); };
  const unsigned char lead = byte(0);
  size_t needed = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    length = 1;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    needed = 1;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    needed = 2;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    needed = 3;
    value = lead & 0x07;
  } else {
    length = 1;
    return kReplacementCharacter;
  }
  if (offset + needed >= text.size()) {
    length = 1;
    return kReplacementCharacter;
  }
  for (size_t i = 1; i <= needed; ++i) {
    if ((byte(i) & 0xC0) != 0x80) {
      length = 1;
      return kReplacementCharacter;
    }
    value = (value << 6) | (byte(i) & 0x3F);
  }
  // Overlong forms, surrogates and values past the code space are not characters:
  // reading them as one would let a stray byte pass for a space or a letter.
  constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
  if (value < smallest[needed] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) {
    length = 1;
    return kReplacementCharacter;
  }
  length = needed + 1;
  return value;
}

uint64_t count_characters(std::string_view text) {
  uint64_t count = 0;
  size_t offset = 0;
  while (offset < text.size()) {
    const size_t ascii = ascii_prefix(text.substr(offset));
    count += ascii;
    offset += ascii;
    if (offset >= text.size()) break;
    size_t length = 0;
    decode_utf8(text, offset, length);
    offset += length;
    ++count;
  }
  return count;
}

}  // namespace quarn
