#pragma once

#include <string>
#include <string_view>

#include "plugins/plugin.h"

namespace quarn {

// `class` becomes `class_` in a Python expression, outside string literals and not
// after a ".".
std::string rename_reserved_keywords(std::string_view text);

// Spells `class` as `class_` in the expressions and statement lines of the tree, in prop
// names and in the attribute names of component calls, so both sides of a call agree on
// `class_`. It visits one node at a time and never fails, so the plugin chain's first
// walk carries it.
class RenameReservedKeywordsPlugin final {
 public:
  SkipChildren visit_node(TemplateNode& node);
};

}  // namespace quarn
