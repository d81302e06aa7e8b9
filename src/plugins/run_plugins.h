#pragma once

#include "error/result.h"
#include "tree/bound_names.h"
#include "tree/definition.h"

namespace quarn {

// Processes one body: first every component definition nested in it, then (for a
// component) the return-and-yield check, then the six plugins in their fixed order, and
// for a component the check of the names its scope binds, with what `names` holds about
// the names of the whole template.
// A component's body, or the top level of a module of components, which is no component.
enum class BodyKind { Component, ModuleTop };
Status run_plugins(DefinitionBody& body, BodyKind kind, const TemplateNames& names);

}  // namespace quarn
