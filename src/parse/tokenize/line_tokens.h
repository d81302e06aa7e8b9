#pragma once

#include <cstdint>
#include <optional>

#include "parse/tokenize/token.h"
#include "parse/tokenize/tokenizer_state.h"
#include "tree/position.h"

namespace quarn {

// Where the current physical line began and how far its spaces and tabs indent it.
struct LineStart {
  Position start;
  uint64_t width = 0;
  bool after_tag = false;  // the rest of a line that a tag handed back
  // The characters of the indentation up to its last form feed, which count for nothing.
  uint64_t form_feed_prefix = 0;

  bool has_indent() const { return width != 0; }
};

// The tokens that lines of every kind end with or begin with.

// Appends the Newline of the line ending at the cursor, if it stands on one.
void finish_line(Tokenizer& t, TokenList& tokens);
// Moves to the end of the line and returns the span passed over.
Span skip_line(Tokenizer& t);
// The rest of the line as one Text token.
void push_text_line(Tokenizer& t, TokenList& tokens);
// Removes the Indent that this line appended, if it made one.
std::optional<IndentToken> take_line_indent(TokenList& tokens, const LineStart& line);

}  // namespace quarn
