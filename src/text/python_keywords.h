#pragma once

#include <cstdint>
#include <string_view>

namespace quarn {

// What a word of Python (or of a template line) is to the readers that look it up. One
// table holds every such word with its kinds, so the sets never drift apart.
enum WordKind : uint16_t {
  kHardKeyword = 1 << 0,        // reserved: never a name
  kExpressionKeyword = 1 << 1,  // a keyword that may stand inside an expression
  kNeighbourWord = 1 << 2,      // may stand next to another word or after a closing bracket
  kHighlightedKeyword = 1 << 3, // coloured as a keyword in a diagnostic's code line
  kKeywordLineOperator = 1 << 4,  // coloured only on a line that a keyword opens
  kMessageKeyword = 1 << 5,     // marked as code where a message names it
};

// Whether `word` is in the table with every kind of `kinds`.
bool is_word_of_kind(std::string_view word, uint16_t kinds);

}  // namespace quarn
