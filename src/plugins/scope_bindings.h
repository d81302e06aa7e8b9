#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "error/result.h"
#include "parse/lines/bound_names.h"
#include "treesitter/tree_sitter_handles.h"
#include "tree/bound_names.h"
#include "tree/definition.h"
#include "tree/node.h"

namespace quarn {

// The generated code of a component relies on names of the component's own scope: the
// slot parameters that hold what the caller passed, and the runtime functions it calls.
// A name the template binds there (a prop, an assignment's, augmented or annotated
// target, a `for`, `with … as` or `except … as` target, a `:=`, an import, a `def` or
// `class` name, a `match` capture, a `del`) replaces what that code finds. This notes,
// on the plugin chain's first walk, the bindings of the names any component may rely
// on; once the slot parameters are known it reports the first binding of one that this
// component relies on, reading what the component's code calls only when some binding
// may matter.
//
// A statement line's names come from the parse that recognised it; any other code is
// read with the grammar only where it mentions such a name, and code inside a nested
// `def` or `class`, a comprehension or a lambda is a scope of its own.
class ScopeBindings {
 public:
  explicit ScopeBindings(const TemplateNames& names);

  // A node of the component's own scope, not one inside a nested `def` or `class`.
  Status visit_node(const TemplateNode& node) {
    if (binds_nothing(node)) return Ok{};
    return read_node(node);
  }

  // The slots the component refers to, by name; the empty name stands for the default
  // slot, whose parameter is `content`.
  using SlotRefs = std::map<std::string, Span, std::less<>>;

  // The first binding of a parameter of one of `slots` or of a runtime function the
  // code of `body` calls: a prop, then the body's bindings in walk order.
  Status check(const DefinitionBody& body, const SlotRefs& slots) const;

 private:
  struct Binding {
    std::string name;
    Span span;
    bool annotation_only;
  };

  // Markup and conditions whose code holds no `:=`, the commonest nodes, are settled here.
  bool binds_nothing(const TemplateNode& node) const {
    switch (node.kind()) {
      case NodeKind::Text:
      case NodeKind::Comment:
      case NodeKind::Group:
      case NodeKind::Slot:
        return true;
      case NodeKind::Interpolation:
        return !names_.mentions_walrus ||
               !holds_walrus(node.as<InterpolationNode>().expression);
      case NodeKind::Element:
      case NodeKind::Decorator:
      case NodeKind::If:
      case NodeKind::While:
        return !names_.mentions_walrus;
      case NodeKind::ComponentCall:
        return !names_.mentions_walrus ||
               (!node.as<ComponentCallNode>().parts &&
                !holds_walrus(node.as<ComponentCallNode>().expression));
      default:
        return false;
    }
  }
  static bool holds_walrus(std::string_view code) {
    return code.find(":=") != std::string_view::npos;
  }
  Status read_node(const TemplateNode& node);

  bool mentions_one(std::string_view code) const;
  void keep(std::string_view code, const Position& start, const BoundName& name);
  // Reads `code`, which stands after `skip` on the line of `from`, where it mentions a
  // name some component may rely on.
  Status read(std::string_view code, const Position& from, std::string_view skip,
              BindingSite site);
  Status read_statement(const CodeLine& line);
  // The same for code that binds only through `:=`.
  Status read_expression(std::string_view code, const Position& from, std::string_view skip,
                         BindingSite site);
  Status read_value_parts(std::string_view value, const Position& start);
  Status read_attributes(const std::vector<Attribute>& attributes);

  const TemplateNames& names_;
  // The names some component may rely on: the runtime functions, `content` and the
  // template's slot names.
  NameFilter relied_on_;
  std::vector<Binding> bindings_;
  ParserHandle parser_;  // made when a piece of code first needs a parse
};

}  // namespace quarn
