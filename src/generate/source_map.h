#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "generate/generate_result.h"
#include "lower/module_ir.h"

namespace quarn {

// Moves the mappings of everything written after the import header's insertion point
// (`insertion_point`, in UTF-16 units) past the `header` inserted there. Gap records
// and the inactive record have no generated range and stay at 0.
void shift_past_header(std::vector<Mapping>& mappings, uint64_t insertion_point,
                       std::string_view header);

// Fills in what a source-map request returns: the shifted mappings and the code ranges
// of the template in UTF-16 offsets.
void attach_source_map(GenerateResult& result, const ModuleIR& ir, std::vector<Mapping> mappings,
                       uint64_t insertion_point, std::string_view header);

}  // namespace quarn
