#pragma once

#include <cstddef>
#include <string_view>

namespace quarn {

// Byte scanners of the Python text inside markup braces. Every delimiter they look for
// is ASCII, and no byte of a longer UTF-8 character is, so stepping over bytes finds
// exactly what stepping over characters would.

// The offset of the '}' that closes an interpolation whose body starts at `from`, or
// npos when the text ends first; it ends where Python ends an f-string replacement field.
// In the expression braces nest, and a quote opens a string that the same quote closes
// (inside it a backslash takes the next character along). A ':' outside strings and
// brackets starts the format spec, which is plain text: there only '{' opens a nested
// field (whose expression is read the same way) and '}' closes one.
size_t interpolation_end(std::string_view text, size_t from);

// The offset of the closing bracket that ends a Python expression starting at `from`
// (any of ')', ']' and '}' at bracket depth 0), or the size of `text`. Strings are
// followed as for an interpolation.
size_t balanced_expression_end(std::string_view text, size_t from);

// The offset of the '}' that ends a component tag's expression starting at `from` (the
// first at bracket depth 0), or the size of `text`. Strings are followed as for an
// interpolation; a ')' or ']' at depth 0 is an ordinary character.
size_t component_expression_end(std::string_view text, size_t from);

}  // namespace quarn
