#pragma once

#include "error/result.h"
#include "tree/definition.h"

namespace quarn {

// What a visitor's `visit_node` returns on success: true keeps the walk out of the
// node's children.
using SkipChildren = Result<bool>;

// Visits every node of `nodes` in pre-order: `visit_node` before a node's children,
// `leave_node`, where the visitor has one, after them. The first error ends the walk.
// The walk never enters a component definition: each definition's body is processed on
// its own.
template <class Visitor>
Status walk_nodes(NodeList& nodes, Visitor& visitor);

}  // namespace quarn

#include "plugins/walk_impl.h"
