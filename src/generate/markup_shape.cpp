/*
 * Decides, node by node, what a markup run may hold and how it must be quoted, and whether content
 * is only blanks. `inline_markup` walks an element's children before its own attributes and stops
 * at the first child that is not inline; only then does it ask `has_dynamic_attribute`.
 * `is_blank_content` recurses through groups and consumed slots.
 */
#include "generate/markup_shape.h"

#include <algorithm>
#include <vector>

#include "lower/lower.h"

namespace quarn {

bool has_dynamic_attribute(const ElementNode& element) {
  const std::vector<Attribute>& attributes = element.held_parts().attribute_list;
  return std::any_of(attributes.begin(), attributes.end(),
                     [](const Attribute& attribute) {
                       // Only these four kinds make an attribute dynamic; any other kind is
                       // written as static text.
                       const AttributeKind kind = attribute.kind();
                       return kind == AttributeKind::Expression ||
                              kind == AttributeKind::Interpolated ||
                              kind == AttributeKind::Shorthand ||
                              kind == AttributeKind::Spread;
                     });
}

InlineMarkup inline_markup(const TemplateNode& node) {
  switch (node.kind()) {
    case NodeKind::Text:
      return {true, false};
    case NodeKind::Interpolation:
      return {true, true};
    case NodeKind::Element: {
      // The children first: an element with a child that is not inline is not inline
      // either, whatever its attributes.
      const ElementNode& element = node.as<ElementNode>();
      bool needs_fstring = false;
      for (const TemplateNode& child : element.held_parts().child_nodes) {
        const InlineMarkup shape = inline_markup(child);
        // `{}` is false/false, so any f-string need found in earlier children is dropped along
        // with the element.
        if (!shape.is_inline_markup) return {};
        needs_fstring = needs_fstring || shape.needs_fstring;
      }
      return {true, needs_fstring || has_dynamic_attribute(element)};
    }
    default:
      return {};
  }
}

bool is_blank_content(const TemplateNode& node) {
  switch (node.kind()) {
    case NodeKind::Text:
      return is_blank_text(node);
    case NodeKind::Group: {
      const NodeList& children = node.as<GroupNode>().child_nodes;
      return std::all_of(children.begin(), children.end(), is_blank_content);
    }
    case NodeKind::Slot: {
      const SlotNode& slot = node.as<SlotNode>();
      // An unconsumed slot is never blank; a consumed slot or group with no children is, since
      // `all_of` holds on an empty range.
      return slot.consumed &&
             std::all_of(slot.child_nodes.begin(), slot.child_nodes.end(), is_blank_content);
    }
    default:
      return false;
  }
}

}  // namespace quarn
