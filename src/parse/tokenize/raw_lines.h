#pragma once

#include "error/result.h"
#include "parse/tokenize/line_tokens.h"
#include "parse/tokenize/token.h"
#include "parse/tokenize/tokenizer_state.h"

namespace quarn {

// The `raw:` line, which leaves no token at all; the lines below it are its body.
void open_raw_block(Tokenizer& t, TokenList& tokens, const LineStart& line);

// A line of a `raw:` block's body is text, up to the `end` line at the block's own width.
void tokenize_raw_block_line(Tokenizer& t, TokenList& tokens, const LineStart& line);

// The body of a style or script element ends at its closing tag. A line that begins
// with it is markup again; so is the rest of a body line from the closing tag on, which
// keeps `<style>a{}</style>` on one line from swallowing the lines below.
Status tokenize_raw_element_line(Tokenizer& t, TokenList& tokens);

}  // namespace quarn
