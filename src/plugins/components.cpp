#include "plugins/components.h"

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lower/lower.h"
#include "plugins/component_scope.h"
#include "plugins/component_signature.h"
#include "plugins/walk.h"
#include "text/trim.h"

namespace quarn {

namespace {

// The runtime names the module may import, in the order of its import line.
constexpr std::array<std::string_view, 3> RUNTIME_IMPORT_NAMES = {"component", "Component",
                                                                  "subcomponent"};

// The line that marks the next block as a subcomponent: exactly "@subcomponent", blanks
// around it aside; arguments or anything else make it an ordinary decorator.
bool is_subcomponent_marker(std::string_view decorator) {
  return trim(decorator) == "@subcomponent";
}

// A `def` block annotated `-> Component`; a union, a quoted or a qualified name is not.
bool returns_component(const PythonBlockNode& block) {
  if (block.is_class) return false;
  std::string_view header = block.text;
  while (!header.empty() && header.back() == ':') header.remove_suffix(1);
  const size_t arrow = header.rfind("->");
  if (arrow == std::string_view::npos) return false;
  return trim(header.substr(arrow + 2)) == "Component";
}

CodeLine component_decorator(const std::vector<std::string>& names) {
  if (names.empty()) return CodeLine{"@component", no_position_span()};
  std::string text = "@component(subcomponents=[";
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text.append(", ");
    text.append(names[i]);
  }
  text.append("])");
  return CodeLine{std::move(text), no_position_span()};
}

template <size_t N>
std::vector<std::string> names_in_map(const std::array<std::string_view, N>& names,
                                      const std::set<std::string_view>& members) {
  std::vector<std::string> used;
  for (std::string_view name : names) {
    if (members.contains(name)) used.emplace_back(name);
  }
  return used;
}

// Takes the lines of a hoisted component's own decorators (and the comments among them)
// out of the body they stood in, leaving empty groups there. The walk has passed these
// nodes already and no list changes its length during it, so the pointers still hold.
std::vector<CodeLine> take_decorator_lines(const std::vector<TemplateNode*>& nodes) {
  std::vector<CodeLine> lines;
  lines.reserve(nodes.size());
  for (TemplateNode* node : nodes) {
    Span span;
    if (node->is<DecoratorNode>()) {
      span = node->as<DecoratorNode>().line.span;
      lines.push_back(std::move(node->as<DecoratorNode>().line));
    } else {
      CommentLine& comment = node->as<CommentLine>();
      span = comment.span;
      lines.push_back(CodeLine{std::move(comment.text), comment.span});
    }
    *node = TemplateNode{GroupNode{{}, span}};
  }
  return lines;
}

// The state of one components pass; `visit_node` and `leave_node` are the walker's hooks.
class ComponentsContext {
 public:
  explicit ComponentsContext(bool module_mode) : module_mode_(module_mode) {
    if (!module_mode) used_names_.insert("component");  // the file is a component itself
    scopes_.emplace_back();
  }

  SkipChildren visit_node(TemplateNode& node) {
    if (Status entered = enter_node(node); !entered) return entered.take_error();
    return false;
  }

  Status leave_node(TemplateNode& node);

  // Ends the pass: the root's own "@component" line and the import names.
  Status finish(ModuleIR& ir);

 private:
  Status enter_node(TemplateNode& node);
  Status mark_markup();
  Status leave_block(TemplateNode& node);

  NodeList components_;
  std::vector<ComponentScope> scopes_;
  // The last "@subcomponent" line met that no block has taken and nothing has cleared.
  std::optional<CodeLine> pending_marker_;
  // The decorator nodes that the next block entered takes, and the comments after the
  // first of them; the tree builder marked the decorators that a block takes.
  std::vector<TemplateNode*> pending_decorators_;
  std::set<std::string_view> used_names_;
  // Every named slot the template refers to or fills, for the checks of bound names.
  NameFilter slot_names_;
  bool module_mode_;
};

Status ComponentsContext::mark_markup() {
  if (scopes_.empty()) return CompileError::internal("component scope");
  scopes_.back().has_markup = true;
  return Ok{};
}

Status ComponentsContext::enter_node(TemplateNode& node) {
  switch (node.kind()) {
    case NodeKind::Text:
      if (is_blank_text(node)) return Ok{};
      return mark_markup();
    case NodeKind::Slot:
      if (const std::optional<std::string>& name = node.as<SlotNode>().name) {
        slot_names_.add(*name);
      }
      return mark_markup();
    case NodeKind::Interpolation:
    case NodeKind::Element:
    case NodeKind::ComponentCall:
      return mark_markup();
    case NodeKind::Comment:
      if (!pending_decorators_.empty()) pending_decorators_.push_back(&node);
      return Ok{};
    case NodeKind::Group:
      return Ok{};
    case NodeKind::PythonBlock: {
      if (returns_component(node.as<PythonBlockNode>())) used_names_.insert("Component");
      ComponentScope scope;
      scope.marker = std::exchange(pending_marker_, std::nullopt);
      scope.decorators = std::exchange(pending_decorators_, {});
      scopes_.push_back(std::move(scope));
      return Ok{};
    }
    case NodeKind::Decorator: {
      CodeLine& line = node.as<DecoratorNode>().line;
      if (is_subcomponent_marker(line.text)) {
        pending_marker_ = line;
        // The marker travels into the component's own lines; nothing is left to write here.
        const Span span = line.span;
        node = TemplateNode{GroupNode{{}, span}};
        return Ok{};
      }
      pending_marker_.reset();
      if (node.as<DecoratorNode>().decorates) pending_decorators_.push_back(&node);
      return Ok{};
    }
    case NodeKind::If:
    case NodeKind::For:
    case NodeKind::Match:
    case NodeKind::While:
    case NodeKind::With:
    case NodeKind::Try:
    case NodeKind::PythonStatement:
    case NodeKind::MarkupAssignment:
    case NodeKind::ComponentDefinition:
    case NodeKind::Import:
    case NodeKind::PropDeclaration:
      pending_marker_.reset();
      return Ok{};
  }
  return Ok{};
}

Status ComponentsContext::leave_node(TemplateNode& node) {
  if (node.is<PythonBlockNode>()) return leave_block(node);
  return Ok{};
}

Status ComponentsContext::leave_block(TemplateNode& node) {
  if (scopes_.empty()) return CompileError::internal("definition scope");
  ComponentScope scope = std::move(scopes_.back());
  scopes_.pop_back();
  PythonBlockNode& block = node.as<PythonBlockNode>();

  if (!returns_component(block) || !scope.has_markup) {
    // Marked components inside a plain function or a class are listed by the nearest
    // enclosing component, or by the file.
    if (scopes_.empty()) return CompileError::internal("parent component scope");
    std::vector<std::string>& names = scopes_.back().subcomponent_names;
    names.insert(names.end(), std::make_move_iterator(scope.subcomponent_names.begin()),
                 std::make_move_iterator(scope.subcomponent_names.end()));
    return Ok{};
  }

  used_names_.insert("component");
  const bool marked = scope.marker.has_value();
  if (marked) used_names_.insert("subcomponent");
  // Only blocks directly under the file are hoisted in a module of components.
  const bool hoisted = marked || (module_mode_ && scopes_.size() == 1);

  // An in-place component keeps its decorator nodes in front of it in the body; a hoisted
  // one takes them along, above its own lines, in the same order.
  std::vector<CodeLine> lines;
  if (hoisted) lines = take_decorator_lines(scope.decorators);
  if (marked) lines.push_back(std::move(*scope.marker));
  lines.push_back(component_decorator(scope.subcomponent_names));

  Result<TemplateNode> built = build_component_definition(block, std::move(lines));
  if (!built) return built.take_error();
  if (!hoisted) {
    node = built.take_value();
    return Ok{};
  }
  std::string name = built.value().as<ComponentDefinition>().name;
  const Span span = block.span;
  components_.push_back(built.take_value());
  node = TemplateNode{GroupNode{{}, span}};
  if (marked) {
    if (scopes_.empty()) return CompileError::internal("parent component scope");
    scopes_.back().subcomponent_names.push_back(std::move(name));
  }
  return Ok{};
}

Status ComponentsContext::finish(ModuleIR& ir) {
  if (scopes_.empty()) return CompileError::internal("root component scope");
  ComponentScope root = std::move(scopes_.back());
  scopes_.pop_back();
  // The walk never sees the file's own decorator lines, so a "@subcomponent" among them
  // is no marker: it is written above the root's function, which then needs the name.
  for (const CodeLine& line : ir.root.decorator_lines) {
    if (is_subcomponent_marker(line.text)) used_names_.insert("subcomponent");
  }
  ir.root.decorator_lines.push_back(component_decorator(root.subcomponent_names));
  ir.runtime_imports = names_in_map(RUNTIME_IMPORT_NAMES, used_names_);
  ir.components = std::move(components_);
  ir.names.slot_names = slot_names_;
  return Ok{};
}

}  // namespace

Status apply_components_plugin(ModuleIR& ir) {
  ComponentsContext context(ir.module_mode);
  if (Status walked = walk_nodes(ir.root.body, context); !walked) return walked;
  return context.finish(ir);
}

}  // namespace quarn
