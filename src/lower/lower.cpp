#include "lower/lower.h"

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "text/trim.h"

namespace quarn {

namespace {

bool is_block(const TemplateNode& node) {
  return node.is<PythonBlockNode>() || node.is<ComponentDefinition>();
}

// What may stand between a decorator and its block.
bool is_decorator_run_member(const TemplateNode& node) {
  return is_blank_text(node) || node.is<CommentLine>() || node.is<DecoratorNode>();
}

// Marks each decorator that belongs to a following block (past blank texts, comments
// and further decorators), and the blank texts between it and that block. Every
// decorator of one run has the same answer, so one backward pass finds them and one
// forward pass marks the blank texts after the first attached decorator of a run; a
// long run of decorators costs its length, not its square.
void attach_decorators(const NodeList& nodes, std::vector<bool>& attached,
                       std::vector<bool>& dropped) {
  bool block_follows = false;
  for (size_t i = nodes.size(); i-- > 0;) {
    if (is_block(nodes[i])) {
      block_follows = true;
    } else if (!is_decorator_run_member(nodes[i])) {
      block_follows = false;
    } else if (nodes[i].is<DecoratorNode>()) {
      attached[i] = block_follows;
    }
  }
  bool after_attached = false;
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (attached[i]) {
      after_attached = true;
    } else if (!is_decorator_run_member(nodes[i])) {
      after_attached = false;
    } else if (after_attached && is_blank_text(nodes[i])) {
      dropped[i] = true;
    }
  }
}

bool any_produces_output(const NodeList& nodes) {
  for (const TemplateNode& node : nodes) {
    if (produces_output(node)) return true;
  }
  return false;
}

}  // namespace

bool is_blank_text(const TemplateNode& node) {
  // Trimming the start alone tells: what is left starts with a character that is no
  // white space.
  return node.is<TextNode>() && trim_start(node.as<TextNode>().text).empty();
}

bool produces_output(const TemplateNode& node) {
  switch (node.kind()) {
    case NodeKind::Text:
      return !node.as<TextNode>().text.empty();
    case NodeKind::Interpolation:
    case NodeKind::Element:
    case NodeKind::ComponentCall:
    case NodeKind::Slot:
    case NodeKind::If:
    case NodeKind::For:
    case NodeKind::Match:
    case NodeKind::While:
    case NodeKind::With:
    case NodeKind::Try:
      return true;
    case NodeKind::Group:
      return any_produces_output(node.as<GroupNode>().child_nodes);
    case NodeKind::Comment:
    case NodeKind::PythonStatement:
    case NodeKind::MarkupAssignment:
    case NodeKind::PythonBlock:
    case NodeKind::ComponentDefinition:
    case NodeKind::Import:
    case NodeKind::PropDeclaration:
    case NodeKind::Decorator:
      return false;
  }
  return false;
}

ModuleIR lower_module(NodeList nodes, std::string_view source, bool has_separator) {
  std::vector<bool> attached(nodes.size(), false);
  std::vector<bool> dropped(nodes.size(), false);
  attach_decorators(nodes, attached, dropped);

  ModuleIR ir;
  DefinitionBody& root = ir.root;
  // The body is gathered at the front of the list itself, so the top-level nodes are
  // never held twice.
  size_t kept = 0;
  bool leading = true;
  for (size_t i = 0; i < nodes.size(); ++i) {
    TemplateNode& node = nodes[i];
    const auto keep_in_body = [&] {
      if (kept != i) nodes[kept] = std::move(node);
      ++kept;
    };
    switch (node.kind()) {
      case NodeKind::Text:
        if (dropped[i]) continue;
        keep_in_body();
        leading = false;
        break;
      case NodeKind::Comment:
        if (leading && root.params.empty() && root.prelude_lines.empty()) {
          root.header_items.push_back(std::move(node.as<CommentLine>()));
        } else {
          keep_in_body();
          leading = false;
        }
        break;
      case NodeKind::Import:
        root.prelude_lines.push_back(std::move(node.as<ImportNode>().line));
        break;
      case NodeKind::PropDeclaration:
        root.params.push_back(std::move(node));
        break;
      case NodeKind::Decorator:
        if (attached[i]) {
          keep_in_body();
        } else {
          root.decorator_lines.push_back(std::move(node.as<DecoratorNode>().line));
        }
        leading = false;
        break;
      default:
        keep_in_body();
        leading = false;
        break;
    }
  }

  nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(kept), nodes.end());
  root.body = std::move(nodes);
  ir.source = source;
  ir.module_mode = !has_separator && root.params.empty() && root.decorator_lines.empty() &&
                   !any_produces_output(root.body);
  return ir;
}

}  // namespace quarn
