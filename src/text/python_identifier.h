#pragma once

#include <string_view>

namespace quarn {

// Every character is an identifier character (Alphabetic, Numeric or '_').
bool is_identifier_tail(std::string_view text);
bool is_identifier_start(char32_t c);
bool is_identifier_char(char32_t c);

// The text can stand as a keyword argument's name: an identifier that is no keyword.
bool is_python_identifier(std::string_view text);

}  // namespace quarn
