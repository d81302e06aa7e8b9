#pragma once

#include "error/result.h"
#include "parse/tokenize/token.h"
#include "parse/tokenize/tokenizer_state.h"

namespace quarn {

// Scans markup from the cursor to the end of its physical line (further when a tag,
// value or interpolation spans lines). Never consumes the final line ending.
Status scan_markup_line(Tokenizer& t, TokenList& tokens);
// The cursor is on the '<' of "<{"; reads the component opening tag and, after '>',
// the rest of its line.
Status scan_dynamic_open_tag(Tokenizer& t, TokenList& tokens);

}  // namespace quarn
