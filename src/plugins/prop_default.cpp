#include "plugins/prop_default.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "tree/node.h"

namespace quarn {

namespace {

// What marks an annotation as optional: a union with None anywhere, or `Optional[` at
// its start. Compared as written: `dict|None` without blanks does not count.
struct OptionalMarker {
  std::string_view text;
  bool at_start;
};
constexpr std::array<OptionalMarker, 3> OPTIONAL_MARKERS{
    {{"| None", false}, {"None |", false}, {"Optional[", true}}};

// How a default begins that is a list, dict or set, which one render could change for
// every later one.
constexpr std::array<std::string_view, 5> MUTABLE_DEFAULT_PREFIXES{"[", "{", "list(", "dict(",
                                                                   "set("};

bool is_optional_annotation(std::string_view annotation) {
  return std::any_of(OPTIONAL_MARKERS.begin(), OPTIONAL_MARKERS.end(),
                     [annotation](const OptionalMarker& marker) {
                       if (marker.at_start) return annotation.starts_with(marker.text);
                       return annotation.find(marker.text) != std::string_view::npos;
                     });
}

bool is_mutable_default(std::string_view value) {
  return std::any_of(MUTABLE_DEFAULT_PREFIXES.begin(), MUTABLE_DEFAULT_PREFIXES.end(),
                     [value](std::string_view prefix) { return value.starts_with(prefix); });
}

TemplateNode none_default_guard(const std::string& name, const std::string& value) {
  NodeList assign;
  assign.push_back(
      TemplateNode{PythonStatementNode{CodeLine{name + " = " + value, no_position_span()}}});
  return TemplateNode{IfNode{name + " is None", std::move(assign), {}, std::nullopt,
                             no_position_span(), no_position_span()}};
}

}  // namespace

Status PropDefaultPlugin::run(DefinitionBody& body) {
  Status walked =
      body_declares_props_ ? walk_definition_body(body, *this) : walk_nodes(body.params, *this);
  if (!walked) return walked;
  if (guarded_.empty()) return Ok{};
  NodeList guards;
  guards.reserve(guarded_.size());
  for (const auto& [name, value] : guarded_) guards.push_back(none_default_guard(name, value));
  body.body.insert(body.body.begin(), std::make_move_iterator(guards.begin()),
                   std::make_move_iterator(guards.end()));
  return Ok{};
}

SkipChildren PropDefaultPlugin::visit_node(TemplateNode& node) {
  record_mutable_default(node);
  return false;
}

// The prop's name is taken as the keyword renaming left it (`class_`).
void PropDefaultPlugin::record_mutable_default(TemplateNode& node) {
  if (node.kind() != NodeKind::PropDeclaration) return;
  PropDeclaration& prop = node.as<PropDeclaration>();
  if (!prop.annotation || !prop.default_value) return;
  if (is_optional_annotation(*prop.annotation) && is_mutable_default(*prop.default_value)) {
    guarded_.emplace_back(prop.name, std::move(*prop.default_value));
    prop.default_value = "None";
  }
}

}  // namespace quarn
