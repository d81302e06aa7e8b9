#pragma once

#include <string>
#include <string_view>

#include "error/compile_error.h"

namespace quarn {

// A slot travels as a keyword argument and arrives as a keyword parameter, so its name
// must be a Python identifier that is not a reserved word (`is_python_identifier`).
CompileError invalid_slot_name_error(const std::string& name, const Span& span);

}  // namespace quarn
