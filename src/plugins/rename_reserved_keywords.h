#pragma once

#include "plugins/plugin.h"

namespace quarn {

// Spells `class` as `class_`, outside string literals and not after a ".", in the
// expressions and statement lines of the tree, in prop names and in the attribute names
// of component calls, so both sides of a call agree on `class_`. It visits one node at a
// time and never fails, so the plugin chain's first walk carries it.
class RenameReservedKeywordsPlugin final {
 public:
  SkipChildren visit_node(TemplateNode& node);
};

}  // namespace quarn
