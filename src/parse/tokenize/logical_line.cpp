#include "parse/tokenize/logical_line.h"

#include "parse/tokenize/cursor.h"
#include "text/statement_scan.h"

namespace quarn {

namespace {

// Only a bracket, a quote or a final backslash can leave a statement open at the end of
// a line.
bool holds_opener(std::string_view text) {
  if (text.ends_with('\\')) return true;
  for (const char c : text) {
    if (c == '(' || c == '[' || c == '{' || c == '"' || c == '\'') return true;
  }
  return false;
}

bool is_indent_char(std::optional<char32_t> c) { return c == U' ' || c == U'\t'; }

// Reads the logical line that starts at the cursor into `text`, continuation lines
// included, and says whether it closed within `limit`, before the end of the source.
bool read_logical_line_into(Tokenizer& t, std::string& text, const LookAhead& limit) {
  text = take_rest_of_line(t);
  StatementScanner scanner;
  if (holds_opener(text)) scanner.feed(text);
  const size_t first_line = text.size();
  uint64_t lines = 0;
  while (scanner.continues() && !at_end(t)) {
    if (++lines > limit.lines || text.size() - first_line > limit.bytes) return false;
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
  return !scanner.continues();
}

}  // namespace

std::pair<std::string, Span> read_logical_line(Tokenizer& t) {
  const Position start = t.position();
  std::string text;
  read_logical_line_into(t, text, LookAhead{UINT64_MAX, UINT64_MAX});
  return {std::move(text), Span{start, t.position()}};
}

std::optional<std::string> read_logical_line_within(Tokenizer& t, const LookAhead& limit) {
  std::string text;
  if (!read_logical_line_into(t, text, limit)) return std::nullopt;
  return text;
}

}  // namespace quarn
