#pragma once

#include <string>
#include <string_view>

namespace quarn {

// Colouring of one excerpt line of template source, and of one message or help line.
std::string highlight_source_line(std::string_view line);
std::string highlight_message(std::string_view text);

}  // namespace quarn
