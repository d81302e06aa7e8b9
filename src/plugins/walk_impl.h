#pragma once

// The body of walk_nodes, included by walk.h; a template, so each visitor gets its own
// walk without a virtual call per node.

#include <utility>

#include "tree/node.h"

namespace quarn {

namespace walk_detail {

template <class Visitor>
Status walk_children(TemplateNode& node, Visitor& visitor) {
  auto walk = [&visitor](NodeList& list) { return walk_nodes(list, visitor); };
  switch (node.kind()) {
    case NodeKind::Element:
      return walk(node.as<ElementNode>().child_nodes);
    case NodeKind::ComponentCall: {
      ComponentCallNode& call = node.as<ComponentCallNode>();
      if (Status s = walk(call.child_nodes); !s) return s;
      for (auto& [name, fill] : call.slot_fills) {
        if (Status s = walk(fill); !s) return s;
      }
      return Ok{};
    }
    case NodeKind::Group:
      return walk(node.as<GroupNode>().child_nodes);
    case NodeKind::Slot:
      return walk(node.as<SlotNode>().child_nodes);
    case NodeKind::If: {
      IfNode& branch = node.as<IfNode>();
      if (Status s = walk(branch.body); !s) return s;
      for (ElifBranch& elif : branch.elifs) {
        if (Status s = walk(elif.body); !s) return s;
      }
      if (branch.else_body) return walk(*branch.else_body);
      return Ok{};
    }
    case NodeKind::For:
      return walk(node.as<ForNode>().body);
    case NodeKind::While:
      return walk(node.as<WhileNode>().body);
    case NodeKind::With:
      return walk(node.as<WithNode>().body);
    case NodeKind::PythonBlock:
      return walk(node.as<PythonBlockNode>().body);
    case NodeKind::Match:
      for (MatchCase& arm : node.as<MatchNode>().cases) {
        if (Status s = walk(arm.body); !s) return s;
      }
      return Ok{};
    case NodeKind::Try: {
      TryNode& block = node.as<TryNode>();
      if (Status s = walk(block.body); !s) return s;
      for (ExceptHandler& handler : block.handlers) {
        if (Status s = walk(handler.body); !s) return s;
      }
      if (block.else_body) {
        if (Status s = walk(*block.else_body); !s) return s;
      }
      if (block.finally_body) return walk(*block.finally_body);
      return Ok{};
    }
    case NodeKind::Text:
    case NodeKind::Interpolation:
    case NodeKind::Comment:
    case NodeKind::PythonStatement:
    case NodeKind::ComponentDefinition:
    case NodeKind::Import:
    case NodeKind::PropDeclaration:
    case NodeKind::Decorator:
      return Ok{};
  }
  return Ok{};
}

}  // namespace walk_detail

template <class Visitor>
Status walk_nodes(NodeList& nodes, Visitor& visitor) {
  // Indexed, not iterated: a hook may replace the node it is given, never the list.
  for (size_t i = 0; i < nodes.size(); ++i) {
    SkipChildren visited = visitor.visit_node(nodes[i]);
    if (!visited) return visited.take_error();
    if (!visited.value()) {
      if (Status s = walk_detail::walk_children(nodes[i], visitor); !s) return s;
    }
    if (Status s = visitor.leave_node(nodes[i]); !s) return s;
  }
  return Ok{};
}

}  // namespace quarn
