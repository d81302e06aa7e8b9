#include "parse/attributes.h"

#include <string_view>

#include "parse/cursor.h"
#include "parse/markup_scanner.h"
#include "parse/python_text.h"
#include "parse/expression_scan.h"
#include "parse/interpolation.h"
#include "text/unicode.h"

namespace quarn {
namespace {

bool is_name_punctuation(char32_t c) { return c == '-' || c == ':' || c == '@' || c == '_'; }

bool is_ascii_letter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

bool is_name_start(char32_t c) {
  if (c < 0x80) return is_name_punctuation(c) || is_ascii_letter(c);
  return is_alphabetic(c);
}

bool is_name_char(char32_t c) {
  if (c < 0x80) return is_name_punctuation(c) || is_ascii_letter(c) || (c >= U'0' && c <= U'9');
  return is_alphabetic(c) || is_numeric(c);
}

bool is_quote(char32_t c) { return c == '"' || c == '\''; }

// The prefixes are ASCII, one byte a character.
void advance_by(Tokenizer& t, size_t count) { advance_to(t, t.offset + count); }

std::string_view text_between(const Tokenizer& t, uint64_t start, uint64_t stop) {
  return t.source.substr(start, stop - start);
}

// `{e}`, `{**e}` or `{...n}`, with the cursor on the '{'.
TokenAttribute scan_braced_attribute(Tokenizer& t) {
  TokenAttribute attribute;
  const Position brace = t.position();
  advance(t);
  const std::string_view after_brace = remaining(t);
  if (after_brace.starts_with("**")) {
    advance_by(t, 2);
    attribute.kind = TokenAttributeKind::Spread;
    attribute.value_text = read_balanced_expression(t);
  } else if (after_brace.starts_with("...")) {
    advance_by(t, 3);
    attribute.kind = TokenAttributeKind::SlotMarker;
    attribute.value_text = std::string(trim(read_until_closer(t, U'}')));
  } else {
    attribute.kind = TokenAttributeKind::Shorthand;
    attribute.value_text = read_balanced_expression(t);
  }
  attribute.value_span = Span{brace, t.position()};
  advance(t);
  attribute.span = Span{brace, t.position()};
  return attribute;
}

// The end of a quoted value whose text starts at `from`: the offset of the quote that
// closes it, or the end of the input. Only an interpolation nests brackets and strings,
// so a quote inside `{d["k"]}` belongs to it; `(`, `)`, `[` and `]` are ordinary
// characters, and a doubled brace is one literal brace. An interpolation that is never
// closed takes the rest of the input, as it does in text.
size_t quoted_value_end(std::string_view text, size_t from, char quote) {
  size_t i = from;
  while (i < text.size()) {
    const char c = text[i];
    if (c == quote) return i;
    if (c != '{') {
      ++i;
    } else if (i + 1 < text.size() && text[i + 1] == '{') {
      i += 2;
    } else {
      const size_t close = interpolation_end(text, i + 1);
      if (close == std::string_view::npos) return text.size();
      i = close + 1;
    }
  }
  return text.size();
}

// The value after `name=`, with the cursor on the character after the '='.
void scan_attribute_value(Tokenizer& t, TokenAttribute& attribute) {
  const std::optional<char32_t> c = peek(t);
  if (c == U'{') {
    const Position brace = t.position();
    advance(t);
    attribute.value_text = read_balanced_expression(t);
    advance(t);
    attribute.kind = TokenAttributeKind::Expression;
    attribute.value_span = Span{brace, t.position()};
    return;
  }
  if (c && is_quote(*c)) {
    advance(t);
    const uint64_t start = t.offset;
    advance_to(t, quoted_value_end(t.source, start, static_cast<char>(*c)));
    attribute.value_text = std::string(text_between(t, start, t.offset));
    advance(t);
    attribute.kind = TokenAttributeKind::Quoted;
  }
  // Anything else leaves a Bare name: an unquoted value is read as a further attribute.
}

// A quoted value holds interpolations when, read left to right as its parts are split,
// a '{' opens a field: "{{" and "}}" are literal braces and so is a lone '}', so the
// first '{' that is not doubled opens one. A field that never closes takes the rest of
// the value and is none.
bool has_interpolation(std::string_view value_text) {
  for (size_t i = 0; i < value_text.size(); ++i) {
    if (value_text[i] != '{') continue;
    if (i + 1 >= value_text.size() || value_text[i + 1] != '{') {
      return interpolation_end(value_text, i + 1) != std::string_view::npos;
    }
    ++i;
  }
  return false;
}

}  // namespace

std::optional<TokenAttribute> scan_attribute(Tokenizer& t) {
  const std::optional<char32_t> first = peek(t);
  if (!first) return std::nullopt;
  if (*first == U'{') return scan_braced_attribute(t);
  if (!is_name_start(*first)) return std::nullopt;

  TokenAttribute attribute;
  attribute.kind = TokenAttributeKind::Bare;
  const Position start = t.position();
  size_t end = t.offset;
  while (end < t.source.size()) {
    size_t length = 1;
    const unsigned char byte = static_cast<unsigned char>(t.source[end]);
    const char32_t c = byte < 0x80 ? byte : decode_utf8(t.source, end, length);
    if (!is_name_char(c)) break;
    end += length;
  }
  advance_to(t, end);
  attribute.name = std::string(text_between(t, start.offset, t.offset));
  if (peek(t) == U'=') {
    advance(t);
    scan_attribute_value(t, attribute);
  }
  attribute.span = Span{start, t.position()};
  return attribute;
}

std::string read_balanced_expression(Tokenizer& t) {
  const uint64_t start = t.offset;
  advance_to(t, balanced_expression_end(t.source, start));
  return std::string(text_between(t, start, t.offset));
}

Attribute to_attribute(TokenAttribute&& attribute) {
  Attribute result;
  result.span = attribute.span;
  const Span value_span = attribute.value_span.value_or(Span{});
  std::string& name = attribute.name;
  std::string& value = attribute.value_text;
  switch (attribute.kind) {
    case TokenAttributeKind::Quoted:
      if (has_interpolation(value)) {
        result.payload = InterpolatedAttribute{std::move(name), std::move(value)};
      } else {
        result.payload = StaticAttribute{std::move(name), std::move(value)};
      }
      break;
    case TokenAttributeKind::Expression:
      parenthesize_tuple(value);
      result.payload = ExpressionAttribute{std::move(name), std::move(value), value_span};
      break;
    case TokenAttributeKind::Bare:
      result.payload = BooleanAttribute{std::move(name)};
      break;
    case TokenAttributeKind::Shorthand:
      result.payload = ShorthandAttribute{std::move(value), value_span};
      break;
    case TokenAttributeKind::Spread:
      result.payload = SpreadAttribute{std::move(value), value_span};
      break;
    case TokenAttributeKind::SlotMarker:
      result.payload = SlotMarkerAttribute{value_span, std::move(value)};
      break;
  }
  return result;
}

}  // namespace quarn
