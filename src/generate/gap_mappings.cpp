/*
 * Records gap mappings, marked is_gap and given only source offsets, for the static text of
 * template tags. Each entry point gathers the ranges of embedded code in a tag, such as braced
 * attribute values and interpolation braces. It then walks the tag and records each stretch
 * between those ranges as a gap. Every entry point returns without a record when source maps are
 * off or the tag has no position.
 */
#include "generate/gap_mappings.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "tree/tag_marks.h"

namespace quarn {

namespace {

void append_gap(Output& out, uint64_t start, uint64_t end, std::optional<std::string> name) {
  Mapping gap;
  gap.name = std::move(name);
  gap.source_start = start;
  gap.source_end = end;
  gap.is_gap = true;
  out.mappings.push_back(std::move(gap));
}

// Gap records from `cursor` to `stop` around the ranges that start within the tag; only
// the first record carries `first_name`.
void walk_gaps(uint64_t cursor, uint64_t stop, std::vector<CodeRange>& ranges,
               std::optional<std::string> first_name, Output& out) {
  std::sort(ranges.begin(), ranges.end());
  const auto gap = [&](uint64_t start, uint64_t end) {
    append_gap(out, start, end, std::exchange(first_name, std::nullopt));
  };
  // Ranges are sorted by start, so one past stop ends the walk, and max keeps an overlapped range
  // from moving the cursor back. With cursor 10, stop 30 and ranges (14,18) and (22,25), the gaps
  // are 10 to 14, 18 to 22 and 25 to 30.
  for (const auto& [start, end] : ranges) {
    if (start > stop) break;
    if (start > cursor) gap(cursor, start);
    cursor = std::max(cursor, end);
  }
  if (cursor < stop) gap(cursor, stop);
}

}  // namespace

std::vector<CodeRange> child_code_ranges(const std::vector<Attribute>& attributes) {
  std::vector<CodeRange> ranges;
  for (const Attribute& attribute : attributes) {
    const Span* value_span = nullptr;
    // Each range widens the value span by `before` bytes in front and `after` bytes behind, by
    // default one byte after it. A slot marker span of 20 to 25 gives 19 to 26.
    uint64_t before = 0;
    uint64_t after = 1;
    switch (attribute.kind()) {
      case AttributeKind::Expression:
        // Its span already ends after the closing brace; the '=' goes with the value.
        value_span = &attribute.as<ExpressionAttribute>().value_span;
        before = 1;
        after = 0;
        break;
      case AttributeKind::Shorthand:
        value_span = &attribute.as<ShorthandAttribute>().value_span;
        break;
      case AttributeKind::Spread:
        value_span = &attribute.as<SpreadAttribute>().value_span;
        break;
      case AttributeKind::SlotMarker:
        if (const auto& span = attribute.as<SlotMarkerAttribute>().value_span) value_span = &*span;
        before = 1;
        break;
      default:
        break;
    }
    if (value_span == nullptr || !has_position(*value_span)) continue;
    const uint64_t start = value_span->start.offset;
    // The start clamps at zero, so a span at offset 0 cannot wrap below it.
    ranges.emplace_back(start > before ? start - before : 0, value_span->stop.offset + after);
  }
  return ranges;
}

void gap_mappings(const ElementNode& element, Output& out) {
  if (!out.source_map || !has_position(element.open_span)) return;
  const ElementParts& parts = element.held_parts();
  std::vector<CodeRange> ranges = child_code_ranges(parts.attribute_list);
  for (const Attribute& attribute : parts.attribute_list) {
    if (attribute.kind() != AttributeKind::Interpolated) continue;
    for (const auto& [open, close] :
         interpolated_part_braces(attribute.as<InterpolatedAttribute>())) {
      // close + 1 keeps the closing brace itself inside the range.
      ranges.emplace_back(open, close + 1);
    }
  }
  walk_gaps(element.open_span.start.offset, element.open_span.stop.offset, ranges, std::nullopt,
            out);
  if (parts.close_span && has_position(*parts.close_span)) {
    append_gap(out, parts.close_span->start.offset, parts.close_span->stop.offset,
               std::nullopt);
  }
}

void tail_gap_mappings(const Span& tag, uint64_t offset, std::vector<CodeRange> ranges,
                       Output& out) {
  const uint64_t lo = offset + 1;
  const uint64_t hi = tag.stop.offset;
  if (hi <= lo) return;
  // Ranges not lying wholly between lo and hi are dropped before the walk.
  std::erase_if(ranges, [&](const CodeRange& range) {
    return range.first < lo || range.second > hi;
  });
  walk_gaps(lo, hi, ranges, "<x", out);
}

void call_gap_mappings(const ComponentCallNode& call, Output& out) {
  if (!out.source_map || !has_position(call.open_span)) return;
  tail_gap_mappings(call.open_span, call.expression_stop(),
                    child_code_ranges(call.held_parts().attribute_list), out);
}

void slot_block_gap_mappings(const SlotNode& slot, Output& out) {
  if (!out.source_map || !slot.close_span || !has_position(slot.span)) return;
  // This check keeps the subtraction from wrapping when the span ends before kDynamicTagEnd's
  // length. A placeholder, which has no close_span, already returned above.
  if (slot.span.stop.offset < kDynamicTagEnd.size()) return;
  tail_gap_mappings(slot.span, slot.span.stop.offset - kDynamicTagEnd.size(), {}, out);
}

}  // namespace quarn
