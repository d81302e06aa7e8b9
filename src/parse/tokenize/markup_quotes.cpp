#include "parse/tokenize/markup_quotes.h"

#include <cstdint>

#include "text/unicode.h"
#include "text/utf8.h"

namespace quarn {

namespace {

// The offset after the character that starts at `offset`.
size_t after_character(std::string_view text, size_t offset) {
  return offset >= text.size() ? offset : next_character(text, offset);
}

// The end of a run quoted by `quote` that starts at `from`: the offset of its closing
// quote, of the line ending that stops it, or of the end of the input. A backslash
// takes the character after it along, a line feed included.
size_t quoted_run_end(std::string_view text, size_t from, char quote) {
  size_t i = from;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n' || c == '\r' || c == quote) return i;
    i = c == '\\' ? after_character(text, i + 1) : i + 1;
  }
  return text.size();
}

// Whether the character that ends right before `offset` is a letter or a digit.
bool word_character_before(std::string_view text, size_t offset) {
  if (offset == 0) return false;
  size_t start = offset - 1;
  for (int back = 0; back < 3 && start > 0 &&
                     is_continuation_byte(text[start]);
       ++back) {
    --start;
  }
  size_t length = 1;
  const char32_t c = decode_utf8(text, start, length);
  return start + length == offset && (is_alphabetic(c) || is_numeric(c));
}

// Whether the character at `offset` is a letter or a digit.
bool word_character_at(std::string_view text, size_t offset) {
  if (offset >= text.size()) return false;
  size_t length = 1;
  const char32_t c = decode_utf8(text, offset, length);
  return is_alphabetic(c) || is_numeric(c);
}

}  // namespace

size_t after_markup_quote(std::string_view source, size_t i, UnclosedQuotes& unclosed) {
  const char c = source[i];
  const bool apostrophe = c == '\'';
  if (apostrophe && word_character_before(source, i) && word_character_at(source, i + 1)) {
    return i + 1;
  }
  uint64_t& unclosed_until = unclosed.of(c);
  if (i < unclosed_until) return i + 1;
  const size_t end = quoted_run_end(source, i + 1, c);
  if (end < source.size() && source[end] == c) return end + 1;
  // A backslash took the last line ending along: the run goes on in text that this
  // scan does not see, so it is a run as far as the scan can tell.
  if (end == source.size() && end > i + 1 &&
      (source[end - 1] == '\n' || source[end - 1] == '\r')) {
    return end;
  }
  unclosed_until = end;
  return i + 1;
}

}  // namespace quarn
