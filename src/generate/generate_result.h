#pragma once

#include <optional>
#include <string>

namespace quarn {

// What the pipeline asks of the code generator. Source mappings are never requested
// from Python.
struct GenerateOptions {
  std::optional<std::string> stem;
  bool source_map = false;
};

// What the code generator hands back: the module text and the root component's name
// (none for a module of components).
struct GenerateResult {
  std::string code;
  std::optional<std::string> component_name;
  bool module_mode = false;
};

}  // namespace quarn
