#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "error/result.h"
#include "generate/generate_result.h"

namespace quarn {

// Runs the passes of one compilation in their fixed order; the first error ends it.
Result<GenerateResult> compile_source(std::string_view source,
                                      std::optional<std::string_view> filename);

// Why a transpile call failed, and the text to raise.
struct TranspileFailure {
  enum class Kind : uint8_t { ValueError, InternalFault };
  Kind kind;
  std::string text;
};

Result<GenerateResult, TranspileFailure> transpile_or_raise(
    std::string_view source, std::optional<std::string_view> filename, bool color);

// The error text of a generation error, which has no location.
std::string format_generation_error(std::string_view message, bool color);

}  // namespace quarn
