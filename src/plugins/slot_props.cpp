/*
 * Turns the slots a component body renders into keyword-only props. When the body may refer to
 * slots, `run` walks it, and `visit_node` records each unconsumed slot block and each `{...}` in
 * `slot_refs_`. It then checks those names against the declared props and against `content`. The
 * new props are appended only after every check passes, so an error leaves `body.params` as it
 * was.
 */
#include "plugins/slot_props.h"

#include <string_view>
#include <utility>

#include "plugins/plugin_errors.h"
#include "plugins/prop_name.h"
#include "plugins/slot_name.h"
#include "text/python_identifier.h"
#include "tree/node.h"

namespace quarn {

namespace {

constexpr std::string_view kDefaultSlotProp = "content";

// Declared prop names, a catch-all's stars dropped, with the span of the last such prop.
std::map<std::string, Span, std::less<>> declared_props(const NodeList& params) {
  // insert_or_assign keeps the span of the last declaration, so `x` and `**x` share the key `x`
  // and the later span is reported.
  std::map<std::string, Span, std::less<>> props;
  for (const TemplateNode& param : params) {
    if (param.kind() != NodeKind::PropDeclaration) continue;
    const PropDeclaration& prop = param.as<PropDeclaration>();
    props.insert_or_assign(std::string(bare_prop_name(prop.name)), prop.span);
  }
  return props;
}

// Each slot arrives as an optional iterable of strings that defaults to None and is keyword-only;
// it has no source position because no prop text declares it.
TemplateNode slot_prop(std::string name) {
  return TemplateNode{PropDeclaration{std::move(name), "Iterable[str] | None", "None",
                                      no_position_span(), PropKind::KeywordOnly, std::nullopt}};
}

}  // namespace

Status SlotPropsPlugin::run(DefinitionBody& body) {
  const auto props = declared_props(body.params);
  // The walk only collects references; without it `slot_refs_` stays empty and no prop is
  // appended.
  if (body_refers_to_slots_) {
    if (Status walked = walk_nodes(body.body, *this); !walked) return walked;
  }

  if (auto prop = props.find(kDefaultSlotProp); prop != props.end()) {
    return syntax_error("`content` is reserved for the default slot.", prop->second,
                        "Rename this prop. Use `{...}` to render caller content.");
  }
  if (auto ref = slot_refs_.find(kDefaultSlotProp); ref != slot_refs_.end()) {
    return syntax_error("`content` names the default slot, not a named slot.", ref->second,
                        "Use `{...}` for the default slot, or rename this named slot.");
  }
  // The empty name is the default slot, already settled above. A prop `footer` and a slot `footer`
  // are reported at the slot's last reference, labelled with the prop's span.
  for (const auto& [name, span] : slot_refs_) {
    if (name.empty()) continue;
    const auto prop = props.find(name);
    if (prop == props.end()) continue;
    return labelled_syntax_error("`" + name + "` is both a prop and a named slot.", span,
                                 prop->second, "prop declared here",
                                 "Rename the prop or the slot.");
  }
  for (const auto& [name, span] : slot_refs_) {
    if (name.empty() || is_python_identifier(name)) continue;
    return invalid_slot_name_error(name, span);
  }
  // The map iterates in name order, and the empty name sorts first, so refs `""` and `footer`
  // append `content` and then `footer`.
  body.params.reserve(body.params.size() + slot_refs_.size());
  for (const auto& [name, span] : slot_refs_) {
    body.params.push_back(slot_prop(name.empty() ? std::string(kDefaultSlotProp) : name));
  }
  return Ok{};
}

SkipChildren SlotPropsPlugin::visit_node(TemplateNode& node) {
  collect_slot_refs(node);
  return false;
}

// A slot block taken as a fill is no reference; what its content refers to is.
void SlotPropsPlugin::collect_slot_refs(const TemplateNode& node) {
  if (node.kind() == NodeKind::Slot) {
    const SlotNode& slot = node.as<SlotNode>();
    // A consumed block is a fill passed to a nested call, not a slot of this component. An unnamed
    // block is the default slot, kept under the empty name.
    if (!slot.consumed) slot_refs_.insert_or_assign(slot.name.value_or(""), slot.span);
  } else if (node.kind() == NodeKind::Interpolation) {
    const InterpolationNode& interpolation = node.as<InterpolationNode>();
    // Only an expression that is exactly `...` refers to the default slot.
    if (interpolation.expression == "...") slot_refs_.insert_or_assign("", interpolation.span);
  }
}

}  // namespace quarn
