/*
 * Records source mappings in the `Output`. Nothing is recorded when no source map is requested or
 * when the source start is the no-position offset. The span form passes the span's start and stop
 * offsets.
 */
#include "generate/mappings.h"

#include "tree/position.h"

namespace quarn {

void append_mapping(Output& out, uint64_t source_start, uint64_t source_end,
                    uint64_t generated_start, uint64_t generated_end) {
  if (!out.source_map || source_start == no_position_span().start.offset) return;
  Mapping mapping;
  mapping.source_start = source_start;
  mapping.source_end = source_end;
  mapping.generated_start = generated_start;
  mapping.generated_end = generated_end;
  out.mappings.push_back(std::move(mapping));
}

void append_mapping(Output& out, const Span& span, uint64_t generated_start,
                    uint64_t generated_end) {
  append_mapping(out, span.start.offset, span.stop.offset, generated_start, generated_end);
}

}  // namespace quarn
