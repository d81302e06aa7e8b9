#include "generate/attribute_value.h"

#include <algorithm>
#include <utility>

#include "plugins/rename_reserved_keywords.h"
#include "text/expression_scan.h"
#include "text/fstring_field.h"
#include "text/trim.h"

namespace quarn {

size_t value_part_end(std::string_view value, size_t open) {
  const size_t end = interpolation_end(value, open + 1);
  return end == std::string_view::npos ? value.size() : end;
}

ValueField read_value_field(std::string_view part) {
  ValueField field;
  // A conversion, a format spec and the `=` form each need one of these bytes; without
  // them the part is a plain expression.
  const auto marks_a_form = [](char c) { return c == '!' || c == ':' || c == '='; };
  if (std::none_of(part.begin(), part.end(), marks_a_form)) {
    field.expression = rename_reserved_keywords(trim(part));
    parenthesize_tuple(field.expression);
    return field;
  }
  InterpolationParts parts = parse_interpolation(part);
  field.format_spec = std::move(parts.format_spec);
  field.conversion = parts.conversion;
  if (parts.debug) field.debug_label = std::move(parts.debug_label);
  field.expression = rename_reserved_keywords(trim(parts.expression));
  return field;
}

}  // namespace quarn
