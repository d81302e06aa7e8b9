#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "error/diagnostic.h"
#include "error/result.h"
#include "parse/token.h"
#include "parse/tokenizer_state.h"

namespace quarn {

// Scans markup from the cursor to the end of its physical line (further when a tag,
// value or interpolation spans lines). Never consumes the final line ending.
Status scan_markup_line(Tokenizer& t, TokenList& tokens);
// The cursor is on the '<' of "<{"; reads the component opening tag and, after '>',
// the rest of its line.
Status scan_dynamic_open_tag(Tokenizer& t, TokenList& tokens);
// Reads only the component opening tag at the cursor; says whether it was self-closing.
Result<bool> read_dynamic_open_tag(Tokenizer& t, TokenList& tokens);
void emit_slot_open(Tokenizer& t, TokenList& tokens);
void emit_slot_close(Tokenizer& t, TokenList& tokens);
void emit_dynamic_close_tag(Tokenizer& t, TokenList& tokens);

// Reads up to `closer` at bracket depth 0 (or the end of input); the cursor stays on it.
// The text read is a view into the source.
std::string_view read_until_closer(Tokenizer& t, char32_t closer);
// A line inside an opening tag that opens a Python block is an error.
std::optional<Diagnostic> check_statement_in_open_tag(Tokenizer& t, std::string_view tag_text);

}  // namespace quarn
