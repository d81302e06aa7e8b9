#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quarn {

// One piece of a quoted attribute value that holds `{...}` parts: literal text (a
// doubled brace stands for one brace) or the text of a part between its braces.
struct ValuePiece {
  std::string_view text;
  size_t offset = 0;  // of `text` in the value
  bool is_part = false;
};

// Where the part opened at `open` ends: the index of its closing brace, or the end of
// the value when it is never closed.
size_t value_part_end(std::string_view value, size_t open);

// Hands each piece of `value` to `visit`, in order.
template <class Visit>
void for_each_value_piece(std::string_view value, Visit&& visit) {
  size_t literal_start = 0;
  auto flush_literal = [&](size_t stop) {
    if (stop > literal_start) {
      visit(ValuePiece{value.substr(literal_start, stop - literal_start), literal_start, false});
    }
  };
  size_t i = 0;
  while (i < value.size()) {
    const char c = value[i];
    const bool doubled = i + 1 < value.size() && value[i + 1] == c;
    if (c == '}' || (c == '{' && doubled)) {
      // A doubled brace is one literal brace; so is a lone closing brace.
      flush_literal(i);
      visit(ValuePiece{value.substr(i, 1), i, false});
      i += doubled ? 2 : 1;
      literal_start = i;
    } else if (c == '{') {
      flush_literal(i);
      const size_t end = value_part_end(value, i);
      visit(ValuePiece{value.substr(i + 1, end - i - 1), i + 1, true});
      i = end < value.size() ? end + 1 : end;
      literal_start = i;
    } else {
      ++i;
    }
  }
  flush_literal(value.size());
}

// Hands `visit` the text a static value stands for, a piece at a time: each doubled
// brace is one brace, as in markup text, and everything else is as written.
template <class Visit>
void for_each_static_piece(std::string_view value, Visit&& visit) {
  size_t start = 0;
  for (size_t i = 0; i + 1 < value.size(); ++i) {
    if ((value[i] == '{' || value[i] == '}') && value[i + 1] == value[i]) {
      visit(value.substr(start, i + 1 - start));
      start = i + 2;
      ++i;
    }
  }
  if (start < value.size()) visit(value.substr(start));
}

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
