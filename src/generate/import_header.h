#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lower/module_ir.h"
#include "tree/runtime_functions.h"

namespace quarn {

// The `typing` names a parameter annotation may use, in the order they are imported.
inline constexpr std::array<std::string_view, 5> TYPING_NAMES = {
    "Any", "Callable", "Optional", "Union", "TypeVar"};

using NameSet = std::set<std::string, std::less<>>;

// One imported name with its optional alias.
struct ImportName {
  std::string name;
  std::optional<std::string> alias;
};

// "from {dots}{module} import {names}".
std::string format_import(uint32_t level, const std::optional<std::string>& module,
                          const std::vector<ImportName>& names);

// Whether `code` calls `name` as a name of its own: not as part of a longer name and
// not as an attribute (`html_escape(` and `.escape(` do not count).
bool calls_name(std::string_view code, std::string_view name);

// What the import header needs to know of the module beyond what the writers recorded.
struct HeaderScan {
  NameSet annotation_names;  // names of TYPING_NAMES and "Iterable" in annotations
  RuntimeFunctionSet called_functions;  // runtime functions the template's own code calls
};

// Looks through every component function the module writes (the root, the hoisted
// components and every component defined in place) for the annotations of its
// parameters and for calls of runtime functions in the template's own code.
HeaderScan scan_module(const ModuleIR& ir);

// The import lines, the two empty lines after them and the leading comments.
std::string build_import_header(const ModuleIR& ir, const HeaderScan& scan,
                                const RuntimeFunctionSet& used_functions);

}  // namespace quarn
