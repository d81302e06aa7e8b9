#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tree/bound_names.h"
#include "tree/definition.h"

namespace quarn {

// The lowered module: what the components pass and the plugins rewrite in place and the
// code generator reads.
struct ModuleIR {
  NodeList components;  // hoisted definitions, NodeKind::ComponentDefinition nodes
  DefinitionBody root;  // the file's own header and body
  std::vector<std::string> runtime_imports;  // used among component, Component, subcomponent
  std::string_view source;  // the template text, which outlives the module
  bool module_mode = false;  // the file is a module of components, not a component itself
  TemplateNames names;  // what the passes before the plugins found about names
};

}  // namespace quarn
