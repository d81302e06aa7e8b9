#pragma once

#include <string>
#include <string_view>

#include "error/result.h"
#include "tree/position.h"

namespace quarn {

// The Python expression that a markup assignment's value becomes: the markup as the
// body of a triple-quoted f-string inside `safe(...)`. Interpolations are escaped as in
// markup text, formatted as their f-string fields would format them; doubled braces
// stay literal braces, and a lone '}', a backslash, a double quote or a NUL is written
// so that the string holds it unchanged. `start` is where the markup stands; an
// interpolation left open on the line is an error at its brace.
Result<std::string> markup_assignment_value(std::string_view markup, const Position& start);

// Fails at the first component call or slot tag, or slot placeholder, in a markup
// assignment's `markup`: neither has a value that the string could hold.
Status check_plain_markup(std::string_view markup, const Position& start);

}  // namespace quarn
