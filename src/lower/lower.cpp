/*
 * Lowers the parsed top-level nodes into a ModuleIR in one pass. Imports, prop declarations and
 * decorators that decorate no block go to the root's prelude, params and decorator lines. Comments
 * seen before any body node, import or prop become header items. Everything else stays in the body
 * in its order, compacted in place. Future imports are then moved to the front of the prelude. The
 * file is a module of components only when it has no separator, params or file decorators and its
 * body writes nothing.
 */
#include "lower/lower.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "text/trim.h"

namespace quarn {

namespace {

// `from __future__ import ...`: Python accepts it only before every other statement.
bool is_future_import(std::string_view line) {
  const std::string_view text = trim(line);
  if (!text.starts_with("from")) return false;
  const std::string_view module = trim_start(text.substr(4));
  // Equal sizes mean no blank followed "from", as in "fromx". The name must then be __future__
  // ending at a blank or '(': "from __future__ import annotations" passes, "from __future__x
  // import y" fails on the 'x'.
  if (module.size() == text.size() - 4 || !module.starts_with("__future__")) return false;
  const std::string_view after = module.substr(10);
  return after.empty() || after.front() == ' ' || after.front() == '\t' || after.front() == '(';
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
      // Text counts even when it is white space alone, so any non-empty text keeps the file out of
      // module mode.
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
      // A group writes output only through its children, checked recursively.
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
  ModuleIR ir;
  DefinitionBody& root = ir.root;
  // The body is gathered at the front of the list itself, so the top-level nodes are
  // never held twice.
  size_t kept = 0;
  bool leading = true;
  // Between a block's first decorator and the block, blank lines are not written.
  bool in_decorators = false;
  bool has_future_import = false;
  for (size_t i = 0; i < nodes.size(); ++i) {
    TemplateNode& node = nodes[i];
    const auto keep_in_body = [&] {
      // A node already in its place (kept == i) is not moved onto itself.
      if (kept != i) nodes[kept] = std::move(node);
      ++kept;
    };
    switch (node.kind()) {
      case NodeKind::Text:
        if (in_decorators && is_blank_text(node)) continue;
        // Any other text ends the run of decorators.
        in_decorators = false;
        keep_in_body();
        leading = false;
        break;
      case NodeKind::Comment:
        // Once leading is false, or an import or prop has been seen, every comment stays in the
        // body in order.
        if (leading && root.params.empty() && root.prelude_lines.empty()) {
          root.header_items.push_back(std::move(node.as<CommentLine>()));
        } else {
          keep_in_body();
          leading = false;
        }
        break;
      case NodeKind::Import:
        root.prelude_lines.push_back(std::move(node.as<ImportNode>().line));
        has_future_import = has_future_import || is_future_import(root.prelude_lines.back().text);
        break;
      case NodeKind::PropDeclaration:
        root.params.push_back(std::move(node));
        break;
      case NodeKind::Decorator:
        // A decorator that decorates a block stays in the body in front of it; any other one is
        // the file's own.
        if (node.as<DecoratorNode>().decorates) {
          in_decorators = true;
          keep_in_body();
        } else {
          root.decorator_lines.push_back(std::move(node.as<DecoratorNode>().line));
        }
        leading = false;
        break;
      default:
        in_decorators = false;
        keep_in_body();
        leading = false;
        break;
    }
  }

  if (has_future_import) {
    // The partition is stable, so both groups keep their written order: [import os, from
    // __future__ import annotations] becomes the reverse.
    std::stable_partition(root.prelude_lines.begin(), root.prelude_lines.end(),
                          [](const CodeLine& line) { return is_future_import(line.text); });
  }
  // The moved-from tail goes. The first `kept` entries are the body, so the list itself becomes
  // root.body without a copy.
  nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(kept), nodes.end());
  root.body = std::move(nodes);
  ir.source = source;
  // A file of only imports and component definitions has no node that writes output, so it becomes
  // a module, unless it has a separator, params or file decorators.
  ir.module_mode = !has_separator && root.params.empty() && root.decorator_lines.empty() &&
                   !any_produces_output(root.body);
  return ir;
}

}  // namespace quarn
