#pragma once

#include <optional>
#include <string_view>

#include "driver/compile.h"

namespace quarn {

// No template can break an invariant of the compiler, so nothing would reach the
// module's internal error for its test to see. A module configured with QUARN_FAULT_HOOK,
// built for that test alone, fails one source, a NUL, "fault hook" and a NUL, as an
// internal fault; any other module never fails here (the error channels are explained
// in error/result.h).
inline std::optional<TranspileFailure> fault_hook([[maybe_unused]] std::string_view source) {
#ifdef QUARN_FAULT_HOOK
  using std::string_view_literals::operator""sv;
  if (source == "\0fault hook\0"sv) {
    return TranspileFailure{TranspileFailure::Kind::InternalFault,
                            "an invariant broken on purpose by the fault hook"};
  }
#endif
  return std::nullopt;
}

}  // namespace quarn
