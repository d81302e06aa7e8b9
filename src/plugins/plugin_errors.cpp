/*
 * Builds the Syntax-kind compile errors of the per-body checks. Each one wraps a diagnostic made
 * from the message and span, and the help is attached last. The labelled form first sets the
 * second excerpt's span and its label text.
 */
#include "plugins/plugin_errors.h"

#include <utility>

namespace quarn {

CompileError syntax_error(std::string message, const Span& span, std::string_view help) {
  return CompileError::from_diagnostic(
      with_help(make_diagnostic(std::move(message), span, DiagnosticKind::Syntax), help));
}

CompileError labelled_syntax_error(std::string message, const Span& span, const Span& label_span,
                                   std::string_view label, std::string_view help) {
  Diagnostic diagnostic = make_diagnostic(std::move(message), span, DiagnosticKind::Syntax);
  diagnostic.label_span = label_span;
  return CompileError::from_diagnostic(with_help(with_label(std::move(diagnostic), label), help));
}

}  // namespace quarn
