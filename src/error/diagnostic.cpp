/*
 * Builds diagnostics in steps. make_diagnostic sets message, span and kind. with_label and
 * with_help take a diagnostic by value and return it with one optional field filled. box moves the
 * result onto the heap, as CompileError holds it.
 */
#include "error/diagnostic.h"

#include <utility>

namespace quarn {

Diagnostic make_diagnostic(std::string message, Span span, DiagnosticKind kind) {
  Diagnostic diagnostic;
  diagnostic.message = std::move(message);
  diagnostic.span = span;
  diagnostic.kind = kind;
  return diagnostic;
}

Diagnostic with_label(Diagnostic diagnostic, std::string_view label) {
  diagnostic.label = std::string(label);
  return diagnostic;
}

Diagnostic with_help(Diagnostic diagnostic, std::string_view help) {
  diagnostic.help = std::string(help);
  return diagnostic;
}

BoxedDiagnostic box(Diagnostic diagnostic) {
  return std::make_unique<Diagnostic>(std::move(diagnostic));
}

// with_label fills only the label text and never label_span, so the main span's start is used
// unless label_span was set elsewhere.
Position diagnostic_location(const Diagnostic& diagnostic) {
  return diagnostic.label_span ? diagnostic.label_span->start : diagnostic.span.start;
}

}  // namespace quarn
