#pragma once

#include "tree/node.h"

namespace quarn {

// Calls `visit(list, repeats)` for every child list of `node`, in source order; `repeats`
// says the list may run more than once each time the node runs (a loop body, or the body
// of a function defined in place). A component definition's own lists are not visited:
// its body is a function of its own, and callers that need it look at it themselves.
template <class Visit>
void for_each_child_list(const TemplateNode& node, Visit&& visit) {
  switch (node.kind()) {
    case NodeKind::Element:
      visit(node.as<ElementNode>().child_nodes, false);
      return;
    case NodeKind::ComponentCall: {
      const ComponentCallNode& call = node.as<ComponentCallNode>();
      visit(call.child_nodes, false);
      for (const auto& [name, fill] : call.slot_fills) visit(fill, false);
      return;
    }
    case NodeKind::Group:
      visit(node.as<GroupNode>().child_nodes, false);
      return;
    case NodeKind::Slot:
      visit(node.as<SlotNode>().child_nodes, false);
      return;
    case NodeKind::If: {
      const IfNode& branch = node.as<IfNode>();
      visit(branch.body, false);
      for (const ElifBranch& elif : branch.elifs) visit(elif.body, false);
      if (branch.else_body) visit(*branch.else_body, false);
      return;
    }
    case NodeKind::For:
      visit(node.as<ForNode>().body, true);
      return;
    case NodeKind::While:
      visit(node.as<WhileNode>().body, true);
      return;
    case NodeKind::With:
      visit(node.as<WithNode>().body, false);
      return;
    case NodeKind::PythonBlock: {
      const PythonBlockNode& block = node.as<PythonBlockNode>();
      visit(block.body, !block.is_class);
      return;
    }
    case NodeKind::Match:
      for (const MatchCase& arm : node.as<MatchNode>().cases) visit(arm.body, false);
      return;
    case NodeKind::Try: {
      const TryNode& block = node.as<TryNode>();
      visit(block.body, false);
      for (const ExceptHandler& handler : block.handlers) visit(handler.body, false);
      if (block.else_body) visit(*block.else_body, false);
      if (block.finally_body) visit(*block.finally_body, false);
      return;
    }
    case NodeKind::Text:
    case NodeKind::Interpolation:
    case NodeKind::Comment:
    case NodeKind::PythonStatement:
    case NodeKind::ComponentDefinition:
    case NodeKind::Import:
    case NodeKind::PropDeclaration:
    case NodeKind::Decorator:
      return;
  }
}

}  // namespace quarn
