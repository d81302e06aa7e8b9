#pragma once

#include <cstdint>
#include <string_view>

#include "generate/output.h"

namespace quarn {

// What the copy of a measured run into the module drops: the run's lead, and from each
// line after a line feed the indentation of the run's first line.
struct RunTrim {
  uint64_t skip = 0;     // characters still to drop from what is copied next
  uint64_t dedent = 0;   // leading spaces to drop from each later line
  uint64_t pending = 0;  // spaces still to drop at the start of the current line
};

// Writes `text` into `out`, dropping what `trim` says and keeping its count of what is
// left to drop for the next piece of the same run.
void write_trimmed(RunTrim& trim, std::string_view text, Output& out);

}  // namespace quarn
