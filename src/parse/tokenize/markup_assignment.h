#pragma once

#include <string>
#include <string_view>

#include "error/result.h"
#include "parse/tokenize/token.h"
#include "parse/tokenize/tokenizer_state.h"
#include "tree/position.h"

namespace quarn {

// `name = <markup>` on one line: a MarkupAssignment token followed by the tokens of its
// markup. Fails on a component call or slot in the markup, on an interpolation left open
// and on a style or script element that the line does not close.
Status emit_markup_assignment(Tokenizer& t, TokenList& tokens);

// A tag of a markup assignment that stays open at the end of its line.
CompileError tag_left_open_error(const Span& tag);

// Fails at the first component call or slot tag, or slot placeholder, in a markup
// assignment's `markup`: neither has a value that the assignment could hold.
Status check_plain_markup(std::string_view markup, const Position& start);

}  // namespace quarn
