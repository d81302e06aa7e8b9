#pragma once

#include <cstdint>

#include "generate/output.h"
#include "tree/node.h"

namespace quarn {

// `name = <markup>` as one statement at `indent`: the markup written into a triple-quoted
// string by the writers of markup in place, marked safe, and the line's comment after it.
void emit_markup_assignment_statement(const MarkupAssignmentNode& assignment, Output& out,
                                      uint64_t indent);

}  // namespace quarn
