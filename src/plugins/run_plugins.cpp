#include "plugins/run_plugins.h"

#include "plugins/async_detection.h"
#include "plugins/prop_default.h"
#include "plugins/rename_reserved_keywords.h"
#include "plugins/return_yield_check.h"
#include "plugins/slot_fill.h"
#include "plugins/slot_props.h"
#include "plugins/spread_prop.h"
#include "tree/node.h"

namespace quarn {

namespace {

// The first walk over a body: runs the whole chain on every component definition left
// in place inside it, so each is finished before anything happens to the body around
// it, and notes which of the nodes that some plugins act on alone the body holds.
struct FirstWalk {
  bool has_call_or_slot_marker = false;
  bool refers_to_slots = false;  // a slot block or `{...}`
  bool has_spread = false;
  bool declares_props = false;  // a prop declaration past the params
  bool in_body = false;

  SkipChildren visit_node(TemplateNode& node) {
    switch (node.kind()) {
      case NodeKind::ComponentDefinition:
        if (Status done = run_plugins(node.as<ComponentDefinition>().definition_body, true);
            !done) {
          return done.take_error();
        }
        break;
      case NodeKind::ComponentCall:
        has_call_or_slot_marker = true;
        note_attributes(node.as<ComponentCallNode>().attribute_list);
        break;
      case NodeKind::Element:
        note_attributes(node.as<ElementNode>().attribute_list);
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
  Status leave_node(TemplateNode&) { return Ok{}; }

  void note_attributes(const std::vector<Attribute>& attributes) {
    for (const Attribute& attribute : attributes) {
      has_call_or_slot_marker =
          has_call_or_slot_marker || attribute.kind() == AttributeKind::SlotMarker;
      has_spread = has_spread || attribute.kind() == AttributeKind::Spread;
    }
  }
};

// Renaming and the search for `await` each look at one node at a time and never fail,
// and a renamed `class_` never makes or breaks an `await `, so one walk serves both.
struct RenameAndDetectAwait {
  RenameReservedKeywordsPlugin rename;
  AsyncPlugin async;

  SkipChildren visit_node(TemplateNode& node) {
    if (SkipChildren renamed = rename.visit_node(node); !renamed) return renamed;
    return async.visit_node(node);
  }
  Status leave_node(TemplateNode&) { return Ok{}; }
};

}  // namespace

Status run_plugins(DefinitionBody& body, bool is_component) {
  FirstWalk first;
  if (Status done = walk_nodes(body.params, first); !done) return done;
  first.in_body = true;
  if (Status done = walk_nodes(body.body, first); !done) return done;
  if (is_component) {
    ReturnYieldCheck check;
    if (Status done = walk_definition_body(body, check); !done) return done;
  }

  // Later plugins rely on what earlier ones left behind, so the order is fixed; each
  // starts from empty state. A plugin is left out, or spared the body, where the first
  // walk found none of the nodes it acts on: no plugin before it brings such nodes in.
  if (first.has_call_or_slot_marker) {
    if (Status done = SlotFillPlugin().run(body); !done) return done;
  }
  RenameAndDetectAwait renamed;
  if (Status done = walk_definition_body(body, renamed); !done) return done;
  renamed.async.finish(body);
  if (Status done = SlotPropsPlugin(first.refers_to_slots).run(body); !done) return done;
  if (Status done = PropDefaultPlugin(first.declares_props).run(body); !done) return done;
  if (first.has_spread) {
    if (Status done = SpreadPropPlugin().run(body); !done) return done;
  }
  return Ok{};
}

}  // namespace quarn
