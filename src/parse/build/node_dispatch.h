#pragma once

#include "error/result.h"
#include "parse/build/tree_builder_state.h"
#include "tree/node.h"

namespace quarn {

// Reads the node that starts at the current token, consuming every token that belongs
// to it, and appends it to `nodes`. Some tokens give no node; at Eof nothing is consumed.
// Nodes are appended rather than returned so that no node-sized value sits in the
// frames of the recursion, which nesting deepens.
Status parse_node(TreeBuilder& builder, NodeList& nodes);
Result<NodeList> build_nodes(TreeBuilder& builder);
// Whether the current line ending becomes a line-feed text: only after markup.
bool keep_newline(const TreeBuilder& builder);

}  // namespace quarn
