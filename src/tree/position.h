#pragma once

#include <cstdint>
#include <limits>

namespace quarn {

// A place in the template source. A line ends at "\n", "\r\n" or a bare "\r", as in
// Python; columns count Unicode scalar values since the last line ending. Line and column take 32 bits, which
// keeps a span at 32 bytes: neither can pass the offset, so only a source over 4 GiB
// could wrap them, and then only a diagnostic's line number would be off, since the
// excerpt and caret code bounds every line and column it reads.
struct Position {
  uint64_t offset = 0;
  uint32_t line = 0;
  uint32_t column = 0;

  friend bool operator==(const Position&, const Position&) = default;
};

// A range of the source; `stop` is exclusive.
struct Span {
  Position start;
  Position stop;

  friend bool operator==(const Span&, const Span&) = default;
};

// The span of a node or line that a pass invents: nothing is mapped or shown for it.
constexpr Span no_position_span() {
  constexpr uint64_t none = std::numeric_limits<uint64_t>::max();
  return Span{Position{none, 0, 0}, Position{none, 0, 0}};
}

}  // namespace quarn
