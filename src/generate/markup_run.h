#pragma once

#include <cstddef>
#include <cstdint>

#include "generate/output.h"
#include "tree/node.h"

namespace quarn {

// Writes the markup run that starts at `nodes[start]` as one `yield` of a triple-quoted
// string; returns the index to continue at (past a trailing comment it consumed). The
// caller has found that node to be inline markup and whether it needs an f-string.
// `between_tags`: the nodes are the content of a call or a slot block, whose first and
// last nodes stand beside its tags.
size_t emit_markup_run(const NodeList& nodes, size_t start, bool first_needs_fstring, Output& out,
                       uint64_t indent, bool between_tags);

// An element that is not inline: its opening tag, its children as statements, its
// closing tag.
void emit_element_form(const ElementNode& element, Output& out, uint64_t indent);

}  // namespace quarn
