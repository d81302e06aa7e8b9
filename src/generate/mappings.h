#pragma once

#include <cstdint>

#include "generate/output.h"
#include "tree/position.h"

namespace quarn {

// Records that the generated text from `generated_start` to `generated_end` came from
// the source bytes `source_start` to `source_end`; nothing for an invented piece.
void append_mapping(Output& out, uint64_t source_start, uint64_t source_end,
                    uint64_t generated_start, uint64_t generated_end);

// The same for a whole span.
void append_mapping(Output& out, const Span& span, uint64_t generated_start,
                    uint64_t generated_end);

}  // namespace quarn
