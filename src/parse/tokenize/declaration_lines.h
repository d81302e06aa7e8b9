#pragma once

#include <string_view>

#include "error/result.h"
#include "parse/tokenize/line_tokens.h"
#include "parse/tokenize/token.h"
#include "parse/tokenize/tokenizer_state.h"

namespace quarn {

// Whether a line shaped like a declaration that is no Python statement can still declare
// a prop: its name is a name and its annotation and default are Python expressions (an
// empty annotation declares none). `*` and `**` lines are left to the tree builder. The
// parse stands a plain name in for the prop's, which may be `class`, renamed later.
Result<bool> reads_as_declaration(Tokenizer& t, std::string_view rest);

// A line like `note: str` is a prop declaration in the header, and a line like
// `Total: {total}` Python there and markup text anywhere else; only the tree builder
// knows which of the two it is in. When both readings end with the line, the line is
// given as a Python line followed by its markup tokens, for the builder to choose;
// otherwise the header estimate decides. A line like `esle:` is such a line too, and the
// builder reports it when it takes the markup reading.
Status emit_declaration_like_line(Tokenizer& t, TokenList& tokens, std::string_view rest,
                                  const LineStart& line);

}  // namespace quarn
