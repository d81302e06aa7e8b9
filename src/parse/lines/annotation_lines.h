#pragma once

#include <cstddef>
#include <string_view>

namespace quarn {

// The offset of the ':' that ends the target of an annotation in a line of Python text
// (`name: ...`, `a.b: ...`, `items[0]: ...`), or npos when the line does not begin with a
// name, attribute or subscript target followed by a ':' that is no `:=`.
size_t annotation_colon(std::string_view line);

// True for a Python line that is a bare annotation, a target and an annotation with no
// value, unless the target is a name or dotted name beginning with a lower-case letter or
// '_' and the annotation a type expression: dotted names, `None`, string literals and
// subscripts of these (holding lists and `...` as well), joined by '|'. Such a line, like
// `Total: {total}`, `Phone: 555-1234` or `Status: active`, is prose anywhere but in the
// header, where it declares a prop; `label: str` or `x: int | None` stays Python. The line
// must be one Python reads as a statement; it may run over several physical lines.
bool is_prose_annotation(std::string_view line);

}  // namespace quarn
