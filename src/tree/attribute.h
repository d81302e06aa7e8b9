#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "tree/position.h"

namespace quarn {

enum class AttributeKind : uint8_t {
  Static = 0,
  Expression = 1,
  Interpolated = 2,
  Boolean = 3,
  Shorthand = 4,
  Spread = 5,
  SlotMarker = 6,
};

// name="text" without interpolation.
struct StaticAttribute {
  std::string name;
  std::string value_text;  // the text the value stands for: a doubled brace is one brace
};

// name={expression}
struct ExpressionAttribute {
  std::string name;
  std::string expression;
  Span value_span;
};

// How a field of a quoted value formats its value beyond a plain `{expression}`.
struct ValueFormat {
  std::optional<std::string> format_spec;
  std::optional<char> conversion;          // 'r', 's' or 'a'
  std::optional<std::string> debug_label;  // the `=` form: the text shown before the value
};

// What a field holds beyond its expression's view: a format, and the expression's own
// text once it is not the source's (a tuple put between parentheses, or renamed).
struct ValueFieldHeld {
  std::optional<ValueFormat> format;
  std::string expression_text;
};

// One part of a quoted value that holds fields, in source order: literal text, where a
// doubled brace and a lone '}' are each a part of one brace, or a `{...}` field, read as
// Python reads an f-string replacement field.
struct ValuePart {
  // The literal text the part stands for, or the field's expression, trimmed: a view into
  // the source, which outlives the tree, or into `held`'s text.
  std::string_view text;
  // Where the part is written; a field's is the text between its braces, up to the
  // value's end when it never closes.
  Span span;
  bool is_field = false;
  // Held only for a field that formats its value or whose expression was rewritten, so
  // that the commonest part stays small.
  std::unique_ptr<ValueFieldHeld> held;

  // The field's format; none for a plain `{expression}` and for literal text.
  const ValueFormat* format() const { return held && held->format ? &*held->format : nullptr; }
  // Makes `expression` the field's expression, held by the part.
  void set_expression(std::string expression) {
    if (!held) held = std::make_unique<ValueFieldHeld>();
    held->expression_text = std::move(expression);
    text = held->expression_text;
  }
};

// name="text {with} parts"
struct InterpolatedAttribute {
  std::string name;
  std::string_view value_text;  // as written: a view into the source, which outlives the tree
  Span value_span;              // the text between the quotes
  std::vector<ValuePart> parts;
};

// name without a value
struct BooleanAttribute {
  std::string name;
};

// {expression}: the expression doubles as the attribute's name.
struct ShorthandAttribute {
  std::string expression;
  Span value_span;
  // The expression as written, trimmed: an element's attribute keeps it as its name when
  // the expression is renamed.
  std::string name;
};

// {**expression}
struct SpreadAttribute {
  std::string expression;
  Span value_span;
};

// {...name}: marks its element or component call as the fill of a named slot.
struct SlotMarkerAttribute {
  std::optional<Span> value_span;
  std::string name;
};

// One attribute of an element or component call. The payload alternatives stand in
// AttributeKind order, so the kind is the alternative's index.
struct Attribute {
  std::variant<StaticAttribute, ExpressionAttribute, InterpolatedAttribute, BooleanAttribute,
               ShorthandAttribute, SpreadAttribute, SlotMarkerAttribute>
      payload;
  bool consumed = false;
  Span span;

  AttributeKind kind() const { return static_cast<AttributeKind>(payload.index()); }
  template <class P>
  P& as() { return std::get<P>(payload); }
  template <class P>
  const P& as() const { return std::get<P>(payload); }
};

}  // namespace quarn
