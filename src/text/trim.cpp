#include "text/trim.h"

#include "text/unicode.h"
#include "text/utf8.h"

namespace quarn {

namespace {

bool is_ascii_white_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

size_t find_anchored(std::string_view text, std::string_view pattern, size_t anchor) {
  const char key = pattern[anchor];
  for (size_t at = text.find(key, anchor); at != std::string_view::npos;
       at = text.find(key, at + 1)) {
    if (text.substr(at - anchor, pattern.size()) == pattern) return at - anchor;
  }
  return std::string_view::npos;
}

// ASCII bytes are judged as they are; only a byte of a longer character is decoded.
std::string_view trim_start(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      if (!is_ascii_white_space(byte)) break;
      ++i;
      continue;
    }
    size_t length = 0;
    if (!is_white_space(decode_utf8(text, i, length))) break;
    i += length;
  }
  return text.substr(i);
}

std::string_view trim_end(std::string_view text) {
  size_t stop = text.size();
  while (stop > 0) {
    const unsigned char last = static_cast<unsigned char>(text[stop - 1]);
    if (last < 0x80) {
      if (!is_ascii_white_space(last)) break;
      --stop;
      continue;
    }
    // The last character starts at the nearest byte before `stop` that is not a
    // continuation byte; it only counts when it decodes to exactly the bytes up to `stop`.
    size_t lead = stop - 1;
    while (lead > 0 && stop - lead < 4 && is_continuation_byte(text[lead])) {
      --lead;
    }
    size_t length = 0;
    const char32_t c = decode_utf8(text, lead, length);
    if (lead + length != stop || !is_white_space(c)) break;
    stop = lead;
  }
  return text.substr(0, stop);
}

std::string_view trim(std::string_view text) { return trim_end(trim_start(text)); }

}  // namespace quarn
