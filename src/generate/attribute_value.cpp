#include "generate/attribute_value.h"

#include <algorithm>
#include <utility>

#include "parse/interpolation.h"
#include "parse/python_text.h"
#include "plugins/rename_reserved_keywords.h"

namespace quarn {

namespace {

// "!r", "!s" or "!a" at the end of an expression that leaves no bracket open before it.
std::optional<char> trailing_conversion(std::string_view& expression) {
  const std::string_view trimmed = trim_end(expression);
  if (trimmed.size() < 2 || trimmed[trimmed.size() - 2] != '!') return std::nullopt;
  const char last = trimmed.back();
  if (last != 'r' && last != 's' && last != 'a') return std::nullopt;
  const std::string_view before = trimmed.substr(0, trimmed.size() - 2);
  if (bracket_depth(before) != 0) return std::nullopt;
  expression = before;
  return last;
}

// A '=' that ends the expression and is no comparison makes it the `=` form.
bool ends_as_debug(std::string_view expression) {
  const std::string_view trimmed = trim_end(expression);
  if (!trimmed.ends_with('=')) return false;
  if (trimmed.size() < 2) return true;
  const char before = trimmed[trimmed.size() - 2];
  return before != '=' && before != '!' && before != '<' && before != '>';
}

}  // namespace

size_t value_part_end(std::string_view value, size_t open) {
  size_t depth = 1;
  for (size_t i = open + 1; i < value.size(); ++i) {
    if (value[i] == '{') ++depth;
    if (value[i] == '}' && --depth == 0) return i;
  }
  return value.size();
}

ValueField read_value_field(std::string_view part) {
  ValueField field;
  // A conversion, a format spec and the `=` form each need one of these bytes; without
  // them the part is a plain expression.
  const auto marks_a_form = [](char c) { return c == '!' || c == ':' || c == '='; };
  if (std::none_of(part.begin(), part.end(), marks_a_form)) {
    field.expression = rename_reserved_keywords(trim(part));
    return field;
  }
  InterpolationParts parts = parse_interpolation(part);
  field.format_spec = std::move(parts.format_spec);
  field.conversion = parts.conversion;
  std::string_view expression = parts.expression;
  if (parts.debug) {
    field.debug_label = std::string(part);
  } else {
    if (field.format_spec && !field.conversion) field.conversion = trailing_conversion(expression);
    if (ends_as_debug(expression)) {
      field.debug_label = std::string(expression);
      expression = trim_end(expression);
      expression.remove_suffix(1);
    }
  }
  field.expression = rename_reserved_keywords(trim(expression));
  return field;
}

}  // namespace quarn
