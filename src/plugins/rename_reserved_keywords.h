#pragma once

#include <string>
#include <string_view>

namespace quarn {

// `class` becomes `class_` in a Python expression, outside string literals and not
// after a ".".
std::string rename_reserved_keywords(std::string_view text);

}  // namespace quarn
