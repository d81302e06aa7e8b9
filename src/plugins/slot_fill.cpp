#include "plugins/slot_fill.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lower/lower.h"
#include "plugins/plugin_errors.h"
#include "plugins/slot_name.h"
#include "text/python_identifier.h"
#include "tree/attribute_key.h"
#include "tree/node.h"

namespace quarn {

namespace {

struct Fill {
  std::string name;
  Span span;
};

// A marker that no call took is one that does not stand on a direct child of a call.
Status check_no_loose_marker(std::vector<Attribute>& attributes) {
  for (Attribute& attribute : attributes) {
    if (attribute.kind() != AttributeKind::SlotMarker || attribute.consumed) continue;
    return syntax_error("The `" + attribute.as<SlotMarkerAttribute>().name +
                            "` slot marker is not a direct component child.",
                        attribute.span, "Move this element directly inside the component call.");
  }
  return Ok{};
}

// The slot that a marked element or call fills, taking its marker.
Result<std::optional<Fill>> take_marker(std::vector<Attribute>& attributes) {
  std::optional<Fill> fill;
  for (Attribute& attribute : attributes) {
    if (attribute.kind() != AttributeKind::SlotMarker) continue;
    if (fill) {
      return labelled_syntax_error("An element can fill only one named slot.", attribute.span,
                                   fill->span, "first slot",
                                   "Remove one slot marker, or use explicit named slot blocks.");
    }
    attribute.consumed = true;
    fill = Fill{attribute.as<SlotMarkerAttribute>().name, attribute.span};
  }
  return fill;
}

// The named slot that a direct child of a call fills, if any.
Result<std::optional<Fill>> fill_of(TemplateNode& child) {
  switch (child.kind()) {
    case NodeKind::Slot: {
      SlotNode& slot = child.as<SlotNode>();
      if (!slot.name || !slot.close_span) return std::optional<Fill>{};
      slot.consumed = true;
      return std::optional<Fill>{Fill{*slot.name, slot.span}};
    }
    case NodeKind::Element: {
      ElementNode& element = child.as<ElementNode>();
      if (!element.parts) return std::optional<Fill>{};
      return take_marker(element.parts->attribute_list);
    }
    case NodeKind::ComponentCall: {
      ComponentCallNode& call = child.as<ComponentCallNode>();
      if (!call.parts) return std::optional<Fill>{};
      return take_marker(call.parts->attribute_list);
    }
    default:
      return std::optional<Fill>{};
  }
}

Status check_fill(const Fill& fill, const std::map<std::string, Span>& first_fills) {
  if (fill.name == "content") {
    return syntax_error("`content` names the default slot, not a named slot.", fill.span,
                        "Remove the marker for default content, or rename this named slot.");
  }
  if (fill.name.empty()) {
    return syntax_error("A slot fill must have a name.", fill.span,
                        "Remove the marker for default content, or use `{...name}`.");
  }
  if (!is_python_identifier(fill.name)) return invalid_slot_name_error(fill.name, fill.span);
  if (auto first = first_fills.find(fill.name); first != first_fills.end()) {
    return labelled_syntax_error("The `" + fill.name + "` slot is filled more than once.",
                                 fill.span, first->second, "first fill",
                                 "Wrap all content for this slot in one named slot block.");
  }
  return Ok{};
}

// The opening tag of a fill: the slot block's, or that of the marked element or call.
Span fill_tag(const TemplateNode& child) {
  switch (child.kind()) {
    case NodeKind::Element:
      return child.as<ElementNode>().open_span;
    case NodeKind::ComponentCall:
      return child.as<ComponentCallNode>().open_span;
    default:
      return child.as<SlotNode>().span;
  }
}

// The names a call's attributes pass, sorted, to look a fill's name up in.
std::vector<std::string_view> attribute_names(const ComponentCallNode& call) {
  std::vector<std::string_view> names;
  const std::vector<Attribute>& attributes = call.held_parts().attribute_list;
  names.reserve(attributes.size());
  for (const Attribute& attribute : attributes) {
    if (std::optional<std::string_view> name = duplicate_key(attribute)) names.push_back(*name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// An attribute and a fill of one name would pass the same keyword argument twice.
Status check_fill_not_attribute(const std::vector<std::string_view>& names, const Fill& fill,
                                const TemplateNode& child) {
  if (!std::binary_search(names.begin(), names.end(), std::string_view(fill.name))) {
    return Ok{};
  }
  return syntax_error("`" + fill.name + "` is passed both as an attribute and as a slot fill.",
                      fill_tag(child), "Keep one of the two.");
}

// Default content is passed as `content`, so an attribute of that name would be passed
// twice. Blank text alone is no content. Reported at the call's tag, which holds the
// attribute; the content has no tag of its own.
Status check_content_not_attribute(const ComponentCallParts& parts, const Span& tag) {
  if (std::all_of(parts.child_nodes.begin(), parts.child_nodes.end(), is_blank_text)) {
    return Ok{};
  }
  for (const Attribute& attribute : parts.attribute_list) {
    if (duplicate_key(attribute) != std::string_view("content")) continue;
    return syntax_error("`content` is passed both as an attribute and as a slot fill.", tag,
                        "Keep one of the two.");
  }
  return Ok{};
}

Status collect_call_fills(ComponentCallNode& call) {
  if (!call.parts) return Ok{};
  ComponentCallParts& parts = *call.parts;
  NodeList children = std::move(parts.child_nodes);
  parts.child_nodes.clear();
  std::map<std::string, Span> first_fills;
  std::optional<std::vector<std::string_view>> names;  // made at the first fill
  for (TemplateNode& child : children) {
    Result<std::optional<Fill>> found = fill_of(child);
    if (!found) return found.take_error();
    std::optional<Fill>& fill = found.value();
    if (!fill) {
      parts.child_nodes.push_back(std::move(child));
      continue;
    }
    if (Status checked = check_fill(*fill, first_fills); !checked) return checked;
    if (!names) names = attribute_names(call);
    if (Status checked = check_fill_not_attribute(*names, *fill, child); !checked) return checked;
    first_fills.emplace(fill->name, fill->span);
    NodeList content;
    content.push_back(std::move(child));
    parts.slot_fills.insert_or_assign(std::move(fill->name), std::move(content));
  }
  if (Status loose = check_no_loose_marker(parts.attribute_list); !loose) return loose;
  return check_content_not_attribute(parts, call.open_span);
}

// A call takes the fills among its direct children; an element keeps no marker. The
// walker reaches the call's children and fills after this, so nested calls get theirs.
Status collect_slot_fills(TemplateNode& node) {
  switch (node.kind()) {
    case NodeKind::Element: {
      ElementNode& element = node.as<ElementNode>();
      if (!element.parts) return Ok{};
      return check_no_loose_marker(element.parts->attribute_list);
    }
    case NodeKind::ComponentCall:
      return collect_call_fills(node.as<ComponentCallNode>());
    default:
      return Ok{};
  }
}

}  // namespace

Status SlotFillPlugin::run(DefinitionBody& body) { return walk_definition_body(body, *this); }

SkipChildren SlotFillPlugin::visit_node(TemplateNode& node) {
  if (Status collected = collect_slot_fills(node); !collected) return collected.take_error();
  return false;
}

}  // namespace quarn
