#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "parse/tokenize/cursor.h"
#include "parse/tokenize/token.h"
#include "parse/tokenize/tokenizer_state.h"

namespace quarn {

// Whether the markup reading of the line at the cursor ends with the line; when it
// does, its tokens are appended and the cursor stands at the line's end, else the
// cursor stays where it was.
bool append_confined_markup(Tokenizer& t, TokenList& tokens, uint64_t line_stop);

// Pushes the line as a token of type `LineToken` and, when the line's markup reading ends
// with the line, that reading after it, for the tree builder to choose between the two.
// Otherwise only the line's token is left and the cursor stays at the line's start.
template <class LineToken>
bool emit_with_markup_reading(Tokenizer& t, TokenList& tokens, std::string_view rest) {
  const Position start = t.position();
  const size_t line_token = tokens.size();
  const Span span{start, position_after_on_line(start, rest)};
  push_token(tokens, LineToken{std::string(rest), span});
  if (append_confined_markup(t, tokens, t.offset + rest.size())) {
    tokens[line_token].template as<LineToken>().markup_tokens = tokens.size() - line_token - 1;
    return true;
  }
  tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(line_token) + 1, tokens.end());
  return false;
}

}  // namespace quarn
