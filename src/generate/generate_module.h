#pragma once

#include "generate/generate_result.h"
#include "generate/root_name.h"
#include "lower/module_ir.h"

namespace quarn {

// Writes the whole module: the template's imports, the import header, module-level
// statements, the components and the root component.
GenerateResult generate_module(const ModuleIR& ir, const GenerateOptions& options);

}  // namespace quarn
