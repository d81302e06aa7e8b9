#include "plugins/async_detection.h"

#include <string_view>

#include "tree/node.h"

namespace quarn {

namespace {

// A plain substring test: the word followed by one blank.
bool contains_await(std::string_view text) { return text.find("await ") != std::string_view::npos; }

// Whether the node awaits or iterates asynchronously. Only the headers and expressions
// listed here are looked at: `elif`, `while` and `match` headers, attribute values and
// call arguments are not.
bool detect_await(const TemplateNode& node) {
  switch (node.kind()) {
    case NodeKind::Interpolation:
      return contains_await(node.as<InterpolationNode>().expression);
    case NodeKind::If:
      return contains_await(node.as<IfNode>().condition);
    case NodeKind::PythonStatement:
      return contains_await(node.as<PythonStatementNode>().line.text);
    case NodeKind::For: {
      const ForNode& loop = node.as<ForNode>();
      return loop.is_async || contains_await(loop.iterable);
    }
    case NodeKind::With: {
      const WithNode& block = node.as<WithNode>();
      return block.is_async || contains_await(block.items);
    }
    default:
      return false;
  }
}

}  // namespace

SkipChildren AsyncPlugin::visit_node(TemplateNode& node) {
  if (!found_ && detect_await(node)) found_ = true;
  return false;
}

}  // namespace quarn
