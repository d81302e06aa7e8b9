#include "parse/expression_scan.h"

#include <cstdint>

namespace quarn {

namespace {

// Walks Python text outside and inside string literals, a byte at a time: a quote opens
// a string that the same quote closes, and inside it a backslash takes the next byte
// along. `step` sees each byte outside strings and says when to stop.
template <class Step>
size_t scan_code(std::string_view text, size_t from, Step step) {
  char quote = 0;
  for (size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (quote != 0) {
      if (c == '\\') {
        ++i;
      } else if (c == quote) {
        quote = 0;
      }
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (step(c)) {
      return i;
    }
  }
  return std::string_view::npos;
}

}  // namespace

size_t interpolation_end(std::string_view text, size_t from) {
  uint64_t depth = 1;
  return scan_code(text, from, [&depth](char c) {
    if (c == '{') ++depth;
    return c == '}' && --depth == 0;
  });
}

size_t balanced_expression_end(std::string_view text, size_t from) {
  uint64_t depth = 0;
  const size_t end = scan_code(text, from, [&depth](char c) {
    if (c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if (c == ')' || c == ']' || c == '}') {
      if (depth == 0) return true;
      --depth;
    }
    return false;
  });
  return end == std::string_view::npos ? text.size() : end;
}

}  // namespace quarn
