#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <string_view>

namespace quarn {

// What every word of a few tables shares: the bytes they begin with and the length of
// the shortest. A text that begins with no such byte, or is shorter, starts none of the
// words, which settles most lines at one look. Built from the tables when compiling, so
// it never falls out of step with them.
class WordLeads {
 public:
  constexpr void add(std::string_view word) {
    leads_[static_cast<unsigned char>(word.front())] = true;
    if (word.size() < shortest_) shortest_ = word.size();
  }
  template <class Words>
  constexpr void add_all(const Words& words) {
    for (const std::string_view word : words) add(word);
  }

  // Whether `text` may start with one of the words.
  constexpr bool may_start(std::string_view text) const {
    return text.size() >= shortest_ && leads_[static_cast<unsigned char>(text.front())];
  }

 private:
  std::array<bool, 256> leads_{};
  size_t shortest_ = std::numeric_limits<size_t>::max();
};

}  // namespace quarn
