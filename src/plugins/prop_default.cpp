#include "plugins/prop_default.h"

#include <array>
#include <string_view>

#include "tree/node.h"

namespace quarn {

namespace {

// Compared as written: `dict|None` without blanks does not count as optional.
bool is_optional_annotation(std::string_view annotation) {
  return annotation.find("| None") != std::string_view::npos ||
         annotation.find("None |") != std::string_view::npos ||
         annotation.starts_with("Optional[");
}

bool is_mutable_default(std::string_view value) {
  constexpr std::array<std::string_view, 5> prefixes{"[", "{", "list(", "dict(", "set("};
  for (std::string_view prefix : prefixes) {
    if (value.starts_with(prefix)) return true;
  }
  return false;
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
  if (Status walked = walk_definition_body(body, *this); !walked) return walked;
  if (guarded_.empty()) return Ok{};
  NodeList guards;
  guards.reserve(guarded_.size());
  for (const auto& [name, value] : guarded_) guards.push_back(none_default_guard(name, value));
  body.body.insert(body.body.begin(), std::make_move_iterator(guards.begin()),
                   std::make_move_iterator(guards.end()));
  return Ok{};
}

SkipChildren PropDefaultPlugin::visit_node(TemplateNode& node) {
  if (node.kind() != NodeKind::PropDeclaration) return false;
  PropDeclaration& prop = node.as<PropDeclaration>();
  if (!prop.annotation || !prop.default_value) return false;
  if (is_optional_annotation(*prop.annotation) && is_mutable_default(*prop.default_value)) {
    guarded_.emplace_back(prop.name, std::move(*prop.default_value));
    prop.default_value = "None";
  }
  return false;
}

}  // namespace quarn
