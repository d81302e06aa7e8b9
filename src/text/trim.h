#pragma once

#include <cstddef>
#include <string_view>

namespace quarn {

// The first occurrence of `pattern` in `text`, or npos. The search looks for the
// pattern's byte at `anchor`, one that text rarely holds (the '=' of " = ", not its
// blanks), so a long line of words costs one pass.
size_t find_anchored(std::string_view text, std::string_view pattern, size_t anchor);

// White_Space trimming on UTF-8 text.
std::string_view trim(std::string_view text);
std::string_view trim_start(std::string_view text);
std::string_view trim_end(std::string_view text);

}  // namespace quarn
