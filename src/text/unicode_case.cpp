#include "text/unicode_case.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>

namespace quarn {
namespace {

// Code points first..last, every stride-th one, map to themselves plus delta.
struct CaseRun {
  char32_t first;
  char32_t last;
  uint8_t stride;
  int32_t delta;
};

// A mapping to several code points; unused slots hold 0.
struct CaseExpansion {
  char32_t code_point;
  char32_t mapped[3];
};

#include "text/unicode_case_tables.inc"

std::optional<std::u32string> find_expansion(std::span<const CaseExpansion> table, char32_t c) {
  const auto it = std::lower_bound(
      table.begin(), table.end(), c,
      [](const CaseExpansion& e, char32_t v) { return e.code_point < v; });
  if (it == table.end() || it->code_point != c) return std::nullopt;
  std::u32string result;
  for (char32_t m : it->mapped) {
    if (m != 0) result.push_back(m);
  }
  return result;
}

char32_t apply_runs(std::span<const CaseRun> runs, char32_t c) {
  // Runs never overlap, so the last run starting at or before c is the only candidate.
  const auto it = std::upper_bound(runs.begin(), runs.end(), c,
                                   [](char32_t v, const CaseRun& r) { return v < r.first; });
  if (it == runs.begin()) return c;
  const CaseRun& run = *(it - 1);
  if (c > run.last || (c - run.first) % run.stride != 0) return c;
  return static_cast<char32_t>(static_cast<int64_t>(c) + run.delta);
}

std::u32string map_case(std::span<const CaseRun> runs, std::span<const CaseExpansion> expansions,
                        char32_t c) {
  if (auto expanded = find_expansion(expansions, c)) return *expanded;
  return std::u32string(1, apply_runs(runs, c));
}

}  // namespace

std::u32string to_upper_full(char32_t c) {
  if (c < 0x80) return std::u32string(1, c >= 'a' && c <= 'z' ? c - 0x20 : c);
  return map_case(kUpperRuns, kUpperExpansions, c);
}

std::u32string to_lower_full(char32_t c) {
  if (c < 0x80) return std::u32string(1, c >= 'A' && c <= 'Z' ? c + 0x20 : c);
  return map_case(kLowerRuns, kLowerExpansions, c);
}

}  // namespace quarn
