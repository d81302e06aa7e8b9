#pragma once

#include <string_view>

#include "error/result.h"
#include "parse/tokenize/token.h"
#include "parse/tokenize/tokenizer_state.h"

namespace quarn {

// The tokenizer of `source`, at its start.
Tokenizer open_tokenizer(std::string_view source);

// One iteration of the line loop: a physical line, or the rest of one that a tag handed
// back; at the end of the input the Eof token. Says whether more lines follow.
Result<bool> tokenize_line(Tokenizer& t, TokenList& tokens);

}  // namespace quarn
