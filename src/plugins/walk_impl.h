#pragma once

// The body of walk_nodes, included by walk.h; a template, so each visitor gets its own
// walk without a virtual call per node.

#include "tree/child_lists.h"

namespace quarn {

template <class Visitor>
Status walk_nodes(NodeList& nodes, Visitor& visitor) {
  // Indexed, not iterated: a hook may replace the node it is given, never the list.
  for (size_t i = 0; i < nodes.size(); ++i) {
    SkipChildren visited = visitor.visit_node(nodes[i]);
    if (!visited) return visited.take_error();
    if (!visited.value()) {
      Status children = Ok{};
      for_each_child_list(nodes[i], [&](NodeList& list, bool) {
        children = walk_nodes(list, visitor);
        return children.ok();
      });
      if (!children) return children;
    }
    if constexpr (requires { visitor.leave_node(nodes[i]); }) {
      if (Status s = visitor.leave_node(nodes[i]); !s) return s;
    }
  }
  return Ok{};
}

}  // namespace quarn
