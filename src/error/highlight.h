#pragma once

#include <string>
#include <string_view>

namespace quarn {

// The highlighters' one front, over two sources: highlight_source.cpp colours one
// excerpt line of template source, highlight_message.cpp one message or help line.
// Both only add 256-colour sequences (and, for messages, turn 'quoted' words into
// `code`); they never fail.
std::string highlight_source_line(std::string_view line);
std::string highlight_message(std::string_view text);

// The longest prefix made of alphabetic characters and '_'; digits end it.
std::string_view leading_identifier(std::string_view text);

}  // namespace quarn
