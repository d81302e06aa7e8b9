#pragma once

#include <string_view>

#include "error/result.h"
#include "parse/token.h"

namespace quarn {

// Turns template source into tokens ending with one Eof, or the first error: a
// diagnostic for a template fault, an internal fault when the grammar cannot be loaded.
Result<TokenList> tokenize(std::string_view source);

}  // namespace quarn
