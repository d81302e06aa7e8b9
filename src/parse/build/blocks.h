#pragma once

#include "error/result.h"
#include "parse/build/tree_builder_state.h"

namespace quarn {

// Reads the statement that the current BlockStart opens, with its bodies and branches,
// and appends its node to `nodes`.
Status parse_block_statement(TreeBuilder& builder, NodeList& nodes);

}  // namespace quarn
