#pragma once

#include <string_view>

#include "error/result.h"
#include "parse/tokenize/token.h"
#include "parse/tokenize/tokenizer_state.h"
#include "tree/tag_marks.h"

namespace quarn {

// Reads only the component opening tag at the cursor; says whether it was self-closing.
Result<bool> read_dynamic_open_tag(Tokenizer& t, TokenList& tokens);
void emit_slot_open(Tokenizer& t, TokenList& tokens);
void emit_slot_close(Tokenizer& t, TokenList& tokens);
void emit_dynamic_close_tag(Tokenizer& t, TokenList& tokens);

}  // namespace quarn
