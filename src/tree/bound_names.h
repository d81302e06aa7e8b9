#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace quarn {

// A name that a piece of Python binds in the scope it stands in, by its place in the
// piece's text. An annotation without a value (`name: Type`) binds nothing but makes the
// name the scope's own all the same.
struct BoundName {
  uint32_t offset = 0;
  uint32_t size = 0;
  bool annotation_only = false;
};

// The names that each Python statement line binds, as the parse that recognised the
// line found them, by the source offset where the line starts. A line that was settled
// without a parse has no entry. Lines are added in source order, so the table stays
// sorted and a line read twice is kept once.
class StatementNames {
 public:
  void add(uint64_t line_offset, std::span<const BoundName> names) {
    if (!lines_.empty() && lines_.back().offset >= line_offset) return;
    if (lines_.empty()) {
      // A template's lines are many or none: the first allocation serves a few.
      lines_.reserve(16);
      names_.reserve(16);
    }
    lines_.push_back(Line{line_offset, static_cast<uint32_t>(names_.size()),
                          static_cast<uint32_t>(names.size())});
    names_.insert(names_.end(), names.begin(), names.end());
  }

  // Whether the line at `line_offset` was parsed; its names go to `names` if so.
  bool find(uint64_t line_offset, std::span<const BoundName>& names) const {
    const auto line = std::lower_bound(
        lines_.begin(), lines_.end(), line_offset,
        [](const Line& entry, uint64_t offset) { return entry.offset < offset; });
    if (line == lines_.end() || line->offset != line_offset) return false;
    names = std::span<const BoundName>(names_).subspan(line->first, line->count);
    return true;
  }

 private:
  struct Line {
    uint64_t offset;
    uint32_t first;
    uint32_t count;
  };
  std::vector<Line> lines_;
  std::vector<BoundName> names_;
};

// A set of names as a filter of fixed size: a name added is always found, and one never
// added is found seldom while few names are added. It tells code that cannot bind a name
// of the set from code that may, which is then read for what it binds.
class NameFilter {
 public:
  constexpr void add(std::string_view name) {
    const size_t bit = bit_of(name);
    words_[bit / 64] |= uint64_t{1} << (bit % 64);
  }
  constexpr bool may_hold(std::string_view name) const {
    const size_t bit = bit_of(name);
    return (words_[bit / 64] >> (bit % 64)) & 1U;
  }
  // Adds every name of `other`.
  constexpr void add_all(const NameFilter& other) {
    for (size_t i = 0; i < words_.size(); ++i) words_[i] |= other.words_[i];
  }

 private:
  static constexpr size_t bit_of(std::string_view name) {
    uint32_t hash = 2166136261U;  // FNV-1a
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
    return (hash ^ (hash >> 16)) % 1024;
  }
  std::array<uint64_t, 16> words_{};
};

// What the passes before the plugins found about names across the whole template: the
// names its parsed statement lines bind, the names of the named slots it refers to or
// fills, and whether its text holds a `:=` at all, without which markup binds nothing.
struct TemplateNames {
  StatementNames statements;
  NameFilter slot_names;
  bool mentions_walrus = false;
};

}  // namespace quarn
