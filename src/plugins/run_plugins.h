#pragma once

#include "error/result.h"
#include "tree/definition.h"

namespace quarn {

// Processes one body: first every component definition nested in it, then (for a
// component) the return-and-yield check, then the six plugins in their fixed order.
Status run_plugins(DefinitionBody& body, bool is_component);

}  // namespace quarn
