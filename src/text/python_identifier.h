#pragma once

#include <string_view>

namespace quarn {

// Every character is an identifier character (Alphabetic, Numeric or '_').
bool is_identifier_tail(std::string_view text);
bool is_identifier_start(char32_t c);
bool is_identifier_char(char32_t c);

// A byte that may stand in an identifier: an ASCII letter, digit or '_', or any byte of a
// character beyond ASCII, for code whose identifiers a parse has already judged.
inline bool is_name_byte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

// The text can stand as a keyword argument's name: an identifier that is no keyword.
bool is_python_identifier(std::string_view text);

}  // namespace quarn
