#pragma once

#include <string>
#include <string_view>

namespace quarn {

// `text` with `indent` put after every line feed that stands outside a string literal:
// a statement continued over several lines moves to the level it is written at, while
// the lines inside a triple-quoted string (or a string continued with a backslash) keep
// their text.
std::string indent_continuation_lines(std::string_view text, std::string_view indent);

}  // namespace quarn
