#pragma once

#include <string>

namespace quarn {

// Full Unicode case mappings of one code point, without language or context rules:
// the result may be longer than one code point ('ß' upper-cases to "SS"). A code
// point without a mapping maps to itself.
std::u32string to_upper_full(char32_t c);
std::u32string to_lower_full(char32_t c);

}  // namespace quarn
