#pragma once

#include <string>
#include <string_view>

#include "error/diagnostic.h"

namespace quarn {

// The text of the ValueError for a failed compilation: location, message, source
// excerpts with carets, help. In colour mode it adds ANSI sequences and a terminal link.
std::string render_diagnostic(const Diagnostic& diagnostic, std::string_view source,
                              std::string_view display_name, bool color);

}  // namespace quarn
