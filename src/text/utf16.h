#pragma once

#include <cstdint>
#include <string_view>

namespace quarn {

// UTF-16 code units of a UTF-8 text.
uint64_t utf16_length(std::string_view text);

}  // namespace quarn
