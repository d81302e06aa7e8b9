#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "error/diagnostic.h"

namespace quarn {

// The error of every pass. `Diagnostic` and `Generation` are template errors that reach
// the caller as ValueError; `Internal` is a broken invariant of the compiler itself
// (the grammar cannot be loaded, a node the grammar guarantees is missing), which the
// binding layer raises as its internal-error exception; `OutOfMemory` is an allocation
// that failed inside the parser, raised as MemoryError. It carries nothing, so making it
// needs no memory.
struct CompileError {
  enum class Kind : uint8_t { Diagnostic, Generation, Internal, OutOfMemory };

  Kind kind;
  BoxedDiagnostic diagnostic;  // set for Kind::Diagnostic only
  // Set for Kind::Generation and Kind::Internal. Boxed, as the diagnostic is, so that
  // every result a pass returns stays small in the frames of the recursion.
  std::unique_ptr<std::string> message;

  static CompileError from_diagnostic(Diagnostic diagnostic);
  static CompileError from_diagnostic(BoxedDiagnostic diagnostic);
  static CompileError generation(std::string message);
  static CompileError internal(std::string message);
  static CompileError out_of_memory();
};

}  // namespace quarn
