#include "parse/cursor.h"

#include <algorithm>
#include <cstring>

#include "parse/unicode.h"

namespace quarn {

namespace {
constexpr char32_t kReplacementCharacter = 0xFFFD;

bool is_ascii_byte(char c) { return static_cast<unsigned char>(c) < 0x80; }

// The length of the run of ASCII bytes at the start of `text`, eight at a time where
// it can.
size_t ascii_prefix(std::string_view text) {
  constexpr uint64_t high_bits = 0x8080808080808080ULL;
  size_t i = 0;
  while (i + 8 <= text.size()) {
    uint64_t word = 0;
    std::memcpy(&word, text.data() + i, 8);
    if ((word & high_bits) != 0) break;
    i += 8;
  }
  while (i < text.size() && is_ascii_byte(text[i])) ++i;
  return i;
}

}  // namespace

char32_t decode_utf8(std::string_view text, size_t offset, size_t& length) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[offset + i]); };
  const unsigned char lead = byte(0);
  size_t needed = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    length = 1;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    needed = 1;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    needed = 2;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    needed = 3;
    value = lead & 0x07;
  } else {
    length = 1;
    return kReplacementCharacter;
  }
  if (offset + needed >= text.size()) {
    length = 1;
    return kReplacementCharacter;
  }
  for (size_t i = 1; i <= needed; ++i) {
    if ((byte(i) & 0xC0) != 0x80) {
      length = 1;
      return kReplacementCharacter;
    }
    value = (value << 6) | (byte(i) & 0x3F);
  }
  // Overlong forms, surrogates and values past the code space are not characters:
  // reading them as one would let a stray byte pass for a space or a letter.
  constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
  if (value < smallest[needed] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) {
    length = 1;
    return kReplacementCharacter;
  }
  length = needed + 1;
  return value;
}

uint64_t count_characters(std::string_view text) {
  uint64_t count = 0;
  size_t offset = 0;
  while (offset < text.size()) {
    const size_t ascii = ascii_prefix(text.substr(offset));
    count += ascii;
    offset += ascii;
    if (offset >= text.size()) break;
    size_t length = 0;
    decode_utf8(text, offset, length);
    offset += length;
    ++count;
  }
  return count;
}

Position position_after_on_line(const Position& from, std::string_view text) {
  return Position{from.offset + text.size(), from.line,
                  static_cast<uint32_t>(from.column + count_characters(text))};
}

Position position_after(const Position& from, std::string_view text) {
  const size_t last_feed = text.rfind('\n');
  if (last_feed == std::string_view::npos) return position_after_on_line(from, text);
  uint32_t feeds = 0;
  for (const char c : text) feeds += c == '\n';
  return Position{from.offset + text.size(), from.line + feeds,
                  static_cast<uint32_t>(count_characters(text.substr(last_feed + 1)))};
}

std::optional<char32_t> peek(const Tokenizer& t) {
  if (t.offset >= t.source.size()) return std::nullopt;
  const char c = t.source[t.offset];
  if (is_ascii_byte(c)) return static_cast<char32_t>(c);
  size_t length = 0;
  return decode_utf8(t.source, t.offset, length);
}

std::optional<char32_t> peek_next(const Tokenizer& t) {
  if (t.offset >= t.source.size()) return std::nullopt;
  size_t length = 1;
  if (!is_ascii_byte(t.source[t.offset])) decode_utf8(t.source, t.offset, length);
  const size_t next = t.offset + length;
  if (next >= t.source.size()) return std::nullopt;
  return decode_utf8(t.source, next, length);
}

void advance(Tokenizer& t) {
  if (t.offset >= t.source.size()) return;
  const char c = t.source[t.offset];
  size_t length = 1;
  if (!is_ascii_byte(c)) decode_utf8(t.source, t.offset, length);
  t.offset += length;
  if (c == '\n') {
    ++t.line;
    t.column = 0;
  } else {
    ++t.column;
  }
}

void advance_to(Tokenizer& t, uint64_t offset) {
  if (offset > t.source.size()) offset = t.source.size();
  if (offset <= t.offset) return;
  // Most moves pass a few ASCII bytes: those are counted one by one.
  constexpr uint64_t kShortMove = 16;
  if (offset - t.offset <= kShortMove) {
    uint32_t line = t.line;
    uint32_t column = t.column;
    uint64_t i = t.offset;
    for (; i < offset && is_ascii_byte(t.source[i]); ++i) {
      if (t.source[i] == '\n') {
        ++line;
        column = 0;
      } else {
        ++column;
      }
    }
    if (i == offset) {
      t.offset = offset;
      t.line = line;
      t.column = column;
      return;
    }
  }
  const Position after = position_after(t.position(), t.source.substr(t.offset, offset - t.offset));
  t.offset = after.offset;
  t.line = after.line;
  t.column = after.column;
}

bool at_end(const Tokenizer& t) { return t.offset >= t.source.size(); }

bool at_line_ending(const Tokenizer& t) {
  if (at_end(t)) return false;
  const char c = t.source[t.offset];
  return c == '\n' || c == '\r';
}

void consume_line_ending(Tokenizer& t) {
  if (!at_end(t) && t.source[t.offset] == '\r') advance(t);
  if (!at_end(t) && t.source[t.offset] == '\n') advance(t);
}

bool skip_whitespace(Tokenizer& t) {
  const uint32_t start_line = t.line;
  size_t i = t.offset;
  while (i < t.source.size()) {
    size_t length = 1;
    const char c = t.source[i];
    const char32_t character =
        is_ascii_byte(c) ? static_cast<char32_t>(c) : decode_utf8(t.source, i, length);
    if (!is_white_space(character)) break;
    i += length;
  }
  advance_to(t, i);
  return t.line != start_line;
}

size_t line_ending_offset(std::string_view text, size_t from) {
  // The search for '\n' runs in windows that double from a small start: one search to
  // the next line feed would pass the whole rest of a file that ends its lines with '\r'
  // alone, once per line.
  constexpr size_t kFirstWindow = 64;
  constexpr size_t kLargestWindow = size_t{1} << 16;
  size_t window = kFirstWindow;
  size_t at = from;
  while (at < text.size()) {
    const char* begin = text.data() + at;
    const size_t length = std::min(window, text.size() - at);
    const void* feed = std::memchr(begin, '\n', length);
    const size_t feed_at = feed ? static_cast<const char*>(feed) - begin : length;
    const void* carriage = std::memchr(begin, '\r', feed_at);
    if (carriage) return at + (static_cast<const char*>(carriage) - begin);
    if (feed) return at + feed_at;
    at += length;
    window = std::min(window * 2, kLargestWindow);
  }
  return text.size();
}

// The end of the current line is found once per line: the cursor only moves forward,
// and no line ending lies between the offset a search started from and its result.
std::string_view rest_of_line(const Tokenizer& t) {
  if (t.offset < t.line_searched_from || t.offset > t.line_stop) {
    t.line_searched_from = t.offset;
    t.line_stop = line_ending_offset(t.source, t.offset);
  }
  if (t.offset >= t.source.size()) return std::string_view();
  return t.source.substr(t.offset, t.line_stop - t.offset);
}

void skip_rest_of_line(Tokenizer& t) { advance_to(t, t.offset + rest_of_line(t).size()); }

std::string take_rest_of_line(Tokenizer& t) {
  std::string text(rest_of_line(t));
  skip_rest_of_line(t);
  return text;
}

std::string_view remaining(const Tokenizer& t) {
  return t.offset >= t.source.size() ? std::string_view() : t.source.substr(t.offset);
}

}  // namespace quarn
