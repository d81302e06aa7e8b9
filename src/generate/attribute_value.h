#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

// One piece of a quoted attribute value that holds `{...}` parts: literal text (a
// doubled brace stands for one brace) or the text of a part between its braces.
struct ValuePiece {
  std::string_view text;
  size_t offset = 0;  // of `text` in the value
  bool is_part = false;
};

std::vector<ValuePiece> split_interpolated_value(std::string_view value);

// A part read as an interpolation is read: the expression trimmed and renamed, and
// what the f-string field around it would do with its value.
struct ValueField {
  std::string expression;
  std::optional<std::string> format_spec;
  std::optional<char> conversion;  // 'r', 's' or 'a'
  std::optional<std::string> debug_label;  // the `=` form: the text shown before the value
};

ValueField read_value_field(std::string_view part);

}  // namespace quarn
