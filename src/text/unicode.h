#pragma once

namespace quarn {

// Unicode character properties the front end and the highlighters rely on. ASCII is
// answered inline; other code points are looked up in generated range tables.
bool is_white_space(char32_t c);  // the White_Space property
bool is_alphabetic(char32_t c);   // the Alphabetic property
bool is_numeric(char32_t c);      // general categories Nd, Nl and No
bool is_uppercase(char32_t c);    // the Uppercase property

constexpr bool is_ascii_letter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
constexpr bool is_ascii_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

}  // namespace quarn
