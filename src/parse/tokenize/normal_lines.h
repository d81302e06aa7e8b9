#pragma once

#include "error/result.h"
#include "parse/tokenize/line_tokens.h"
#include "parse/tokenize/token.h"
#include "parse/tokenize/tokenizer_state.h"

namespace quarn {

// An ordinary line, outside `raw:` blocks and style or script bodies, from the cursor
// after its indentation: the first test that fits decides what kind of line it is.
Status tokenize_normal_line(Tokenizer& t, TokenList& tokens, const LineStart& line);

}  // namespace quarn
