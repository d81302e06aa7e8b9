#pragma once

#include "error/result.h"
#include "parse/tokenize/token.h"
#include "parse/tokenize/tokenizer_state.h"

namespace quarn {

// Builders of one Python line each: they read from the cursor (the first character
// after the indentation), append one token and leave the cursor at the end of the
// last line read, before its line ending.
void emit_block_start(Tokenizer& t, TokenList& tokens);
void emit_block_continue(Tokenizer& t, TokenList& tokens);
void emit_python_line(Tokenizer& t, TokenList& tokens);
void emit_decorator(Tokenizer& t, TokenList& tokens);

}  // namespace quarn
