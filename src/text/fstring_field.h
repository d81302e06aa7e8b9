#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quarn {

// The parts of an f-string replacement field written as `{...}` in markup.
struct InterpolationParts {
  std::string expression;
  std::optional<std::string> format_spec;
  std::optional<char> conversion;  // 'r', 's' or 'a'
  bool debug = false;              // the {expr=} form
  std::string debug_label;         // the `=` form: the text shown before the value
};

// Splits the text inside the braces, exactly as scanned, into its parts, as Python reads
// an f-string replacement field. Never fails: a field that Python refuses is read by the
// looser rules that came first, and text that fits no form is a plain expression.
InterpolationParts parse_interpolation(std::string_view text);
// The same, taking the text along as the expression when it is a plain one.
InterpolationParts parse_interpolation(std::string&& text);

// Puts a field's expression that is a tuple without parentheses, `{x, 1}`, between them:
// the field renders the tuple, and the expression is passed on to a call as one value.
void parenthesize_tuple(std::string& expression);

// The offsets of a field's '{' and of its closing '}'.
struct FieldBraces {
  size_t open = 0;
  size_t close = 0;
};

// The field of `text` between `field`'s braces, or else a field nested in its format
// spec, that holds no expression (`{}`, `{ }`, `{:>3}`, `{x:{}}`); none when each holds one.
std::optional<FieldBraces> empty_field(std::string_view text, FieldBraces field);

// Whether a field whose text is `body` may hold no expression: it is empty or begins
// with a blank or a mark of a suffix. A field that begins with its expression can still
// nest one without an expression in its format spec.
inline bool may_lack_expression(std::string_view body) {
  if (body.empty()) return true;
  const unsigned char first = static_cast<unsigned char>(body.front());
  // Every ASCII blank sorts at or below ' ', and every other blank is not ASCII.
  return first <= ' ' || first >= 0x80 || first == '=' || first == '!' || first == ':';
}

// Where the expression of a replacement field ends, as Python reads the field: at its
// `=`, `!` or `:` suffix, or the end of the text. None when Python refuses the field.
std::optional<size_t> field_expression_end(std::string_view text);

// The Python code around a field's expression that gives what the f-string field
// renders: `before`, the expression, `after` (both empty for a plain field).
struct FormattedValue {
  std::string before;
  std::string after;
};

FormattedValue formatted_value(const std::optional<std::string>& format_spec,
                               std::optional<char> conversion,
                               std::optional<std::string_view> debug_label);

}  // namespace quarn
