#pragma once

#include <string>
#include <vector>

#include "tree/definition.h"

namespace quarn {

// The slot variables that `body` renders more than once, or inside a loop, in the order
// of their first placeholder. A slot argument is a generator that one rendering uses
// up, so the function keeps such an argument as a list.
std::vector<std::string> reused_slots(const NodeList& body);

}  // namespace quarn
