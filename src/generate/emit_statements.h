#pragma once

#include <cstdint>

#include "generate/output.h"
#include "tree/definition.h"

namespace quarn {

// Where the generator recurses. A node list is written here, a node at a time, by the
// writer of its kind: compound statements (statements.h), component calls and slots
// (component_call.h), function definitions (function_def.h), markup runs (markup_run.h)
// and markup assignments (markup_assignment.h). Those writers write the nodes they hold
// (a body, a call's content, an element's children) by calling back here, and include
// nothing of one another.

// Writes nodes as Python statements at one indentation level. The content of a call or
// a slot block sets `between_tags`: its two ends stand beside the tags around it.
void emit_statements(const NodeList& nodes, Output& out, uint64_t indent,
                     bool between_tags = false);
// A compound statement's body; `pass` when it would write no statement.
void emit_block(const NodeList& nodes, Output& out, uint64_t indent, bool between_tags = false);

}  // namespace quarn
