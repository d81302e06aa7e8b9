// The component and slot tags: `<{expr} ...>`, `</{expr}>`, `<{...name}>` and
// `</{...name}>`. Callers have already recognised the prefix, so it is consumed unchecked.

#include "parse/tokenize/component_tags.h"

#include <optional>
#include <string>
#include <utility>

#include "parse/tokenize/cursor.h"
#include "parse/tokenize/open_tag.h"
#include "parse/tokenize/scan_errors.h"
#include "text/expression_scan.h"
#include "text/trim.h"

namespace quarn {
namespace {

// The prefixes are ASCII, one byte a character.
void advance_by(Tokenizer& t, size_t count) { advance_to(t, t.offset + count); }

struct BracedTag {
  std::string_view text;  // a view into the source
  Span span;
};

// A component's expression, read as an attribute's is: a brace inside a string, as in
// `<{pick("{")}>`, neither opens nor closes anything. The cursor stays on the '}'.
std::string_view read_component_expression(Tokenizer& t) {
  const uint64_t start = t.offset;
  advance_to(t, component_expression_end(t.source, start));
  return t.source.substr(start, t.offset - start);
}

// The text up to the closing brace, then everything up to and including the next '>',
// however many lines away it is. A slot's name holds no strings: brackets alone end it.
BracedTag read_braced_tag(Tokenizer& t, size_t prefix_length, bool expression) {
  const Position start = t.position();
  advance_by(t, prefix_length);
  const std::string_view text =
      expression ? read_component_expression(t) : read_until_closer(t, U'}');
  advance(t);
  const size_t close = t.source.find('>', t.offset);
  advance_to(t, close == std::string_view::npos ? t.source.size() : close + 1);
  return BracedTag{text, Span{start, t.position()}};
}

std::optional<std::string> slot_name(std::string_view text) {
  const std::string_view name = trim(text);
  if (name.empty()) return std::nullopt;
  return std::string(name);
}

}  // namespace

void emit_slot_open(Tokenizer& t, TokenList& tokens) {
  const BracedTag tag = read_braced_tag(t, kSlotOpenPrefix.size(), false);
  push_token(tokens, SlotOpenToken{slot_name(tag.text), tag.span});
}

void emit_slot_close(Tokenizer& t, TokenList& tokens) {
  const BracedTag tag = read_braced_tag(t, kSlotClosePrefix.size(), false);
  push_token(tokens, SlotCloseToken{slot_name(tag.text), tag.span});
}

void emit_dynamic_close_tag(Tokenizer& t, TokenList& tokens) {
  const BracedTag tag = read_braced_tag(t, kDynamicClosePrefix.size(), true);
  push_token(tokens, DynamicCloseTagToken{std::string(tag.text), tag.span});
}

Result<bool> read_dynamic_open_tag(Tokenizer& t, TokenList& tokens) {
  DynamicOpenTagToken tag;
  const Position start = t.position();
  advance_by(t, kDynamicOpenPrefix.size());
  const Position expression_start = t.position();
  tag.expression = read_component_expression(t);
  tag.expression_span = Span{expression_start, t.position()};
  const bool closed = !at_end(t);
  advance(t);
  if (closed && trim(tag.expression).empty()) {
    return empty_component_tag_error(Span{start, t.position()});
  }
  // "<{", the expression and "}", exactly as they stand in the source.
  const std::string_view tag_text = t.source.substr(start.offset, t.offset - start.offset);
  Result<OpenTagEnd> end = scan_open_tag_attributes(t, start, tag_text, tag.attribute_list);
  if (!end) return end.take_error();
  tag.span = Span{start, t.position()};
  tag.self_closing = end.value().self_closing;
  push_token(tokens, std::move(tag));
  return end.value().self_closing;
}

}  // namespace quarn
