#pragma once

#include "error/compile_error.h"
#include "tree/position.h"

namespace quarn {

// An interpolation whose closing brace never comes; `brace` spans its '{'.
CompileError unclosed_interpolation_error(const Span& brace);

}  // namespace quarn
