#pragma once

#include <string>

#include "tree/position.h"

namespace quarn {

// A position prints as its offset, with line and column added when they differ from
// what a single line would give.
inline std::string render(const Position& p) {
  std::string text = std::to_string(p.offset);
  if (p.line != 0 || p.column != p.offset) {
    text.append("(").append(std::to_string(p.line)).append(":");
    text.append(std::to_string(p.column)).append(")");
  }
  return text;
}

inline std::string render(const Span& span) {
  return render(span.start) + "-" + render(span.stop);
}

}  // namespace quarn
