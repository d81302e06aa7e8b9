#include "text/utf16.h"

#include <cstring>

namespace quarn {

uint64_t utf16_length(std::string_view text) {
  // One unit per byte, less one per continuation byte, plus one per lead byte of a
  // four-byte character (a surrogate pair). ASCII, the common case, is passed over eight
  // bytes at a time.
  uint64_t units = text.size();
  size_t i = 0;
  while (i < text.size()) {
    if (i + 8 <= text.size()) {
      uint64_t word = 0;
      std::memcpy(&word, text.data() + i, 8);
      if ((word & 0x8080808080808080ULL) == 0) {
        i += 8;
        continue;
      }
    }
    const auto byte = static_cast<unsigned char>(text[i++]);
    if ((byte & 0xC0) == 0x80) --units;
    if (byte >= 0xF0) ++units;
  }
  return units;
}

}  // namespace quarn
