#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "parse/tokenize/tokenizer_state.h"

namespace quarn {

// One logical line of Python from the cursor: continues over the next lines while
// brackets or a triple-quoted string stay open, or a backslash ends the line. Leaves the
// cursor at the end of the last line read.
std::pair<std::string, Span> read_logical_line(Tokenizer& t);

// How far a reading that only looks ahead may go past a line's first physical line.
struct LookAhead {
  uint64_t lines;
  uint64_t bytes;
};

// The logical line from the cursor, as read_logical_line reads it, or none when it goes
// on past `limit` or is still open at the end of the source. A reading that looks ahead
// from every line of a file can then never cost more than a constant times the file.
std::optional<std::string> read_logical_line_within(Tokenizer& t, const LookAhead& limit);

}  // namespace quarn
