#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "generate/generate_result.h"
#include "lower/module_ir.h"

namespace quarn {

// Writes the whole module: the template's imports, the import header, module-level
// statements, the components and the root component.
GenerateResult generate_module(const ModuleIR& ir, const GenerateOptions& options);

// The root component's name from the file stem; "Render" without one.
std::string root_component_name(const std::optional<std::string>& stem);

}  // namespace quarn
