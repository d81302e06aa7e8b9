#pragma once

#include <optional>
#include <string_view>

#include "tree/attribute.h"

namespace quarn {

// The name an attribute sets, by which a second use repeats it; spreads and slot markers
// set none.
inline std::optional<std::string_view> duplicate_key(const Attribute& attribute) {
  switch (attribute.kind()) {
    case AttributeKind::Static:
      return attribute.as<StaticAttribute>().name;
    case AttributeKind::Expression:
      return attribute.as<ExpressionAttribute>().name;
    case AttributeKind::Interpolated:
      return attribute.as<InterpolatedAttribute>().name;
    case AttributeKind::Boolean:
      return attribute.as<BooleanAttribute>().name;
    case AttributeKind::Shorthand:
      return attribute.as<ShorthandAttribute>().expression;
    case AttributeKind::Spread:
    case AttributeKind::SlotMarker:
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace quarn
