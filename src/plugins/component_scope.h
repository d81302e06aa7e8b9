#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tree/node.h"

namespace quarn {

// What the components pass knows about one `def` or `class` block while it walks the
// block's body; the root scope stands for the file itself.
struct ComponentScope {
  // Marked components to list in this block's "@component(subcomponents=[...])" line.
  std::vector<std::string> subcomponent_names;
  // The "@subcomponent" line this block took; never set for the root scope.
  std::optional<CodeLine> marker;
  // Markup met in this block outside any nested `def` or `class` block.
  bool has_markup = false;
  // The template's own decorator nodes of this block and the comments among them, where
  // they stand in the enclosing body; they leave with the block when it is hoisted.
  std::vector<TemplateNode*> decorators;
};

}  // namespace quarn
