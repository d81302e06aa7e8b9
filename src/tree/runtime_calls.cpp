/*
 * Collects the names of the runtime helper functions that a template body's generated code calls.
 * add_calls walks every node and, through for_each_child_list, every child list below it. For each
 * node it lets add_own_calls add that node's own calls to one shared set.
 * element_attribute_function maps each attribute to its helper.
 */
#include "tree/runtime_calls.h"

#include "text/html.h"
#include "tree/child_lists.h"

namespace quarn {

std::string_view element_attribute_function(const Attribute& attribute) {
  switch (attribute.kind()) {
    case AttributeKind::Static:
    case AttributeKind::Boolean:
    case AttributeKind::SlotMarker:
      // These kinds need no helper, and the empty view tells callers so.
      return {};
    case AttributeKind::Expression: {
      const std::string_view name = attribute.as<ExpressionAttribute>().name;
      if (name == "class") return "render_class";
      if (name == "style") return "render_style";
      // A name that is_boolean_attribute accepts goes through render_attr; any other plain name is
      // only escaped.
      return is_boolean_attribute(name) ? "render_attr" : "escape";
    }
    case AttributeKind::Interpolated:
      return "escape";
    case AttributeKind::Shorthand: {
      const std::string_view name = attribute.as<ShorthandAttribute>().name;
      if (name == "data") return "render_data";
      if (name == "aria") return "render_aria";
      if (name == "class") return "render_class";
      if (name == "style") return "render_style";
      return "render_attr";
    }
    case AttributeKind::Spread:
      return "spread_attrs";
  }
  return {};
}

namespace {

// What the code of `node` itself calls, not that of its children: an interpolation's
// value is escaped, an element's dynamic attributes are rendered, a markup assignment's
// value is marked safe.
void add_own_calls(const TemplateNode& node, RuntimeFunctionSet& calls) {
  switch (node.kind()) {
    case NodeKind::Interpolation:
      calls.insert("escape");
      return;
    case NodeKind::Element:
      // held_parts gives an empty list when no parts are held, so a bare element adds nothing.
      for (const Attribute& attribute : node.as<ElementNode>().held_parts().attribute_list) {
        if (const std::string_view function = element_attribute_function(attribute);
            !function.empty()) {
          calls.insert(function);
        }
      }
      return;
    case NodeKind::MarkupAssignment:
      calls.insert("safe");
      return;
    default:
      return;
  }
}

void add_calls(const NodeList& nodes, RuntimeFunctionSet& calls) {
  for (const TemplateNode& node : nodes) {
    add_own_calls(node, calls);
    // The repeats flag is ignored because a set does not count uses. Returning true keeps the walk
    // going through every list.
    for_each_child_list(node, [&calls](const NodeList& children, bool) {
      add_calls(children, calls);
      return true;
    });
  }
}

}  // namespace

// Component definitions' bodies are not reached, because for_each_child_list skips them.
RuntimeFunctionSet runtime_calls(const NodeList& body) {
  RuntimeFunctionSet calls;
  add_calls(body, calls);
  return calls;
}

}  // namespace quarn
