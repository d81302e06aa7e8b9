#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quarn {

// One source mapping: a byte range of the template and the range of generated text
// (UTF-16 code units) written from it.
struct Mapping {
  std::optional<std::string> name;
  uint64_t source_start = 0;
  uint64_t source_end = 0;
  uint64_t generated_start = 0;
  uint64_t generated_end = 0;
  bool is_gap = false;
  bool active = true;
};

}  // namespace quarn
