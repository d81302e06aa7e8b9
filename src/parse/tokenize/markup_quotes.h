#pragma once

#include <cstddef>
#include <string_view>

#include "parse/tokenize/tokenizer_state.h"

namespace quarn {

// Where a markup scan goes on after the quote at `i` of `source`. Only a pair of quotes
// makes a quoted run: an apostrophe inside a word (It's, l'eau) and a quote that nothing
// closes on its line are text, so prose keeps its tags. Once a quote is known to stay
// open to `unclosed`, every later one of its kind before that point is too, so no line
// is searched twice.
size_t after_markup_quote(std::string_view source, size_t i, UnclosedQuotes& unclosed);

}  // namespace quarn
