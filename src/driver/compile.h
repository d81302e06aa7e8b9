#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "error/result.h"
#include "generate/generate_result.h"

namespace quarn {

// Runs the passes of one compilation in their fixed order; the first error ends it.
// The root component is named from `stem`.
Result<GenerateResult> compile_source(std::string_view source, std::optional<std::string> stem);

// Why a transpile call failed, and the text to raise (none for OutOfMemory); which error
// becomes which is explained with the error channels in error/result.h.
struct TranspileFailure {
  enum class Kind : uint8_t { ValueError, InternalFault, OutOfMemory };
  Kind kind;
  std::string text;
};

// Compiles, or makes the text the caller raises from the first error. `filename` is the
// display name of diagnostics; its file stem names the root component.
Result<GenerateResult, TranspileFailure> compile_or_error_text(
    std::string_view source, std::optional<std::string_view> filename, bool color);
// The same with the stem given: the binding hands down the stem in the form Python reads
// names in, which the compiler cannot make without Python's character database.
Result<GenerateResult, TranspileFailure> compile_or_error_text(
    std::string_view source, std::optional<std::string_view> filename,
    std::optional<std::string> stem, bool color);

// The error text of a generation error, which has no location.
std::string format_generation_error(std::string_view message, bool color);

}  // namespace quarn
