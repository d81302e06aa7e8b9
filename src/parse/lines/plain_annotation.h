#pragma once

#include <string_view>

namespace quarn {

// True when the trimmed line is `name: annotation` with an annotation that is plainly a
// type expression: dotted names, `None`, one subscript at the end of a name holding
// such expressions separated by commas, and `|` between them, all in ASCII with plain
// spaces and no keyword among the words. The Python grammar reads every such line as
// an annotated assignment without fault, so it needs no parse; any other line gets
// false and goes to the parser.
bool is_plain_annotated_name(std::string_view line);

}  // namespace quarn
