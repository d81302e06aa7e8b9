#include "parse/tokenize/line_loop.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "parse/tokenize/cursor.h"
#include "parse/tokenize/line_tokens.h"
#include "parse/tokenize/markup_scanner.h"
#include "parse/tokenize/normal_lines.h"
#include "parse/tokenize/raw_lines.h"

namespace quarn {

namespace {

struct Indentation {
  uint64_t width = 0;
  uint64_t form_feed_prefix = 0;
};

// A form feed in the indentation, the page break some editors put between definitions,
// starts the count again, as in Python; only the start of a line is indentation.
Indentation read_indentation(Tokenizer& t, bool at_line_start) {
  Indentation indentation;
  size_t end = t.offset;
  for (; end < t.source.size(); ++end) {
    const char c = t.source[end];
    if (c == '\f' && at_line_start) {
      indentation = Indentation{0, end - t.offset + 1};
      continue;
    }
    if (c != ' ' && c != '\t') break;
    indentation.width += c == '\t' ? 4 : 1;
  }
  advance_to(t, end);
  return indentation;
}

Status tokenize_line_body(Tokenizer& t, TokenList& tokens, const LineStart& line) {
  if (std::holds_alternative<RawBlock>(t.raw_state)) {
    tokenize_raw_block_line(t, tokens, line);
    return Ok{};
  }
  if (std::holds_alternative<RawElement>(t.raw_state)) return tokenize_raw_element_line(t, tokens);
  return tokenize_normal_line(t, tokens, line);
}

// Tokens a markup scan makes before the line loop hands them over: a handful of
// lines' worth of markup.
constexpr uint64_t kMarkupPieceTokens = 64;

}  // namespace

Result<bool> tokenize_line(Tokenizer& t, TokenList& tokens) {
  const size_t first_token = tokens.size();
  if (t.markup_paused) {
    Status status = scan_markup_line(t, tokens);
    if (!status) return status.take_error();
    finish_line(t, tokens);
    t.header.note_tokens(tokens, first_token);
    return true;
  }
  if (!at_end(t)) {
    const bool after_tag = t.offset > 0 && t.source[t.offset - 1] != '\n' &&
                           t.source[t.offset - 1] != '\r';
    const Position start = t.position();
    const Indentation indentation = read_indentation(t, !after_tag);
    const LineStart line{start, indentation.width, after_tag, indentation.form_feed_prefix};
    if (line.has_indent()) {
      const Span blanks{line.start, t.position()};
      // Blanks that follow a tag on its line are text, as they are between two tags:
      // only those at the start of a line indent it.
      if (after_tag) {
        push_token(tokens, TextToken{std::string(t.source.substr(line.start.offset,
                                                                 t.offset - line.start.offset)),
                                     blanks});
      } else {
        push_token(tokens, IndentToken{blanks, line.width});
      }
    }
    if (!at_end(t)) {
      if (at_line_ending(t)) {
        finish_line(t, tokens);
        return true;
      }
      const uint64_t body_start = t.offset;
      // A comment line takes no part in indentation, so it ends no body.
      const bool comment_line = t.source[t.offset] == '#' &&
                                std::holds_alternative<RawNormal>(t.raw_state) &&
                                !line.after_tag;
      if (!comment_line) {
        t.header.line_starts_at(t.column - line.form_feed_prefix);
      }
      Status status = tokenize_line_body(t, tokens, line);
      if (!status) return status.take_error();
      // Every line handler consumes at least the first character after the indentation;
      // one that did not would loop here for ever.
      if (t.offset == body_start) {
        return CompileError::internal("the tokenizer made no progress on a line");
      }
      t.header.note_tokens(tokens, first_token);
      return true;
    }
  }
  push_token(tokens, EofToken{t.position()});
  return false;
}

Tokenizer open_tokenizer(std::string_view source) {
  Tokenizer t;
  t.source = source;
  t.markup_piece_tokens = kMarkupPieceTokens;
  return t;
}

}  // namespace quarn
