#include "parse/tokenize/markup_scanner.h"

#include <utility>

#include "parse/tokenize/component_tags.h"
#include "parse/tokenize/cursor.h"
#include "parse/tokenize/markup_quotes.h"
#include "parse/tokenize/open_tag.h"
#include "parse/tokenize/scan_errors.h"
#include "text/expression_scan.h"
#include "text/html.h"
#include "text/trim.h"
#include "text/unicode.h"
#include "text/utf8.h"

namespace quarn {
namespace {

// A tag name begins with a letter (the caller has seen it); a ':' after that keeps a
// prefixed name such as `o:p` or `atom:link` whole.
bool is_tag_name_char(char c) {
  return is_ascii_letter(c) || is_ascii_digit(c) || c == '_' || c == '-' || c == ':';
}

// The byte `ahead` places after the cursor, or NUL past the end (no test looks for NUL).
char byte_ahead(const Tokenizer& t, size_t ahead) {
  const std::string_view rest = remaining(t);
  return ahead < rest.size() ? rest[ahead] : '\0';
}

std::string_view text_between(const Tokenizer& t, uint64_t start, uint64_t stop) {
  return t.source.substr(start, stop - start);
}

// The characters collected since the last token: always the source from `start` to
// the cursor, so the text is copied only when it becomes a token.
struct PendingText {
  Position start;
  uint64_t blank_until = 0;  // the text before this offset is known to be whitespace
  bool blank = true;
};

void restart_pending(PendingText& pending, const Tokenizer& t) {
  pending = PendingText{t.position(), t.offset, true};
}

void push_pending(const Tokenizer& t, TokenList& tokens, const PendingText& pending) {
  if (t.offset == pending.start.offset) return;
  push_token(tokens, TextToken{std::string(text_between(t, pending.start.offset, t.offset)),
                                   Span{pending.start, t.position()}});
}

// Looks only at what was added since the last call, so a line full of '#' stays linear.
bool pending_is_blank(const Tokenizer& t, PendingText& pending) {
  while (pending.blank && pending.blank_until < t.offset) {
    size_t length = 0;
    if (!is_white_space(decode_utf8(t.source, pending.blank_until, length))) {
      pending.blank = false;
    } else {
      pending.blank_until += length;
    }
  }
  return pending.blank && t.offset > pending.start.offset;
}

void emit_trailing_comment(Tokenizer& t, TokenList& tokens) {
  const Position start = t.position();
  std::string text = take_rest_of_line(t);
  push_token(tokens, CommentToken{std::move(text), Span{start, t.position()}, true});
}

void emit_literal_brace(Tokenizer& t, TokenList& tokens) {
  const Position start = t.position();
  const char brace = t.source[t.offset];
  advance(t);
  advance(t);
  push_token(tokens, LiteralBraceToken{Span{start, t.position()}, brace});
}

// `{...}` and `{...name}` stand for the children passed to a component.
std::string interpolation_text(std::string_view collected) {
  constexpr std::string_view kChildren = "...";
  const std::string_view trimmed = trim(collected);
  if (!trimmed.starts_with(kChildren)) return std::string(collected);
  const std::string_view slot = trim(trimmed.substr(kChildren.size()));
  if (slot.empty()) return "children";
  std::string text = "children_";
  text.append(slot);
  return text;
}

// An interpolation runs to its closing brace, over line breaks if need be; one that
// the input ends inside of would swallow the rest of the template.
Status scan_interpolation(Tokenizer& t, TokenList& tokens) {
  const Position start = t.position();
  advance(t);
  const Span brace{start, t.position()};
  const uint64_t body_start = t.offset;
  const size_t body_stop = interpolation_end(t.source, body_start);
  if (body_stop == std::string_view::npos) return unclosed_interpolation_error(brace);
  advance_to(t, body_stop + 1);
  push_token(tokens, ExpressionToken{
      interpolation_text(text_between(t, body_start, body_stop)), Span{start, t.position()}});
  return Ok{};
}

void skip_tag_name(Tokenizer& t) {
  size_t i = t.offset;
  while (i < t.source.size() && is_tag_name_char(t.source[i])) ++i;
  advance_to(t, i);
}

// Returns true when the tag opened the body of a script or style element.
Result<bool> scan_open_tag(Tokenizer& t, TokenList& tokens) {
  OpenTagToken tag;
  const Position start = t.position();
  advance(t);
  skip_tag_name(t);
  const Position name_end = t.position();
  // `<h{level}>` would render the tag `h` with a shorthand attribute.
  if (remaining(t).starts_with('{')) {
    const size_t close = interpolation_end(t.source, t.offset + 1);
    const uint64_t stop = close == std::string_view::npos ? t.offset + 1 : close + 1;
    return field_in_tag_name_error(span_after(name_end, t.source, t.offset, stop));
  }
  tag.name = text_between(t, start.offset + 1, name_end.offset);
  const std::string_view tag_text = text_between(t, start.offset, name_end.offset);
  Result<OpenTagEnd> end = scan_open_tag_attributes(t, start, tag_text, tag.attribute_list);
  if (!end) return end.take_error();
  tag.name_span = Span{start, name_end};
  tag.tag_end = end.value().tag_end;
  tag.span = Span{start, t.position()};
  tag.self_closing = end.value().self_closing;
  const bool raw_text = !tag.self_closing && is_raw_text_element(tag.name);
  if (raw_text) t.raw_state = RawElement{std::string(tag.name)};
  push_token(tokens, std::move(tag));
  return raw_text;
}

// A closing tag ends at its '>' or, without one, at the end of its line.
void scan_close_tag(Tokenizer& t, TokenList& tokens) {
  const Position start = t.position();
  advance(t);
  advance(t);
  const uint64_t name_start = t.offset;
  skip_tag_name(t);
  std::string name(text_between(t, name_start, t.offset));
  const std::string_view line = rest_of_line(t);
  const size_t close = line.find('>');
  advance_to(t, t.offset + (close == std::string_view::npos ? line.size() : close + 1));
  push_token(tokens, CloseTagToken{std::move(name), Span{start, t.position()}});
}

enum class TagOutcome { NotATag, Scanned, RawTextBody };

Result<TagOutcome> scan_tag(Tokenizer& t, TokenList& tokens, const PendingText& pending) {
  const std::string_view rest = remaining(t);
  const char next = byte_ahead(t, 1);
  if (is_ascii_letter(next)) {
    push_pending(t, tokens, pending);
    Result<bool> raw_text = scan_open_tag(t, tokens);
    if (!raw_text) return raw_text.take_error();
    return raw_text.value() ? TagOutcome::RawTextBody : TagOutcome::Scanned;
  }
  // Component and slot tags inside a line are the tags they are at its start.
  if (rest.starts_with(kSlotOpenPrefix)) {
    push_pending(t, tokens, pending);
    emit_slot_open(t, tokens);
    return TagOutcome::Scanned;
  }
  if (rest.starts_with(kDynamicOpenPrefix)) {
    push_pending(t, tokens, pending);
    Result<bool> self_closing = read_dynamic_open_tag(t, tokens);
    if (!self_closing) return self_closing.take_error();
    return TagOutcome::Scanned;
  }
  if (rest.starts_with(kSlotClosePrefix)) {
    push_pending(t, tokens, pending);
    emit_slot_close(t, tokens);
    return TagOutcome::Scanned;
  }
  if (rest.starts_with(kDynamicClosePrefix)) {
    push_pending(t, tokens, pending);
    emit_dynamic_close_tag(t, tokens);
    return TagOutcome::Scanned;
  }
  if (next == '/' && is_ascii_letter(byte_ahead(t, 2))) {
    push_pending(t, tokens, pending);
    scan_close_tag(t, tokens);
    return TagOutcome::Scanned;
  }
  return TagOutcome::NotATag;
}

// The bytes that end a run of plain markup text: the line endings, quotes and the
// characters that may begin a token. Every other byte, those of longer UTF-8
// characters included, is text.
constexpr bool ends_plain_run(char c) {
  switch (c) {
    case '\n':
    case '\r':
    case '"':
    case '\'':
    case '#':
    case '<':
    case '{':
    case '}':
      return true;
    default:
      return false;
  }
}

}  // namespace

// The scan steps over bytes and moves the cursor only where a token begins or the
// scan ends, so plain text costs a table test a byte.
Status scan_markup_line(Tokenizer& t, TokenList& tokens) {
  const std::string_view source = t.source;
  PendingText pending;
  restart_pending(pending, t);
  size_t i = t.offset;
  UnclosedQuotes unclosed_until;
  if (t.markup_paused) {
    t.markup_paused = false;
    unclosed_until = t.markup_unclosed_until;
  }
  const size_t first_token = tokens.size();
  while (i < source.size()) {
    const char c = source[i];
    if (!ends_plain_run(c)) {
      ++i;
      continue;
    }
    if (c == '\n' || c == '\r') break;
    if (c == '"' || c == '\'') {
      i = after_markup_quote(source, i, unclosed_until);
      continue;
    }
    if (c == '#') {
      advance_to(t, i);
      if (pending_is_blank(t, pending)) {
        emit_trailing_comment(t, tokens);
        return Ok{};
      }
      ++i;
      continue;
    }
    const char next = i + 1 < source.size() ? source[i + 1] : '\0';
    if (c == '}' && next != '}') {
      ++i;
      continue;
    }
    advance_to(t, i);
    if (c == '<') {
      Result<TagOutcome> outcome = scan_tag(t, tokens, pending);
      if (!outcome) return outcome.take_error();
      if (outcome.value() == TagOutcome::RawTextBody) return Ok{};
      if (outcome.value() == TagOutcome::NotATag) {
        ++i;
        continue;
      }
    } else {
      push_pending(t, tokens, pending);
      if (c == next) {
        emit_literal_brace(t, tokens);
      } else if (Status interpolation = scan_interpolation(t, tokens); !interpolation) {
        return interpolation;
      }
    }
    restart_pending(pending, t);
    i = t.offset;
    // A long line is handed over in pieces, so its tokens are never all held at once.
    if (t.markup_piece_tokens != 0 && tokens.size() - first_token >= t.markup_piece_tokens &&
        !at_end(t) && !at_line_ending(t)) {
      t.markup_paused = true;
      t.markup_unclosed_until = unclosed_until;
      return Ok{};
    }
  }
  advance_to(t, i);
  push_pending(t, tokens, pending);
  return Ok{};
}

Status scan_dynamic_open_tag(Tokenizer& t, TokenList& tokens) {
  Result<bool> self_closing = read_dynamic_open_tag(t, tokens);
  if (!self_closing) return self_closing.take_error();
  // After "/>" the line tokenizer takes the rest of the line as a line of its own.
  if (self_closing.value() || at_end(t) || at_line_ending(t)) return Ok{};
  return scan_markup_line(t, tokens);
}

}  // namespace quarn
