#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "error/compile_error.h"
#include "tree/position.h"

namespace quarn {

// A line read as text that begins with a block or branch keyword and a blank may be a
// block line whose ':' was forgotten. These are the parts of that test, cheapest first.

// The Python text that parses when `line` with a ':' after its code is a block or branch
// line of the keyword it begins with; empty when that needs no parse (`try`, `else` and
// `finally` alone); none when the line cannot be one.
std::optional<std::string> colon_probe(std::string_view line);

// Whether the next line after `line_stop` that is neither blank nor a comment stands right
// of `column`.
bool deeper_line_follows(std::string_view source, size_t line_stop, uint64_t column);

CompileError missing_colon_error(const Span& line);

}  // namespace quarn
