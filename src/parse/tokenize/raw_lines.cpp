/*
 * Tokenizes the lines whose text is not read as markup: the body of a `raw:` block, kept as text
 * up to an `end` line at the block's width, and the body of an element in RawElement state, kept
 * as text up to its closing tag. Each function sets `t.raw_state`, which decides how the following
 * lines are read, so opening and closing must set it before the next line is taken.
 */
#include "parse/tokenize/raw_lines.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "parse/lines/line_classifiers.h"
#include "parse/tokenize/cursor.h"
#include "parse/tokenize/markup_scanner.h"
#include "text/trim.h"

namespace quarn {

void open_raw_block(Tokenizer& t, TokenList& tokens, const LineStart& line) {
  take_line_indent(tokens, line);
  skip_rest_of_line(t);
  // Records the `raw:` line's width; both the closing test and the trimming of body indentation
  // measure against it.
  t.raw_state = RawBlock{line.width};
  consume_line_ending(t);
}

void tokenize_raw_block_line(Tokenizer& t, TokenList& tokens, const LineStart& line) {
  const uint64_t block_width = std::get<RawBlock>(t.raw_state).width;
  // Only an `end` at exactly the block's width closes it, so a deeper `end` line stays body text;
  // the closing line, like the opening one, leaves no token.
  if (line.width == block_width && is_end_line(rest_of_line(t))) {
    t.raw_state = RawNormal{};
    take_line_indent(tokens, line);
    skip_rest_of_line(t);
    consume_line_ending(t);
    return;
  }
  // The body keeps only the indentation beyond the `raw:` line's own.
  if (const std::optional<IndentToken> indent = take_line_indent(tokens, line);
      indent && indent->width > block_width) {
    // With the block at width 2, a body line at width 6 keeps an Indent of 4, and one at width 2
    // or less keeps none.
    push_token(tokens, IndentToken{indent->span, indent->width - block_width});
  }
  push_text_line(t, tokens);
  finish_line(t, tokens);
}

Status tokenize_raw_element_line(Tokenizer& t, TokenList& tokens) {
  const std::string closer = "</" + std::get<RawElement>(t.raw_state).name;
  const std::string_view rest = rest_of_line(t);
  // A closer after leading blanks counts as at the start, so 0 hands the whole line, blanks
  // included, to the markup scan; otherwise the first match anywhere splits the line.
  const size_t at = trim(rest).starts_with(closer) ? 0 : rest.find(closer);
  if (at == std::string_view::npos) {
    push_text_line(t, tokens);
    finish_line(t, tokens);
    return Ok{};
  }
  if (at > 0) {
    const Position start = t.position();
    // The text before the closer becomes a Text token, and the cursor moves onto the '<' where the
    // markup scan begins.
    advance_to(t, t.offset + at);
    push_token(tokens, TextToken{std::string(rest.substr(0, at)), Span{start, t.position()}});
  }
  // Leaving raw state before the scan lets the closing tag, and anything after it on the line, be
  // read as markup.
  t.raw_state = RawNormal{};
  Status status = scan_markup_line(t, tokens);
  if (!status) return status;
  finish_line(t, tokens);
  return Ok{};
}

}  // namespace quarn
