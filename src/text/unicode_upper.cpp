/*
 * Answers the Uppercase property for one code point: ASCII by the letter range, others by finding
 * the first generated range that ends at or after it.
 */
#include "text/unicode_upper.h"

#include <algorithm>
#include <iterator>

namespace quarn {

namespace {

struct CodePointRange {
  char32_t first;
  char32_t last;
};

#include "text/uppercase_table.inc"

}  // namespace

bool is_uppercase(char32_t c) {
  if (c < 0x80) return c >= U'A' && c <= U'Z';
  const auto it = std::lower_bound(std::begin(kUppercaseRanges), std::end(kUppercaseRanges), c,
                                   [](const CodePointRange& r, char32_t v) { return r.last < v; });
  // The found range holds c only when it also starts at or before c.
  return it != std::end(kUppercaseRanges) && it->first <= c;
}

}  // namespace quarn
