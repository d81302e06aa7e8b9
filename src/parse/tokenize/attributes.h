#pragma once

#include <string>

#include "error/result.h"
#include "parse/tokenize/token.h"
#include "parse/tokenize/tokenizer_state.h"
#include "tree/attribute.h"

namespace quarn {

// Reads one attribute at the cursor onto the end of `attributes`; says whether one began
// there (when none does, the cursor and the list are unchanged). Fails on a value that is
// neither quoted nor braced and on braces that hold no expression.
Result<bool> scan_attribute(Tokenizer& t, TokenAttributeList& attributes);
// A Python expression up to the closing bracket at depth 0, which stays at the cursor.
std::string read_balanced_expression(Tokenizer& t);
// The tree's attribute, taking the texts out of a token attribute that is not read again.
Attribute to_attribute(TokenAttribute&& attribute);

}  // namespace quarn
