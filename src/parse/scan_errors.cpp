/*
 * Builds the syntax error for an interpolation that is never closed, pointing at its brace and
 * suggesting a closing or doubled brace.
 */
#include "parse/scan_errors.h"

#include <utility>

#include "error/diagnostic.h"

namespace quarn {

CompileError unclosed_interpolation_error(const Span& brace) {
  Diagnostic diagnostic =
      make_diagnostic("This interpolation is never closed.", brace, DiagnosticKind::Syntax);
  return CompileError::from_diagnostic(with_help(
      std::move(diagnostic), "Close it with `}`, or write `{{` for a literal brace."));
}

}  // namespace quarn
