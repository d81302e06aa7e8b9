#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarn {

// The part of HTML the compiler knows. Tag tests ignore ASCII case; attribute and
// example tests compare bytes exactly.
bool is_void_element(std::string_view tag);
bool closes_p_element(std::string_view tag);
bool is_p_element(std::string_view tag);
bool is_clickable_element(std::string_view tag);
bool is_raw_text_element(std::string_view tag);
bool is_boolean_attribute(std::string_view name);
// Whether `c` goes on an attribute name, as HTML reads one: every character but white
// space, quotes, '<', '>', '/', '=', braces (which open shorthands and spreads) and
// control characters.
bool is_attribute_name_character(char32_t c);
std::vector<std::string_view> void_examples(std::string_view tag);
std::vector<std::string> format_tag_names(const std::vector<std::string_view>& names);

}  // namespace quarn
