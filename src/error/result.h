#pragma once

// How errors travel through the compiler, and what the caller sees of each. There are
// three channels, and this is the one page that explains them; other files point here.
//
// 1. Results. Every pass returns a Result (a Status when it has no value): the value,
//    or the CompileError (error/compile_error.h) that ends the call. A caller hands the
//    first error back unchanged, so it reaches compile_source as it was made, and
//    compile_or_error_text (driver/compile.h) turns it into the failure the binding
//    raises:
//    - `Diagnostic` and `Generation` are faults of the template: ValueError, its text
//      the rendered diagnostic or the generation message;
//    - `Internal` is a broken invariant of the compiler, which no template should be
//      able to cause (the grammar cannot be installed, a node the grammar guarantees is
//      missing): the module's InternalError (channel 3), its text the message;
//    - `OutOfMemory` is a parse that ran out of memory: MemoryError.
//    No C++ exception stands for any of them, so whether a pass can fail is in its
//    signature, and a failure costs no unwinding.
//
// 2. Memory exhausted, the one exception that crosses passes. An allocation of the
//    compiler's own that fails throws std::bad_alloc (std::length_error for a size past
//    the limit); it unwinds every frame up to the binding (entry/python_module.cpp),
//    the RAII handles releasing what each held, and becomes MemoryError there.
//    tree-sitter allocates through an allocator of the compiler's
//    (treesitter/tree_sitter_memory.h) that throws TreeSitterOutOfMemory instead. That
//    one crosses only tree-sitter's C frames, built with unwind tables for it, up to the
//    TreeSitterMemory::run around the call, which makes it an `OutOfMemory` result:
//    since tree-sitter cleans nothing up on the way out, that parser is never used
//    again and its memory is freed without it.
//
// 3. InternalError, a BaseException so that `except Exception` does not swallow a bug
//    of the compiler. It is raised for an `Internal` result, and for any other C++
//    exception that reaches the binding, with the text "internal fault in quarnhtml: "
//    and what the exception says. One such is value() or error() asked of the side a
//    Result does not hold: an assertion in debug builds, std::bad_variant_access in
//    others. No template reaches it on purpose; a build configured with QUARN_FAULT_HOOK
//    gives its test a way in (entry/python_fault_hook.h).
//
// Nothing else leaves the binding: every C++ exception is caught at its edge, and the
// next call starts afresh.

#include <cassert>
#include <utility>
#include <variant>

#include "error/compile_error.h"

namespace quarn {

// The value of a successful step that has nothing to return.
struct Ok {};

// Success with a value, or the error that ends the call. Move-only when either side is.
template <class T, class E = CompileError>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(E error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() {
    assert(ok());
    return std::get<0>(state_);
  }
  const T& value() const {
    assert(ok());
    return std::get<0>(state_);
  }
  E& error() {
    assert(!ok());
    return std::get<1>(state_);
  }
  const E& error() const {
    assert(!ok());
    return std::get<1>(state_);
  }

  T take_value() { return std::move(value()); }
  E take_error() { return std::move(error()); }

 private:
  std::variant<T, E> state_;
};

using Status = Result<Ok>;

}  // namespace quarn
