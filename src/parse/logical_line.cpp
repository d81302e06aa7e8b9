#include "parse/logical_line.h"

#include "parse/cursor.h"
#include "text/bracket_scanner.h"

namespace quarn {

namespace {

bool is_indent_char(std::optional<char32_t> c) { return c == U' ' || c == U'\t'; }

}  // namespace

std::pair<std::string, Span> read_logical_line(Tokenizer& t) {
  const Position start = t.position();
  std::string text = take_rest_of_line(t);
  BracketScanner scanner;
  // Without an opening bracket the line ends the statement, strings or not.
  if (holds_opening_bracket(text)) scanner.feed(text);
  while (scanner.depth() > 0 && !at_end(t)) {
    // Each continuation line (blank ones included) joins with one line feed,
    // whatever ending the source used.
    const size_t piece = text.size();
    text += '\n';
    consume_line_ending(t);
    while (is_indent_char(peek(t))) {
      text += t.source[t.offset];
      advance(t);
    }
    if (!at_line_ending(t)) text += take_rest_of_line(t);
    scanner.feed(std::string_view(text).substr(piece));
  }
  return {std::move(text), Span{start, t.position()}};
}

}  // namespace quarn
