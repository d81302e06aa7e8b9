#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "error/diagnostic.h"

namespace quarn {

// The error of every pass: what each kind means and what the caller sees of it is
// explained with the error channels in error/result.h. `OutOfMemory` carries nothing, so
// making it needs no memory.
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
