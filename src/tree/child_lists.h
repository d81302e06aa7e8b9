#pragma once

#include <type_traits>

#include "tree/node.h"

namespace quarn {

// Calls `visit(list, repeats)` for every child list of `node`, in source order, until a
// call returns false; returns whether every call returned true. `repeats` says the list
// may run more than once each time the node runs (a loop body, or the body of a function
// defined in place). A component definition's own lists are not visited: its body is a
// function of its own, and callers that need it look at it themselves. `Node` is
// `TemplateNode` or `const TemplateNode`, so the walks that rewrite the tree and the
// generator's read-only scans share one table of child lists.
template <class Node, class Visit>
bool for_each_child_list(Node& node, Visit&& visit) {
  static_assert(std::is_same_v<std::remove_const_t<Node>, TemplateNode>);
  switch (node.kind()) {
    case NodeKind::Element:
    {
      auto& element = node.template as<ElementNode>();
      return !element.parts || visit(element.parts->child_nodes, false);
    }
    case NodeKind::ComponentCall: {
      auto& call = node.template as<ComponentCallNode>();
      // A call that holds no parts has only empty lists.
      if (!call.parts) return true;
      if (!visit(call.parts->child_nodes, false)) return false;
      for (auto& entry : call.parts->slot_fills) {
        if (!visit(entry.second, false)) return false;
      }
      return true;
    }
    case NodeKind::Group:
      return visit(node.template as<GroupNode>().child_nodes, false);
    case NodeKind::Slot:
      return visit(node.template as<SlotNode>().child_nodes, false);
    case NodeKind::If: {
      auto& branch = node.template as<IfNode>();
      if (!visit(branch.body, false)) return false;
      for (auto& elif : branch.elifs) {
        if (!visit(elif.body, false)) return false;
      }
      return !branch.else_body || visit(*branch.else_body, false);
    }
    case NodeKind::For:
      return visit(node.template as<ForNode>().body, true);
    case NodeKind::While:
      return visit(node.template as<WhileNode>().body, true);
    case NodeKind::With:
      return visit(node.template as<WithNode>().body, false);
    case NodeKind::PythonBlock: {
      auto& block = node.template as<PythonBlockNode>();
      return visit(block.body, !block.is_class);
    }
    case NodeKind::Match:
      for (auto& arm : node.template as<MatchNode>().cases) {
        if (!visit(arm.body, false)) return false;
      }
      return true;
    case NodeKind::Try: {
      auto& block = node.template as<TryNode>();
      if (!visit(block.body, false)) return false;
      for (auto& handler : block.handlers) {
        if (!visit(handler.body, false)) return false;
      }
      if (block.else_body && !visit(*block.else_body, false)) return false;
      return !block.finally_body || visit(*block.finally_body, false);
    }
    case NodeKind::MarkupAssignment:
      return visit(node.template as<MarkupAssignmentNode>().value, false);
    case NodeKind::PropDeclaration: {
      auto& prop = node.template as<PropDeclaration>();
      return !prop.markup_default || visit(*prop.markup_default, false);
    }
    case NodeKind::Text:
    case NodeKind::Interpolation:
    case NodeKind::Comment:
    case NodeKind::PythonStatement:
    case NodeKind::ComponentDefinition:
    case NodeKind::Import:
    case NodeKind::Decorator:
      return true;
  }
  return true;
}

}  // namespace quarn
