/*
 * Finishes a source-map request. Active mappings written at or after the point where the import
 * header went in are moved by the header's UTF-16 length, and the template's code ranges are
 * converted to UTF-16 offsets for the result.
 */
#include "generate/source_map.h"

#include <utility>

#include "generate/code_ranges.h"
#include "generate/output.h"
#include "text/utf16.h"

namespace quarn {

void shift_past_header(std::vector<Mapping>& mappings, uint64_t insertion_point,
                       std::string_view header) {
  // Generated offsets count UTF-16 units, so the shift does too: a header "import x\n" moves each
  // later mapping by 9.
  const uint64_t units = utf16_length(header);
  for (Mapping& mapping : mappings) {
    if (mapping.is_gap || !mapping.active) continue;
    if (mapping.generated_start < insertion_point) continue;
    mapping.generated_start += units;
    mapping.generated_end += units;
  }
}

void attach_source_map(GenerateResult& result, const ModuleIR& ir, std::vector<Mapping> mappings,
                       uint64_t insertion_point, std::string_view header) {
  shift_past_header(mappings, insertion_point, header);
  result.mappings = std::move(mappings);
  result.code_ranges = map_ranges_to_utf16(code_ranges_of_bodies(ir), utf16_offsets(ir.source));
}

}  // namespace quarn
