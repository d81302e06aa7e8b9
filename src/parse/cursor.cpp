#include "parse/cursor.h"

#include "parse/unicode.h"

namespace quarn {

namespace {
constexpr char32_t kReplacementCharacter = 0xFFFD;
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
  size_t length = 0;
  for (size_t offset = 0; offset < text.size(); offset += length) {
    decode_utf8(text, offset, length);
    ++count;
  }
  return count;
}

Position position_after_on_line(const Position& from, std::string_view text) {
  return Position{from.offset + text.size(), from.line, from.column + count_characters(text)};
}

std::optional<char32_t> peek(const Tokenizer& t) {
  if (t.offset >= t.source.size()) return std::nullopt;
  size_t length = 0;
  return decode_utf8(t.source, t.offset, length);
}

std::optional<char32_t> peek_next(const Tokenizer& t) {
  if (t.offset >= t.source.size()) return std::nullopt;
  size_t length = 0;
  decode_utf8(t.source, t.offset, length);
  const size_t next = t.offset + length;
  if (next >= t.source.size()) return std::nullopt;
  return decode_utf8(t.source, next, length);
}

void advance(Tokenizer& t) {
  if (t.offset >= t.source.size()) return;
  size_t length = 0;
  const char32_t c = decode_utf8(t.source, t.offset, length);
  t.offset += length;
  if (c == U'\n') {
    ++t.line;
    t.column = 0;
  } else {
    ++t.column;
  }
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
  const uint64_t start_line = t.line;
  while (auto c = peek(t)) {
    if (!is_white_space(*c)) break;
    advance(t);
  }
  return t.line != start_line;
}

std::string_view rest_of_line(const Tokenizer& t) {
  const std::string_view rest = remaining(t);
  const size_t stop = rest.find_first_of("\r\n");
  return stop == std::string_view::npos ? rest : rest.substr(0, stop);
}

void skip_rest_of_line(Tokenizer& t) {
  const uint64_t stop = t.offset + rest_of_line(t).size();
  while (t.offset < stop) advance(t);
}

std::string take_rest_of_line(Tokenizer& t) {
  std::string text(rest_of_line(t));
  skip_rest_of_line(t);
  return text;
}

std::string_view remaining(const Tokenizer& t) {
  return t.offset >= t.source.size() ? std::string_view() : t.source.substr(t.offset);
}

}  // namespace quarn
