#pragma once

#include <optional>
#include <string_view>

#include "error/compile_error.h"
#include "tree/position.h"

namespace quarn {

// A line read as text that is a block line but for a mistyped keyword, like `esle:`,
// `elsif x == 2:` or `fro x in xs:`, hides a block: as text it would show to everyone
// what the block guards. Its callers report it only over a deeper line, so a line of
// prose that ends with ':' stays text.

// The keyword as written when `line` begins with `else if ` or with a word of ASCII
// lower-case letters that is no Python keyword and lies within one edit of a block
// keyword (two for one of four letters or more), followed by ':' or a blank, and its code
// ends with ':' outside strings; else none. The keyword is a view into `line`.
std::optional<std::string_view> mistyped_block_keyword(std::string_view line);

CompileError mistyped_keyword_error(std::string_view keyword, const Span& line);

}  // namespace quarn
