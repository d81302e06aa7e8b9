#pragma once

#include <string_view>

#include "error/result.h"
#include "parse/tokenize/token.h"
#include "parse/tokenize/tokenizer_state.h"

namespace quarn {

bool is_decorator_line(std::string_view rest);

// An `@` line is a decorator. One that decorates no block is markup text below the top
// level, which only the tree builder knows: when its markup reading ends with the line,
// that reading follows the decorator, for the builder to choose. One whose `@` no
// expression follows, like `@shop on social media`, is markup text at every level.
Status emit_decorator_line(Tokenizer& t, TokenList& tokens, std::string_view rest);

}  // namespace quarn
