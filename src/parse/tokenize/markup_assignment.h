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

// The default that an annotated markup assignment in the header gives the prop it
// declares: the markup as the body of a triple-quoted f-string inside `safe(...)`.
// Interpolations are escaped as in markup text, formatted as their f-string fields would
// format them; doubled braces stay literal braces, and a lone '}', a backslash, a double
// quote or a NUL is written so that the string holds it unchanged. `start` is where the markup stands; an
// interpolation left open on the line is an error at its brace.
Result<std::string> markup_assignment_value(std::string_view markup, const Position& start);

// Fails at the first component call or slot tag, or slot placeholder, in a markup
// assignment's `markup`: neither has a value that the assignment could hold.
Status check_plain_markup(std::string_view markup, const Position& start);

}  // namespace quarn
