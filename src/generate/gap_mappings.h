#pragma once

#include <cstdint>
#include <vector>

#include "generate/code_ranges.h"
#include "generate/output.h"
#include "tree/node.h"

namespace quarn {

// The parts of an attribute list that gap records must leave out: the braced values,
// with the '=' before an expression value and the braces of a slot marker.
std::vector<CodeRange> child_code_ranges(const std::vector<Attribute>& attributes);

// Gap records for the static text of an element's tags: the opening tag around its
// dynamic attributes, and the closing tag as a whole.
void gap_mappings(const ElementNode& element, Output& out);

// Gap records for what follows `offset` in `tag` up to the tag's end, around those of
// `ranges` that lie within it; the first record is named "<x".
void tail_gap_mappings(const Span& tag, uint64_t offset, std::vector<CodeRange> ranges,
                       Output& out);

// The static rest of a component call's opening tag, after its expression.
void call_gap_mappings(const ComponentCallNode& call, Output& out);

// The last byte of a slot block's opening tag; nothing for a placeholder.
void slot_block_gap_mappings(const SlotNode& slot, Output& out);

}  // namespace quarn
