/*
 * Encodes and decodes UTF-8 one character at a time. Decoding accepts only well-formed sequences
 * and yields U+FFFD for anything else, one byte or a maximal subpart long, so callers always
 * advance. count_characters alternates a bulk skip over ASCII runs with one decode per other
 * character.
 */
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
  // A word with no high bit set is eight ASCII bytes; otherwise the byte loop below finds where
  // the run stops.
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

// The form is picked by the code point's size; e.g. U+00E9 takes two bytes, 0xC3 0xA9.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

Utf8Character decode_utf8_character(std::string_view text, size_t offset, Utf8Invalid invalid) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[offset + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return Utf8Character{lead, 1, true};
  // The well-formed sequences: the lead byte fixes how many bytes follow and the range
  // of the first of them, which rules out overlong forms, surrogates and values past
  // U+10FFFF; every later byte lies in 0x80..0xBF.
  size_t needed = 0;
  char32_t value = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // Leads 0x80..0xC1 and 0xF5..0xFF leave needed at zero, so they always come out invalid and one
  // byte long.
  if (lead >= 0xC2 && lead <= 0xDF) {
    needed = 1;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    needed = 2;
    value = lead & 0x0F;
    // E0 80 80 would spell U+0000 in three bytes; the raised low bound rejects it at the second
    // byte.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    needed = 3;
    value = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  }
  size_t matched = 0;
  // Stopping at the text's end leaves a truncated sequence with matched below needed.
  while (matched < needed && offset + 1 + matched < text.size()) {
    const unsigned char next = byte(1 + matched);
    if (next < low || next > high) break;
    value = (value << 6) | (next & 0x3F);
    low = 0x80;
    high = 0xBF;
    ++matched;
  }
  if (needed != 0 && matched == needed) return Utf8Character{value, needed + 1, true};
  // E.g. E2 82 then 'A': matched is 1, so MaximalSubpart takes two bytes and OneByte one.
  const size_t length = invalid == Utf8Invalid::MaximalSubpart ? 1 + matched : 1;
  return Utf8Character{kReplacementCharacter, length, false};
}

char32_t decode_utf8(std::string_view text, size_t offset, size_t& length) {
  const Utf8Character character = decode_utf8_character(text, offset);
  length = character.length;
  return character.value;
}

uint64_t count_characters(std::string_view text) {
  uint64_t count = 0;
  size_t offset = 0;
  while (offset < text.size()) {
    // An ill-formed byte here decodes one byte long and counts as one character.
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
