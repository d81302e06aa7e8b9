#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "lower/module_ir.h"
#include "tree/node.h"

namespace quarn {

// A range of the template source, start inclusive, end exclusive: byte offsets while
// collected, UTF-16 offsets once converted.
using CodeRange = std::pair<uint64_t, uint64_t>;

// Whether a span points into the source: invented nodes carry the no-position span.
inline bool has_position(const Span& span) {
  return span.start.offset != no_position_span().start.offset &&
         span.stop.offset != no_position_span().stop.offset;
}

// The offsets of the opening and of the closing brace of every `{...}` part of an
// interpolated attribute value (a part left open "closes" at the end of the value);
// none for an attribute without a position.
std::vector<CodeRange> interpolated_part_braces(const InterpolatedAttribute& attribute);

// The source ranges of the Python code that stands in markup (interpolations, component
// and slot tags and dynamic attributes), in source order of the tree: those of every
// hoisted component's params and body, then the root's.
std::vector<CodeRange> code_ranges_of_bodies(const ModuleIR& ir);

// For every byte of `source` that starts a character, that character's UTF-16 offset
// (0 at the other bytes); the last entry is the UTF-16 length of the whole source.
std::vector<uint64_t> utf16_offsets(std::string_view source);

// Byte ranges as UTF-16 ranges; a range that lies outside the source (only an invented
// span could give one) is dropped.
std::vector<CodeRange> map_ranges_to_utf16(const std::vector<CodeRange>& ranges,
                                           const std::vector<uint64_t>& offsets);

}  // namespace quarn
