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
};

// Splits the text inside the braces, exactly as scanned, into its parts. Never fails:
// text that fits no other form is a plain expression.
InterpolationParts parse_interpolation(std::string_view text);
// The same, taking the text along as the expression when it is a plain one.
InterpolationParts parse_interpolation(std::string&& text);

}  // namespace quarn
