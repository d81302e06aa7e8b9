#include "plugins/run_plugins.h"

#include <array>
#include <memory>

#include "plugins/async_detection.h"
#include "plugins/plugin.h"
#include "plugins/prop_default.h"
#include "plugins/rename_reserved_keywords.h"
#include "plugins/return_yield_check.h"
#include "plugins/slot_fill.h"
#include "plugins/slot_props.h"
#include "plugins/spread_prop.h"
#include "tree/node.h"

namespace quarn {

namespace {

// Runs the whole chain on every component definition left in place inside a body, so
// each is finished before anything happens to the body around it.
struct NestedDefinitions {
  SkipChildren visit_node(TemplateNode& node) {
    if (node.kind() != NodeKind::ComponentDefinition) return false;
    if (Status done = run_plugins(node.as<ComponentDefinition>().definition_body, true); !done) {
      return done.take_error();
    }
    return false;
  }
  Status leave_node(TemplateNode&) { return Ok{}; }
};

}  // namespace

Status run_plugins(DefinitionBody& body, bool is_component) {
  NestedDefinitions nested;
  if (Status done = walk_definition_body(body, nested); !done) return done;
  if (is_component) {
    ReturnYieldCheck check;
    if (Status done = walk_definition_body(body, check); !done) return done;
  }

  // Later plugins rely on what earlier ones left behind, so the order is fixed; each
  // starts from empty state and is dropped as soon as it has run.
  std::array<std::unique_ptr<Plugin>, 6> chain{
      std::make_unique<SlotFillPlugin>(),
      std::make_unique<RenameReservedKeywordsPlugin>(),
      std::make_unique<AsyncPlugin>(),
      std::make_unique<SlotPropsPlugin>(),
      std::make_unique<PropDefaultPlugin>(),
      std::make_unique<SpreadPropPlugin>(),
  };
  for (std::unique_ptr<Plugin>& plugin : chain) {
    if (Status done = plugin->run(body); !done) return done;
    plugin.reset();
  }
  return Ok{};
}

}  // namespace quarn
