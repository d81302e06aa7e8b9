#pragma once

#include <cstdint>

#include "generate/output.h"
#include "tree/node.h"

namespace quarn {

// The value that markup bound to a name stands for: the markup written into a
// triple-quoted string by the writers of markup in place, marked safe. A comment that
// ends `value` is no part of it.
void write_markup_value(const NodeList& value, Output& out);

// `name = <markup>` as one statement at `indent`: the value, and the line's comment after it.
void emit_markup_assignment_statement(const MarkupAssignmentNode& assignment, Output& out,
                                      uint64_t indent);

}  // namespace quarn
