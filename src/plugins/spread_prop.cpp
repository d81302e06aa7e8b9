/*
 * Finds which well-known, undeclared names the body spreads with `{**name}`, and declares the one
 * it spreads as the component's catch-all. The walk fills `declared_props_` and `has_catch_all_`
 * from the prop declarations, so a spread of a declared prop is ignored. After the walk, `run`
 * refuses two such names, or appends a catch-all when none was declared.
 */
#include "plugins/spread_prop.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "plugins/prop_name.h"
#include "text/trim.h"
#include "tree/node.h"

namespace quarn {

namespace {

// The names a spread may pass on without declaring them, compared exactly.
constexpr std::array<std::string_view, 5> SPREAD_NAMES{"rest", "props", "attrs", "kwargs",
                                                       "attributes"};

bool is_spread_name(std::string_view name) {
  return std::find(SPREAD_NAMES.begin(), SPREAD_NAMES.end(), name) != SPREAD_NAMES.end();
}

CompileError two_spreads_error(const std::vector<std::string>& names) {
  std::string listed;
  for (const std::string& name : names) {
    // Names are joined with ` and ` in first-use order, so `attrs` then `rest` gives `{**attrs}
    // and {**rest}`.
    if (!listed.empty()) listed.append(" and ");
    listed.append("{**").append(name).append("}");
  }
  return CompileError::generation("Cannot use " + listed +
                                  " in the same template \u2014 only one spread parameter is "
                                  "allowed per component");
}

}  // namespace

void SpreadPropPlugin::collect_spread_names(const std::vector<Attribute>& attributes) {
  for (const Attribute& attribute : attributes) {
    if (attribute.kind() != AttributeKind::Spread) continue;
    // The trimmed expression must itself be one of the listed names: `{** attrs }` counts as
    // `attrs`, while `attrs | x` is skipped.
    const std::string_view name = trim(attribute.as<SpreadAttribute>().expression);
    if (declared_props_.contains(name) || !is_spread_name(name)) continue;
    // A linear search keeps the first-use order that the error lists, and repeated spreads of one
    // name count once.
    if (std::find(used_spreads_.begin(), used_spreads_.end(), name) == used_spreads_.end()) {
      used_spreads_.emplace_back(name);
    }
  }
}

Status SpreadPropPlugin::run(DefinitionBody& body) {
  if (Status walked = walk_definition_body(body, *this); !walked) return walked;
  // This is checked before the catch-all test, so two distinct names are refused even when the
  // body declares a catch-all.
  if (used_spreads_.size() > 1) return two_spreads_error(used_spreads_);
  // A declared catch-all of another name, such as `**kw`, means nothing is appended. The added
  // prop has no type and no default.
  if (used_spreads_.size() == 1 && !has_catch_all_) {
    body.params.push_back(TemplateNode{PropDeclaration{"**" + used_spreads_.front(), std::nullopt,
                                                       std::nullopt, no_position_span(),
                                                       PropKind::CatchAll, std::nullopt}});
  }
  return Ok{};
}

SkipChildren SpreadPropPlugin::visit_node(TemplateNode& node) {
  record_spread_usage(node);
  return false;
}

// The params are walked first, so every declared prop is known before the first spread.
void SpreadPropPlugin::record_spread_usage(const TemplateNode& node) {
  switch (node.kind()) {
    case NodeKind::PropDeclaration: {
      const std::string& name = node.as<PropDeclaration>().name;
      // Only the `**` prefix marks a catch-all. Its name is stored without the stars, so a spread
      // of that same name is treated as declared.
      if (name.starts_with("**")) has_catch_all_ = true;
      declared_props_.emplace(bare_prop_name(name));
      break;
    }
    case NodeKind::Element:
      collect_spread_names(node.as<ElementNode>().held_parts().attribute_list);
      break;
    case NodeKind::ComponentCall:
      collect_spread_names(node.as<ComponentCallNode>().held_parts().attribute_list);
      break;
    default:
      break;
  }
}

}  // namespace quarn
