#pragma once

#include <optional>
#include <string>

#include "error/result.h"
#include "parse/token.h"
#include "parse/tokenizer_state.h"
#include "tree/attribute.h"

namespace quarn {

// Reads one attribute at the cursor, or none (cursor unchanged) when none begins there.
// Fails on a value that is neither quoted nor braced and on empty braces.
Result<std::optional<TokenAttribute>> scan_attribute(Tokenizer& t);
// A Python expression up to the closing bracket at depth 0, which stays at the cursor.
std::string read_balanced_expression(Tokenizer& t);
// The tree's attribute, taking the texts out of a token attribute that is not read again.
Attribute to_attribute(TokenAttribute&& attribute);

}  // namespace quarn
