#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generate/mapping.h"

namespace quarn {

// What the pipeline asks of the code generator. Source mappings are never requested
// from Python.
struct GenerateOptions {
  std::optional<std::string> stem;
  bool source_map = false;
};

// What the code generator hands back: the module text and the root component's name
// (none for a module of components); mappings and code ranges only when asked for.
struct GenerateResult {
  std::string code;
  std::vector<Mapping> mappings;
  std::vector<std::pair<uint64_t, uint64_t>> code_ranges;  // UTF-16 offsets into the source
  std::optional<std::string> component_name;
};

}  // namespace quarn
