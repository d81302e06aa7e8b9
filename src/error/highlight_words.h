#pragma once

#include <string_view>

namespace quarn::highlight {

// The word tables of the highlighters; all exact, case-sensitive matches except
// is_known_html_element, which compares the name lower-cased.
bool is_keyword(std::string_view word);
bool is_keyword_line_operator(std::string_view word);
bool is_builtin(std::string_view word);
bool is_message_keyword(std::string_view word);
bool is_known_html_element(std::string_view name);

}  // namespace quarn::highlight
