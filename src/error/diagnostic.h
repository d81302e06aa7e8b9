#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tree/position.h"

namespace quarn {

// Category of a diagnostic. Nothing reads it back; codes 3 and 4 are unused.
enum class DiagnosticKind : uint8_t {
  UnclosedElement = 0,
  UnclosedComponent = 1,
  UnclosedSlot = 2,
  UnmatchedBlock = 5,
  Syntax = 6,
  VoidElementContent = 7,
  DuplicateAttribute = 8,
  InvalidNesting = 9,
};

// One reported failure of a template check.
struct Diagnostic {
  std::string message;
  Span span;
  std::optional<Span> label_span;
  std::optional<std::string> label;
  std::optional<std::string> help;
  DiagnosticKind kind = DiagnosticKind::Syntax;
};

using BoxedDiagnostic = std::unique_ptr<Diagnostic>;

Diagnostic make_diagnostic(std::string message, Span span, DiagnosticKind kind);
Diagnostic with_label(Diagnostic diagnostic, std::string_view label);
Diagnostic with_help(Diagnostic diagnostic, std::string_view help);
BoxedDiagnostic box(Diagnostic diagnostic);

// Where a diagnostic is located: the secondary span when there is one, so an unclosed
// tag points at its opening tag rather than at the end of the input.
Position diagnostic_location(const Diagnostic& diagnostic);

}  // namespace quarn
