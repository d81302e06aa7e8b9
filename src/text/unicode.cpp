/*
 * Answers Unicode property questions for one code point: ASCII by direct comparison, anything else
 * by a binary search of generated inclusive ranges, which the search needs sorted by their last
 * code point.
 */
#include "text/unicode.h"

#include <algorithm>
#include <span>

namespace quarn {
namespace {

struct CodePointRange {
  char32_t first;
  char32_t last;
};

#include "text/unicode_tables.inc"
#include "text/uppercase_table.inc"

bool in_ranges(std::span<const CodePointRange> ranges, char32_t c) {
  // The first range that does not end before c is the only one that can hold it.
  const auto it = std::lower_bound(ranges.begin(), ranges.end(), c,
                                   [](const CodePointRange& r, char32_t v) { return r.last < v; });
  // With ranges 10..20 and 30..40, c = 25 lands on 30..40, which starts after c, so false; c = 35
  // lands there too and holds.
  return it != ranges.end() && it->first <= c;
}

}  // namespace

bool is_white_space(char32_t c) {
  if (c < 0x80) return c == ' ' || (c >= '\t' && c <= '\r');
  return in_ranges(kWhiteSpaceRanges, c);
}

bool is_alphabetic(char32_t c) {
  if (c < 0x80) return is_ascii_letter(c);
  return in_ranges(kAlphabeticRanges, c);
}

bool is_numeric(char32_t c) {
  if (c < 0x80) return c >= '0' && c <= '9';
  return in_ranges(kNumericRanges, c);
}

bool is_uppercase(char32_t c) {
  if (c < 0x80) return c >= U'A' && c <= U'Z';
  return in_ranges(kUppercaseRanges, c);
}

}  // namespace quarn
