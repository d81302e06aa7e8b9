/*
 * Tokenizes one tag attribute at the cursor and later converts the token into a tree attribute.
 * scan_attribute chooses by the first character. A '{' leads to the shorthand, spread or
 * slot-marker forms; a name character starts a bare name. That name takes a value when '='
 * follows, read as a braced expression or a quoted value, and refused when unquoted. to_attribute
 * moves the token's strings into the matching payload, leaving the token's name and value
 * moved-from.
 */
#include "parse/tokenize/attributes.h"

#include <optional>
#include <string_view>

#include "parse/tokenize/cursor.h"
#include "parse/tokenize/quoted_value.h"
#include "parse/tokenize/scan_errors.h"
#include "text/expression_scan.h"
#include "text/fstring_field.h"
#include "text/html.h"
#include "text/trim.h"
#include "text/utf8.h"
#include "tree/tag_marks.h"

namespace quarn {
namespace {

bool is_quote(char c) { return c == '"' || c == '\''; }

// The blanks HTML allows around an attribute's '='.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Returns text.size() when only blanks remain.
size_t after_blanks(std::string_view text, size_t from) {
  while (from < text.size() && is_blank(text[from])) ++from;
  return from;
}

// The prefixes are ASCII, one byte a character.
void advance_by(Tokenizer& t, size_t count) { advance_to(t, t.offset + count); }

std::string_view text_between(const Tokenizer& t, uint64_t start, uint64_t stop) {
  return t.source.substr(start, stop - start);
}

// `{e}`, `{**e}` or `{...n}`, with the cursor on the '{'.
Status scan_braced_attribute(Tokenizer& t, TokenAttribute& attribute) {
  const Position brace = t.position();
  advance(t);
  const std::string_view after_brace = remaining(t);
  // The cursor is past the brace that both marks begin with.
  constexpr std::string_view spread = kSpreadOpen.substr(1);
  constexpr std::string_view slot_marker = kSlotMarkerOpen.substr(1);
  if (after_brace.starts_with(spread)) {
    advance_by(t, spread.size());
    attribute.kind = TokenAttributeKind::Spread;
    attribute.value_text = read_balanced_expression(t);
  } else if (after_brace.starts_with(slot_marker)) {
    advance_by(t, slot_marker.size());
    attribute.kind = TokenAttributeKind::SlotMarker;
    // A slot marker's name is trimmed and may be empty, unlike the other braced forms.
    attribute.value_text = std::string(trim(read_until_closer(t, U'}')));
  } else {
    attribute.kind = TokenAttributeKind::Shorthand;
    attribute.value_text = read_balanced_expression(t);
  }
  attribute.value_span = Span{brace, t.position()};
  // `closed` is false when input ended before the closer, which skips the empty-value error below.
  const bool closed = !at_end(t);
  advance(t);
  attribute.span = Span{brace, t.position()};
  // For example, `{ }` gives an empty-interpolation error and `{** }` an empty-spread error, while
  // an empty slot marker is kept.
  if (closed && attribute.kind != TokenAttributeKind::SlotMarker &&
      trim(attribute.value_text).empty()) {
    return attribute.kind == TokenAttributeKind::Spread ? empty_spread_error(attribute.span)
                                                        : empty_interpolation_error(attribute.span);
  }
  return Ok{};
}

// Whether an unquoted value would end at `i`: at a blank, the tag's '>' or its "/>".
bool ends_unquoted_value(std::string_view text, size_t i) {
  // The caller must keep `i` below text.size().
  const char c = text[i];
  return is_blank(c) || c == '>' || (c == '/' && i + 1 < text.size() && text[i + 1] == '>');
}

// The value after `name=`, with the cursor right after the '='. Blanks may stand before
// it; a value without quotes or braces is refused rather than read as further attributes.
Status scan_attribute_value(Tokenizer& t, TokenAttribute& attribute, const Position& name_start) {
  const std::string_view source = t.source;
  // Blanks, line breaks included, may separate '=' from its value.
  const size_t value_start = after_blanks(source, t.offset);
  // `name=` right before the tag's end keeps the bare name.
  if (value_start == source.size() || ends_unquoted_value(source, value_start)) return Ok{};
  const char c = source[value_start];
  if (c == '{') {
    advance_to(t, value_start);
    const Position brace = t.position();
    advance(t);
    attribute.value_text = read_balanced_expression(t);
    const bool closed = !at_end(t);
    advance(t);
    attribute.kind = TokenAttributeKind::Expression;
    attribute.value_span = Span{brace, t.position()};
    if (closed && trim(attribute.value_text).empty()) {
      return empty_interpolation_error(*attribute.value_span);
    }
    return Ok{};
  }
  if (is_quote(c)) {
    advance_to(t, value_start);
    return scan_quoted_value(t, attribute);
  }
  // The value's end is found only to size the error. For `a=b c`, the span covers `a=b` and the
  // value `b` is quoted in the message.
  size_t value_end = value_start;
  while (value_end < source.size() && !ends_unquoted_value(source, value_end)) ++value_end;
  return unquoted_value_error(span_after(name_start, source, name_start.offset, value_end),
                              attribute.name, text_between(t, value_start, value_end));
}

}  // namespace

// Returns false without consuming anything at the end of input, or when the character is neither
// '{' nor a name character. Otherwise it appends one attribute and returns true.
Result<bool> scan_attribute(Tokenizer& t, TokenAttributeList& attributes) {
  const std::optional<char32_t> first = peek(t);
  if (!first) return false;
  if (*first == U'{') {
    if (Status braced = scan_braced_attribute(t, attributes.emplace_back()); !braced) {
      return braced.take_error();
    }
    return true;
  }
  // A name is read as HTML reads one, so `#default`, `[hidden]` and `(click)` stay whole.
  if (!is_attribute_name_character(*first)) return false;

  TokenAttribute& attribute = attributes.emplace_back();
  attribute.kind = TokenAttributeKind::Bare;
  const Position start = t.position();
  size_t end = t.offset;
  while (end < t.source.size()) {
    size_t length = 1;
    const unsigned char byte = static_cast<unsigned char>(t.source[end]);
    // An ASCII byte is its own character; any other is decoded, and `length` becomes its byte
    // count.
    const char32_t c = byte < 0x80 ? byte : decode_utf8(t.source, end, length);
    if (!is_attribute_name_character(c)) break;
    end += length;
  }
  advance_to(t, end);
  attribute.name = std::string(text_between(t, start.offset, t.offset));
  // If no '=' follows, the cursor stays at the name's end, so the trailing blanks remain for the
  // caller.
  const size_t equals = after_blanks(t.source, t.offset);
  if (equals < t.source.size() && t.source[equals] == '=') {
    advance_to(t, equals + 1);
    if (Status value = scan_attribute_value(t, attribute, start); !value) {
      return value.take_error();
    }
  }
  attribute.span = Span{start, t.position()};
  return true;
}

std::string read_balanced_expression(Tokenizer& t) {
  const uint64_t start = t.offset;
  // The cursor is left at the expression's end, and the returned text is copied out of the source.
  advance_to(t, balanced_expression_end(t.source, start));
  return std::string(text_between(t, start, t.offset));
}

Attribute to_attribute(TokenAttribute&& attribute) {
  Attribute result;
  result.span = attribute.span;
  // A missing value span becomes a default Span.
  const Span value_span = attribute.value_span.value_or(Span{});
  std::string& name = attribute.name;
  std::string& value = attribute.value_text;
  switch (attribute.kind) {
    case TokenAttributeKind::Quoted:
      // A quoted value with interpolation fields becomes interpolated; a quoted value without them
      // stays static text.
      if (attribute.quoted_fields) {
        QuotedFields& fields = *attribute.quoted_fields;
        result.payload = InterpolatedAttribute{std::move(name), fields.written, value_span,
                                               std::move(fields.parts)};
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
    case TokenAttributeKind::Shorthand: {
      // The trimmed name is copied before `value` is moved into the payload.
      std::string shorthand_name(trim(value));
      result.payload = ShorthandAttribute{std::move(value), value_span, std::move(shorthand_name)};
      break;
    }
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
