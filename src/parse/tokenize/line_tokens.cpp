/*
 * Helpers that every kind of line handler shares: they move the cursor over the rest of a line or
 * its ending and turn what they pass into Text, Newline or Indent tokens.
 */
#include "parse/tokenize/line_tokens.h"

#include <string>
#include <utility>

#include "parse/tokenize/cursor.h"

namespace quarn {

void finish_line(Tokenizer& t, TokenList& tokens) {
  // Off a line ending, nothing is appended and the cursor stays.
  if (!at_line_ending(t)) return;
  const Position start = t.position();
  consume_line_ending(t);
  push_token(tokens, NewlineToken{Span{start, t.position()}});
}

Span skip_line(Tokenizer& t) {
  const Position start = t.position();
  skip_rest_of_line(t);
  return Span{start, t.position()};
}

void push_text_line(Tokenizer& t, TokenList& tokens) {
  const Position start = t.position();
  std::string text = take_rest_of_line(t);
  push_token(tokens, TextToken{std::move(text), Span{start, t.position()}});
}

std::optional<IndentToken> take_line_indent(TokenList& tokens, const LineStart& line) {
  // Only an Indent still last in the list is taken, so one that later tokens already follow stays.
  if (!line.has_indent() || tokens.empty() || tokens.back().kind() != TokenKind::Indent) {
    return std::nullopt;
  }
  IndentToken indent = tokens.back().as<IndentToken>();
  tokens.pop_back();
  return indent;
}

}  // namespace quarn
