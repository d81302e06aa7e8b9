#pragma once

#include <string_view>

#include "error/compile_error.h"
#include "tree/position.h"

namespace quarn {

// An interpolation whose closing brace never comes; `brace` spans its '{'.
CompileError unclosed_interpolation_error(const Span& brace);
// A field that holds no expression; `braces` spans them.
CompileError empty_interpolation_error(const Span& braces);
// `name=value` without quotes or braces, which HTML would read but a template does not.
CompileError unquoted_value_error(const Span& span, std::string_view name,
                                  std::string_view value);

}  // namespace quarn
