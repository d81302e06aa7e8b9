#pragma once

#include <string>
#include <utility>

#include "parse/tokenizer_state.h"

namespace quarn {

// One logical line of Python from the cursor: continues over the next lines while
// brackets stay open. Leaves the cursor at the end of the last line read.
std::pair<std::string, Span> read_logical_line(Tokenizer& t);

}  // namespace quarn
