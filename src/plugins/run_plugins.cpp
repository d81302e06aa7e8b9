#include "plugins/run_plugins.h"

#include <optional>
#include <utility>
#include <vector>

#include "plugins/async_detection.h"
#include "plugins/prop_default.h"
#include "plugins/rename_reserved_keywords.h"
#include "plugins/return_yield_check.h"
#include "plugins/scope_bindings.h"
#include "plugins/slot_fill.h"
#include "plugins/slot_props.h"
#include "plugins/spread_prop.h"
#include "tree/node.h"

namespace quarn {

namespace {

// The one walk that every body gets before the plugins that need walks of their own.
// It runs the whole chain on every component definition left in place inside the body,
// so each is finished before anything happens to the body around it; checks a
// component's statements for `return` with a value and `yield`; notes what a
// component's scope binds; renames reserved keywords and looks for `await`; and notes
// which of the nodes that some later plugins act on alone the body holds. These steps
// commute: the check reads only statements, which renaming leaves alone, the bindings
// are read before renaming and never name `class`, renaming and the search for `await`
// look at one node at a time and never fail, and a renamed `class_` never makes or
// breaks an `await `. A failed check is reported once the walk is done, as a
// definition's own error comes first.
class FirstWalk {
 public:
  FirstWalk(bool is_component, const TemplateNames& names)
      : checks_statements_(is_component), names_(names), bindings_(names) {}

  bool has_call_or_slot_marker = false;
  bool refers_to_slots = false;  // a slot block or `{...}`
  bool has_spread = false;
  bool declares_props = false;  // a prop declaration past the params
  bool in_body = false;

  SkipChildren visit_node(TemplateNode& node) {
    if (checks_statements_ && python_blocks_open_ == 0 && !check_failure_) {
      if (SkipChildren checked = check_return_yield(node); !checked) {
        check_failure_ = checked.take_error();
      }
    }
    if (checks_statements_ && in_body && python_blocks_open_ == 0) {
      if (Status noted = bindings_.visit_node(node); !noted) {
        return noted.take_error();
      }
    }
    if (node.kind() == NodeKind::PythonBlock) ++python_blocks_open_;
    if (SkipChildren renamed = rename_.visit_node(node); !renamed) return renamed;
    if (SkipChildren searched = async_.visit_node(node); !searched) return searched;
    switch (node.kind()) {
      case NodeKind::ComponentDefinition: {
        DefinitionBody& body = node.as<ComponentDefinition>().definition_body;
        if (Status done = run_plugins(body, BodyKind::Component, names_); !done) {
          return done.take_error();
        }
        break;
      }
      case NodeKind::ComponentCall:
        has_call_or_slot_marker = true;
        note_attributes(node.as<ComponentCallNode>().held_parts().attribute_list);
        break;
      case NodeKind::Element:
        note_attributes(node.as<ElementNode>().held_parts().attribute_list);
        break;
      case NodeKind::Slot:
        refers_to_slots = true;
        break;
      case NodeKind::Interpolation:
        refers_to_slots = refers_to_slots || node.as<InterpolationNode>().expression == "...";
        break;
      case NodeKind::PropDeclaration:
        declares_props = declares_props || in_body;
        break;
      default:
        break;
    }
    return false;
  }

  Status leave_node(TemplateNode& node) {
    if (node.kind() == NodeKind::PythonBlock) --python_blocks_open_;
    return Ok{};
  }

  // The check's first failure, or what the walk found about the body.
  Status finish(DefinitionBody& body) {
    if (check_failure_) return std::move(*check_failure_);
    async_.finish(body);
    return Ok{};
  }

  // Once the slot parameters are known, the bindings that replace what a component's
  // code relies on.
  Status check_bindings(const DefinitionBody& body, const ScopeBindings::SlotRefs& slots) const {
    if (!checks_statements_) return Ok{};
    return bindings_.check(body, slots);
  }

 private:
  void note_attributes(const std::vector<Attribute>& attributes) {
    for (const Attribute& attribute : attributes) {
      has_call_or_slot_marker =
          has_call_or_slot_marker || attribute.kind() == AttributeKind::SlotMarker;
      has_spread = has_spread || attribute.kind() == AttributeKind::Spread;
    }
  }

  bool checks_statements_;
  const TemplateNames& names_;
  // Statements inside nested `def` and `class` blocks belong to those.
  size_t python_blocks_open_ = 0;
  ScopeBindings bindings_;
  std::optional<CompileError> check_failure_;
  RenameReservedKeywordsPlugin rename_;
  AsyncPlugin async_;
};

}  // namespace

Status run_plugins(DefinitionBody& body, BodyKind kind, const TemplateNames& names) {
  const bool is_component = kind == BodyKind::Component;
  FirstWalk first(is_component, names);
  if (Status done = walk_nodes(body.params, first); !done) return done;
  first.in_body = true;
  if (Status done = walk_nodes(body.body, first); !done) return done;
  if (Status done = first.finish(body); !done) return done;

  // Later plugins rely on what earlier ones left behind, so the order is fixed; each
  // starts from empty state. A plugin is left out, or spared the body, where the first
  // walk found none of the nodes it acts on: no plugin before it brings such nodes in.
  // Slot fills only move nodes and mark them, which the first walk's steps never read.
  if (first.has_call_or_slot_marker) {
    if (Status done = SlotFillPlugin().run(body); !done) return done;
  }
  SlotPropsPlugin slot_props(first.refers_to_slots);
  if (Status done = slot_props.run(body); !done) return done;
  if (Status done = first.check_bindings(body, slot_props.slot_refs()); !done) return done;
  if (Status done = PropDefaultPlugin(first.declares_props).run(body); !done) return done;
  if (first.has_spread) {
    if (Status done = SpreadPropPlugin().run(body); !done) return done;
  }
  return Ok{};
}

}  // namespace quarn
