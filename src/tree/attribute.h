#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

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

// name="text" without interpolation; the value keeps doubled braces as written.
struct StaticAttribute {
  std::string name;
  std::string value_text;
};

// name={expression}
struct ExpressionAttribute {
  std::string name;
  std::string expression;
  Span value_span;
};

// name="text {with} parts"
struct InterpolatedAttribute {
  std::string name;
  std::string value_text;
  Span value_span;  // the text between the quotes
};

// name without a value
struct BooleanAttribute {
  std::string name;
};

// {expression}: the expression doubles as the attribute's name.
struct ShorthandAttribute {
  std::string expression;
  Span value_span;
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
