#pragma once

#include <string>
#include <string_view>

#include "error/compile_error.h"

namespace quarn {

// The diagnostics of the per-body checks: all of kind Syntax and all with a help.
CompileError syntax_error(std::string message, const Span& span, std::string_view help);

// The same with a second excerpt, labelled, at `label_span` (where the diagnostic is
// then located).
CompileError labelled_syntax_error(std::string message, const Span& span, const Span& label_span,
                                   std::string_view label, std::string_view help);

}  // namespace quarn
