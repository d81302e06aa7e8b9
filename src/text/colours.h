#pragma once

#include <string>
#include <string_view>

namespace quarn::colour {

// The 256-colour foregrounds of highlighted diagnostics.
inline constexpr std::string_view kString = "\x1b[38;5;72m";   // strings, expression braces, '='
inline constexpr std::string_view kNumber = "\x1b[38;5;73m";
inline constexpr std::string_view kBuiltin = "\x1b[38;5;103m";
inline constexpr std::string_view kKeyword = "\x1b[38;5;173m";  // also component tag braces
inline constexpr std::string_view kTag = "\x1b[38;5;180m";
inline constexpr std::string_view kAttribute = "\x1b[38;5;250m";

// The styles of a diagnostic's frame: its heading, help, gutters and marked text.
inline constexpr std::string_view kError = "\x1b[1;31m";
inline constexpr std::string_view kHelp = "\x1b[1;38;5;73m";
inline constexpr std::string_view kBold = "\x1b[1m";
inline constexpr std::string_view kDim = "\x1b[2m";
inline constexpr std::string_view kUnderline = "\x1b[4m";
inline constexpr std::string_view kReset = "\x1b[0m";

// Every coloured token is reset right after it.
inline void append_coloured(std::string& out, std::string_view colour, std::string_view text) {
  out.append(colour).append(text).append(kReset);
}

}  // namespace quarn::colour

// The highlighters name these by their own namespace.
namespace quarn::highlight {
using namespace colour;
}  // namespace quarn::highlight
