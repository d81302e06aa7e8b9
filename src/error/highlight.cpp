#include "error/highlight.h"

namespace quarn {

// Lines are not coloured yet; rendering already calls through here.
std::string highlight_source_line(std::string_view line) { return std::string(line); }

std::string highlight_message(std::string_view text) { return std::string(text); }

}  // namespace quarn
