#pragma once

#include <string_view>

namespace quarn {

// The text can stand as a keyword argument's name: an identifier that is no keyword.
bool is_python_identifier(std::string_view text);

}  // namespace quarn
