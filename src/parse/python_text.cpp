#include "parse/python_text.h"

#include "parse/cursor.h"
#include "parse/unicode.h"

namespace quarn {

namespace {

// The bracket scan of a piece of Python text, fed in chunks so that a statement
// continued over many lines is scanned once. Every chunk boundary falls before a line
// feed, so looking ahead only inside the chunk sees what a scan of the whole text sees.
class BracketScanner {
 public:
  void feed(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) i = step(text, i);
  }
  uint32_t depth() const { return depth_; }
  bool in_triple_string() const { return mode_ == Mode::Triple; }

 private:
  enum class Mode : uint8_t { Code, Comment, Single, Triple };

  static bool repeats(std::string_view text, size_t i, char quote, size_t count) {
    if (i + count > text.size()) return false;
    for (size_t k = 0; k < count; ++k) {
      if (text[i + k] != quote) return false;
    }
    return true;
  }

  // Handles the byte at `i` and returns the index of the next one to look at. Every
  // byte that matters is ASCII, so the bytes of other characters pass as ordinary.
  size_t step(std::string_view text, size_t i) {
    const char c = text[i];
    switch (mode_) {
      case Mode::Comment:
        if (c == '\n') mode_ = Mode::Code;
        return i + 1;
      case Mode::Single:
        if (escaped_) {
          escaped_ = false;
        } else if (c == '\\') {
          escaped_ = true;
        } else if (c == quote_) {
          mode_ = Mode::Code;
        }
        return i + 1;
      case Mode::Triple:
        // As in Python, a backslash keeps the next quote from closing the string.
        if (escaped_) {
          escaped_ = false;
        } else if (c == '\\') {
          escaped_ = true;
        } else if (repeats(text, i, quote_, 3)) {
          mode_ = Mode::Code;
          return i + 3;
        }
        return i + 1;
      case Mode::Code:
        return step_code(text, i);
    }
    return i + 1;
  }

  size_t step_code(std::string_view text, size_t i) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      if (repeats(text, i, c, 3)) {
        mode_ = Mode::Triple;
        quote_ = c;
        return i + 3;
      }
      if (repeats(text, i, c, 2)) return i + 2;  // an empty string
      mode_ = Mode::Single;
      quote_ = c;
      return i + 1;
    }
    if (c == '#') {
      mode_ = Mode::Comment;
    } else if (c == '(' || c == '[' || c == '{') {
      ++depth_;
    } else if ((c == ')' || c == ']' || c == '}') && depth_ > 0) {
      --depth_;
    }
    return i + 1;
  }

  uint32_t depth_ = 0;
  Mode mode_ = Mode::Code;
  char quote_ = '"';
  bool escaped_ = false;
};

bool is_ascii_white_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Only a bracket or a quote can leave a statement open at the end of a line.
bool holds_opener(std::string_view text) {
  for (const char c : text) {
    if (c == '(' || c == '[' || c == '{' || c == '"' || c == '\'') return true;
  }
  return false;
}

bool is_indent_char(std::optional<char32_t> c) { return c == U' ' || c == U'\t'; }

}  // namespace

uint32_t bracket_depth(std::string_view text) {
  BracketScanner scanner;
  scanner.feed(text);
  return scanner.depth();
}

bool leaves_statement_open(std::string_view text) {
  BracketScanner scanner;
  scanner.feed(text);
  return scanner.depth() > 0 || scanner.in_triple_string();
}

std::pair<std::string, Span> read_logical_line(Tokenizer& t) {
  const Position start = t.position();
  std::string text = take_rest_of_line(t);
  BracketScanner scanner;
  if (holds_opener(text)) scanner.feed(text);
  while ((scanner.depth() > 0 || scanner.in_triple_string()) && !at_end(t)) {
    // Each continuation line (blank ones included) joins with one line feed,
    // whatever ending the source used.
    const size_t piece = text.size();
    text += '\n';
    consume_line_ending(t);
    while (is_indent_char(peek(t))) {
      text += t.source[t.offset];
      advance(t);
    }
    if (!at_line_ending(t)) text += take_rest_of_line(t);
    scanner.feed(std::string_view(text).substr(piece));
  }
  return {std::move(text), Span{start, t.position()}};
}

bool is_identifier_start(char32_t c) {
  if (c < 0x80) return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'_';
  return is_alphabetic(c);
}

bool is_identifier_char(char32_t c) {
  if (c < 0x80) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ||
           c == U'_';
  }
  return is_alphabetic(c) || is_numeric(c);
}

bool is_identifier_tail(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    size_t length = 1;
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    const char32_t c = byte < 0x80 ? byte : decode_utf8(text, i, length);
    if (!is_identifier_char(c)) return false;
    i += length;
  }
  return true;
}

size_t find_anchored(std::string_view text, std::string_view pattern, size_t anchor) {
  const char key = pattern[anchor];
  for (size_t at = text.find(key, anchor); at != std::string_view::npos;
       at = text.find(key, at + 1)) {
    if (text.substr(at - anchor, pattern.size()) == pattern) return at - anchor;
  }
  return std::string_view::npos;
}

// ASCII bytes are judged as they are; only a byte of a longer character is decoded.
std::string_view trim_start(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      if (!is_ascii_white_space(byte)) break;
      ++i;
      continue;
    }
    size_t length = 0;
    if (!is_white_space(decode_utf8(text, i, length))) break;
    i += length;
  }
  return text.substr(i);
}

std::string_view trim_end(std::string_view text) {
  size_t stop = text.size();
  while (stop > 0) {
    const unsigned char last = static_cast<unsigned char>(text[stop - 1]);
    if (last < 0x80) {
      if (!is_ascii_white_space(last)) break;
      --stop;
      continue;
    }
    // The last character starts at the nearest byte before `stop` that is not a
    // continuation byte; it only counts when it decodes to exactly the bytes up to `stop`.
    size_t lead = stop - 1;
    while (lead > 0 && stop - lead < 4 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80) {
      --lead;
    }
    size_t length = 0;
    const char32_t c = decode_utf8(text, lead, length);
    if (lead + length != stop || !is_white_space(c)) break;
    stop = lead;
  }
  return text.substr(0, stop);
}

std::string_view trim(std::string_view text) { return trim_end(trim_start(text)); }

}  // namespace quarn
