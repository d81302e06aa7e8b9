#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quarn {

inline bool is_ascii_byte(char c) { return static_cast<unsigned char>(c) < 0x80; }

// Decodes the UTF-8 character at `offset` of `text`; `length` receives its byte count
// (1 to 4). An invalid sequence decodes as U+FFFD one byte long, so scanning always
// moves forward and a stray byte never passes for a space or a letter.
char32_t decode_utf8(std::string_view text, size_t offset, size_t& length);

// Characters (as the cursor counts them) in a piece of UTF-8 text.
uint64_t count_characters(std::string_view text);

}  // namespace quarn
