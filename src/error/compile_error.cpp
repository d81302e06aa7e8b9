/*
 * Builds each kind of CompileError. Only the member that kind uses is set; the other pointer stays
 * null.
 */
#include "error/compile_error.h"

#include <utility>

namespace quarn {

// Boxes the diagnostic, then calls the boxed overload, so both overloads build the error in one
// place.
CompileError CompileError::from_diagnostic(Diagnostic diagnostic) {
  return from_diagnostic(box(std::move(diagnostic)));
}

CompileError CompileError::from_diagnostic(BoxedDiagnostic diagnostic) {
  return CompileError{Kind::Diagnostic, std::move(diagnostic), nullptr};
}

CompileError CompileError::generation(std::string message) {
  return CompileError{Kind::Generation, nullptr, std::make_unique<std::string>(std::move(message))};
}

CompileError CompileError::internal(std::string message) {
  return CompileError{Kind::Internal, nullptr, std::make_unique<std::string>(std::move(message))};
}

// Both pointers stay null, so making this error needs no memory.
CompileError CompileError::out_of_memory() {
  return CompileError{Kind::OutOfMemory, nullptr, nullptr};
}

}  // namespace quarn
