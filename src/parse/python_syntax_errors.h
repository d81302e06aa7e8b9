#pragma once

#include <string_view>

namespace quarn {

// True when the line certainly holds a Python syntax error, found by a scan of the part
// before its first quote, backquote, '#' or backslash (so no string, old-style repr,
// comment or line continuation is misread): two words side by side where neither is a keyword, a closing bracket
// that closes nothing, a character no Python token uses ('$', '?', or '!' not before
// '='), "</" or "/>", or a ':' followed by '<' or '>'. A parse of such a line
// always meets an error, and error recovery costs far more than this scan; a line it
// does not settle is left to the parse.
bool has_certain_syntax_error(std::string_view line);

}  // namespace quarn
