#pragma once

#include <string_view>

#include "error/result.h"
#include "tree/node.h"

namespace quarn {

// Python refuses a source that holds a NUL character, so one in the template's Python
// code (a line, a block header, a comment, a header declaration, an interpolation or
// an attribute expression) is reported at the first such NUL. A NUL in markup text or
// a static value is written escaped and is no fault.
Status check_python_nul(const NodeList& nodes, std::string_view source);

}  // namespace quarn
