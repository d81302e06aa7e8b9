#pragma once

#include <string_view>

namespace quarn {

// True when the line certainly holds a Python syntax error, found by one scan that
// steps over strings on one line and stops at a triple quote, a formatted string, a
// comment, a backslash or a backquote (so nothing that could span lines or hold code is
// misread): a word after a word, a closing bracket or a string where neither is a
// keyword, a string or a closing bracket that the line leaves unmatched, a character no
// Python token uses ('$', '?', or '!' not before '='), "</" or "/>", a ':' followed by
// '<' or '>', or a '.' after a name at the end of the line. A parse of such a line
// always meets an error, and error recovery costs far more than this scan; a line it
// does not settle is left to the parse.
bool has_certain_syntax_error(std::string_view line);

// A keyword, a soft keyword or a word of the old print and exec statements: a word the
// Python grammar may read as something other than a name.
bool is_grammar_word(std::string_view word);

}  // namespace quarn
