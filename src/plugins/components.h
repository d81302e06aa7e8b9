#pragma once

#include "error/result.h"
#include "lower/module_ir.h"

namespace quarn {

// Turns component `def` blocks into component definitions, hoists those that belong at
// module level, gives every component its "@component" line and records the runtime
// names the module imports.
Status apply_components_plugin(ModuleIR& ir);

}  // namespace quarn
