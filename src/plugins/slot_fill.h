#pragma once

#include "plugins/plugin.h"

namespace quarn {

// Sorts the direct children of every component call into its default content and its
// named fills (slot blocks, and elements or calls marked `{...name}`), and reports slot
// markers that fill nothing, doubled fills and fills without a usable name.
class SlotFillPlugin final {
 public:
  Status run(DefinitionBody& body);
  SkipChildren visit_node(TemplateNode& node);
};

}  // namespace quarn
