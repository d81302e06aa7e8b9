#pragma once

#include <string_view>

#include "error/result.h"
#include "parse/tokenize/token.h"
#include "parse/tokenize/tokenizer_state.h"

namespace quarn {

// What the component and slot tags begin with. A slot's prefix begins with the
// component's, so a test for both looks for the slot's first.
constexpr std::string_view kSlotOpenPrefix = "<{...";
constexpr std::string_view kSlotClosePrefix = "</{...";
constexpr std::string_view kDynamicOpenPrefix = "<{";
constexpr std::string_view kDynamicClosePrefix = "</{";

// Reads only the component opening tag at the cursor; says whether it was self-closing.
Result<bool> read_dynamic_open_tag(Tokenizer& t, TokenList& tokens);
void emit_slot_open(Tokenizer& t, TokenList& tokens);
void emit_slot_close(Tokenizer& t, TokenList& tokens);
void emit_dynamic_close_tag(Tokenizer& t, TokenList& tokens);

}  // namespace quarn
