#pragma once

#include "error/result.h"
#include "parse/tokenize/token.h"
#include "parse/tokenize/tokenizer_state.h"

namespace quarn {

// Reads the quoted value whose opening quote is at the cursor into `attribute`, as a
// Quoted one, and leaves the cursor after its closing quote (or at the end of the
// input). A value that holds fields keeps its text as written and its parts, each field
// read as an f-string replacement field; one without keeps the text it stands for.
// Fails on a field that holds no expression.
Status scan_quoted_value(Tokenizer& t, TokenAttribute& attribute);

}  // namespace quarn
