#include "parse/tokenize/cursor.h"

#include <algorithm>
#include <cstring>

#include "text/brackets.h"
#include "text/unicode.h"
#include "text/utf8.h"

namespace quarn {

namespace {

// Whether the byte at `i` of `text` ends a line: a line feed does, and so does a carriage
// return that no line feed follows, so that "\r\n" ends one line, at its '\n'. The byte
// after the text, when there is one, is `next`.
bool ends_line(std::string_view text, size_t i, char next) {
  const char c = text[i];
  if (c == '\n') return true;
  if (c != '\r') return false;
  return (i + 1 < text.size() ? text[i + 1] : next) != '\n';
}

// Counts `text` onto `at`: the one place where lines and columns are counted. Most texts
// hold no line ending, which two byte searches tell.
void count_onto(Position& at, std::string_view text, char next) {
  at.offset += text.size();
  if (text.find('\n') == std::string_view::npos && text.find('\r') == std::string_view::npos) {
    at.column += static_cast<uint32_t>(count_characters(text));
    return;
  }
  size_t line_start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c == '\n' || c == '\r') && ends_line(text, i, next)) {
      ++at.line;
      line_start = i + 1;
    }
  }
  const uint64_t characters = count_characters(text.substr(line_start));
  at.column = static_cast<uint32_t>(line_start == 0 ? at.column + characters : characters);
}

}  // namespace

Position position_after_on_line(const Position& from, std::string_view text) {
  return Position{from.offset + text.size(), from.line,
                  static_cast<uint32_t>(from.column + count_characters(text))};
}

Position position_after(const Position& from, std::string_view text) {
  Position at = from;
  count_onto(at, text, '\0');
  return at;
}

Span span_after(const Position& from, std::string_view source, uint64_t start, uint64_t stop) {
  const Position first = position_after(from, source.substr(from.offset, start - from.offset));
  return Span{first, position_after(first, source.substr(start, stop - start))};
}

std::optional<char32_t> peek(const Tokenizer& t) {
  if (t.offset >= t.source.size()) return std::nullopt;
  return character_at(t.source, t.offset).value;
}

void advance(Tokenizer& t) {
  if (t.offset >= t.source.size()) return;
  const char c = t.source[t.offset];
  size_t length = 1;
  if (!is_ascii_byte(c)) decode_utf8(t.source, t.offset, length);
  if (ends_line(t.source, t.offset, '\0')) {
    ++t.line;
    t.column = 0;
  } else {
    ++t.column;
  }
  t.offset += length;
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
      if (ends_line(t.source, i, '\0')) {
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
  Position at = t.position();
  const char next = offset < t.source.size() ? t.source[offset] : '\0';
  count_onto(at, t.source.substr(t.offset, offset - t.offset), next);
  t.offset = at.offset;
  t.line = at.line;
  t.column = at.column;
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

std::string_view read_until_closer(Tokenizer& t, char32_t closer) {
  const std::string_view source = t.source;
  const uint64_t start = t.offset;
  // Every closer and bracket is ASCII, so the scan steps over bytes; quotes are plain
  // characters here.
  const char closing = static_cast<char>(closer);
  BracketDepth depth;
  size_t i = start;
  for (; i < source.size(); ++i) {
    const char c = source[i];
    if (c == closing && !is_opening_bracket(c) && depth.at_top()) break;
    depth.count(c);
  }
  advance_to(t, i);
  return t.source.substr(start, t.offset - start);
}

}  // namespace quarn
