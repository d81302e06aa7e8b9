#include "parse/markup_scanner.h"

#include <utility>

#include "parse/cursor.h"
#include "parse/expression_scan.h"
#include "parse/html.h"
#include "parse/open_tag.h"
#include "parse/python_text.h"
#include "parse/scan_errors.h"
#include "parse/unicode.h"

namespace quarn {
namespace {

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool is_tag_name_char(char c) {
  return is_ascii_letter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool is_line_ending(char32_t c) { return c == U'\n' || c == U'\r'; }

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
  tokens.push_back(Token{TextToken{std::string(text_between(t, pending.start.offset, t.offset)),
                                   Span{pending.start, t.position()}}});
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
  tokens.push_back(Token{CommentToken{std::move(text), Span{start, t.position()}, true}});
}

void emit_literal_brace(Tokenizer& t, TokenList& tokens) {
  const Position start = t.position();
  const char brace = t.source[t.offset];
  advance(t);
  advance(t);
  tokens.push_back(Token{LiteralBraceToken{Span{start, t.position()}, brace}});
}

// `{...}` and `{...name}` stand for the children passed to a component.
std::string interpolation_text(std::string_view collected) {
  const std::string_view trimmed = trim(collected);
  if (!trimmed.starts_with("...")) return std::string(collected);
  const std::string_view slot = trim(trimmed.substr(3));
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
  tokens.push_back(Token{ExpressionToken{
      interpolation_text(text_between(t, body_start, body_stop)), Span{start, t.position()}}});
  return Ok{};
}

void skip_tag_name(Tokenizer& t) {
  while (!at_end(t) && is_tag_name_char(t.source[t.offset])) advance(t);
}

// Returns true when the tag opened the body of a script or style element.
Result<bool> scan_open_tag(Tokenizer& t, TokenList& tokens) {
  OpenTagToken tag;
  const Position start = t.position();
  advance(t);
  skip_tag_name(t);
  const Position name_end = t.position();
  tag.name = std::string(text_between(t, start.offset + 1, name_end.offset));
  const std::string_view tag_text = text_between(t, start.offset, name_end.offset);
  Result<OpenTagEnd> end = scan_open_tag_attributes(t, start, tag_text, tag.attribute_list);
  if (!end) return end.take_error();
  tag.name_span = Span{start, name_end};
  tag.tag_end = end.value().tag_end;
  tag.span = Span{start, t.position()};
  tag.self_closing = end.value().self_closing;
  const bool raw_text = !tag.self_closing && is_raw_text_element(tag.name);
  if (raw_text) t.raw_state = RawElement{tag.name};
  tokens.push_back(Token{std::move(tag)});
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
  while (auto c = peek(t)) {
    if (is_line_ending(*c)) break;
    advance(t);
    if (*c == U'>') break;
  }
  tokens.push_back(Token{CloseTagToken{std::move(name), Span{start, t.position()}}});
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
  if (rest.starts_with("<{...")) {
    push_pending(t, tokens, pending);
    emit_slot_open(t, tokens);
    return TagOutcome::Scanned;
  }
  if (rest.starts_with("<{")) {
    push_pending(t, tokens, pending);
    Result<bool> self_closing = read_dynamic_open_tag(t, tokens);
    if (!self_closing) return self_closing.take_error();
    return TagOutcome::Scanned;
  }
  if (rest.starts_with("</{...")) {
    push_pending(t, tokens, pending);
    emit_slot_close(t, tokens);
    return TagOutcome::Scanned;
  }
  if (rest.starts_with("</{")) {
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

constexpr char32_t NO_QUOTE = 0;  // outside any quoted run

// One character `c` of a run quoted by `quote`; an escaped character cannot end it.
// Returns the quote state after it.
char32_t scan_quoted_char(Tokenizer& t, char32_t quote, char32_t c) {
  advance(t);
  if (c == U'\\') {
    advance(t);
    return quote;
  }
  return c == quote ? NO_QUOTE : quote;
}

}  // namespace

Status scan_markup_line(Tokenizer& t, TokenList& tokens) {
  PendingText pending;
  restart_pending(pending, t);
  char32_t quote = NO_QUOTE;
  while (auto c = peek(t)) {
    if (is_line_ending(*c)) break;
    if (quote != NO_QUOTE) {
      quote = scan_quoted_char(t, quote, *c);
      continue;
    }
    switch (*c) {
      case U'"':
      case U'\'':
        quote = *c;
        advance(t);
        break;
      case U'#':
        if (pending_is_blank(t, pending)) {
          emit_trailing_comment(t, tokens);
          return Ok{};
        }
        advance(t);
        break;
      case U'<': {
        Result<TagOutcome> outcome = scan_tag(t, tokens, pending);
        if (!outcome) return outcome.take_error();
        if (outcome.value() == TagOutcome::RawTextBody) return Ok{};
        if (outcome.value() == TagOutcome::NotATag) {
          advance(t);
        } else {
          restart_pending(pending, t);
        }
        break;
      }
      case U'{':
        push_pending(t, tokens, pending);
        if (byte_ahead(t, 1) == '{') {
          emit_literal_brace(t, tokens);
        } else if (Status interpolation = scan_interpolation(t, tokens); !interpolation) {
          return interpolation;
        }
        restart_pending(pending, t);
        break;
      case U'}':
        if (byte_ahead(t, 1) != '}') {
          advance(t);
          break;
        }
        push_pending(t, tokens, pending);
        emit_literal_brace(t, tokens);
        restart_pending(pending, t);
        break;
      default:
        advance(t);
        break;
    }
  }
  push_pending(t, tokens, pending);
  return Ok{};
}

std::string read_until_closer(Tokenizer& t, char32_t closer) {
  const uint64_t start = t.offset;
  uint64_t depth = 0;
  while (auto c = peek(t)) {
    if (*c == U'(' || *c == U'[' || *c == U'{') {
      ++depth;
    } else if (*c == closer && depth == 0) {
      break;
    } else if ((*c == U')' || *c == U']' || *c == U'}') && depth > 0) {
      --depth;
    }
    advance(t);
  }
  return std::string(text_between(t, start, t.offset));
}

}  // namespace quarn
