#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "parse/tokenize/tokenizer_state.h"
#include "text/utf8.h"

namespace quarn {

// The position after `text`, which stands on one line from `from` on.
Position position_after_on_line(const Position& from, std::string_view text);
// The position after `text`, which starts at `from` and may cross line endings; a
// carriage return at its end counts as one.
Position position_after(const Position& from, std::string_view text);

// The span of `source` from offset `start` to `stop`, both at or after `from`.
Span span_after(const Position& from, std::string_view source, uint64_t start, uint64_t stop);

std::optional<char32_t> peek(const Tokenizer& t);
void advance(Tokenizer& t);
// Moves the cursor forward to `offset` (a character boundary at or after it), counting
// lines and columns as `advance` would, character by character.
void advance_to(Tokenizer& t, uint64_t offset);
bool at_end(const Tokenizer& t);
bool at_line_ending(const Tokenizer& t);  // at a '\n' or '\r' byte
void consume_line_ending(Tokenizer& t);
// Returns true when a line ending was passed.
bool skip_whitespace(Tokenizer& t);
std::string take_rest_of_line(Tokenizer& t);
std::string_view rest_of_line(const Tokenizer& t);
void skip_rest_of_line(Tokenizer& t);
// The source from the cursor to its end, without moving.
std::string_view remaining(const Tokenizer& t);
// The offset of the first '\n' or '\r' at or after `from`, or the size of `text`.
size_t line_ending_offset(std::string_view text, size_t from);
// Reads up to `closer` at bracket depth 0 (or the end of input); the cursor stays on it.
// The text read is a view into the source.
std::string_view read_until_closer(Tokenizer& t, char32_t closer);

}  // namespace quarn
