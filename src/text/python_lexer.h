#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quarn {

// Which '#' outside strings starts a comment.
enum class CommentRule : uint8_t {
  None,        // every '#' is code (text that holds no comments, such as a field's)
  Anywhere,    // as Python reads it
  AfterSpace,  // only right after a space, so that `a#b` in a template line stays whole
};

// The rules a reader steps over Python strings and comments by.
struct PythonLexerOptions {
  // `"""` and `'''` open a string that only the same three quotes close; without them a
  // quote opens a string that the next same quote closes.
  bool triple_quotes = true;
  CommentRule comments = CommentRule::Anywhere;
};

// What the bytes of one step are.
enum class Lexeme : uint8_t {
  Code,         // one byte outside strings and comments (the line feed ending a comment too)
  StringStart,  // the quote, or three quotes, that open a string
  StringText,   // a byte inside a string, or a backslash with the byte it takes along
  StringEnd,    // the quote, or three quotes, that close it
  Comment,      // the '#' of a comment, or a byte of it before its line feed
};

struct LexStep {
  Lexeme lexeme;
  size_t next;  // the offset of the byte after the step
};

// Steps over Python text a byte at a time (a run of quotes or an escape at once), keeping
// track of strings and comments. Every byte it looks for is ASCII and no byte of a longer
// UTF-8 character is, so other characters pass as string text or code a byte at a time.
// The state carries from one text to the next, so a statement fed in pieces (each cut
// before a line feed) is read as a whole would be; a backslash that ends a piece takes
// nothing along.
class PythonLexer {
 public:
  explicit PythonLexer(PythonLexerOptions options = {}) : options_(options) {}

  // Steps over the byte at `i` of `text` (`i` below its size).
  LexStep step(std::string_view text, size_t i) {
    const char c = text[i];
    if (place_ == Place::Code) [[likely]] return step_code(text, i, c);
    switch (place_) {
      case Place::Code:
        break;
      case Place::Comment:
        if (c != '\n') return {Lexeme::Comment, i + 1};
        place_ = Place::Code;
        return {Lexeme::Code, i + 1};
      case Place::Single:
        if (c == '\\') return {Lexeme::StringText, escape_end(text, i)};
        if (c != quote_) return {Lexeme::StringText, i + 1};
        place_ = Place::Code;
        return {Lexeme::StringEnd, i + 1};
      case Place::Triple:
        if (c == '\\') return {Lexeme::StringText, escape_end(text, i)};
        if (c != quote_ || !opens_triple(text, i, c)) return {Lexeme::StringText, i + 1};
        place_ = Place::Code;
        return {Lexeme::StringEnd, i + 3};
    }
    return {Lexeme::Code, i + 1};
  }

  // Steps from the start of a string at `i` to just past its end, or to the end of the
  // text when it stays open (then `in_string()` holds).
  size_t skip_string(std::string_view text, size_t i) {
    do {
      i = step(text, i).next;
    } while (i < text.size() && in_string());
    return i;
  }

  bool in_code() const { return place_ == Place::Code; }
  bool in_string() const { return place_ == Place::Single || place_ == Place::Triple; }
  bool in_triple_string() const { return place_ == Place::Triple; }
  bool in_comment() const { return place_ == Place::Comment; }

  // A comment ends with its line, for readers that feed lines without their line feeds.
  void end_line() {
    if (place_ == Place::Comment) place_ = Place::Code;
  }

 private:
  enum class Place : uint8_t { Code, Comment, Single, Triple };

  static bool opens_triple(std::string_view text, size_t i, char c) {
    return i + 2 < text.size() && text[i + 1] == c && text[i + 2] == c;
  }

  static size_t escape_end(std::string_view text, size_t i) {
    return i + 1 < text.size() ? i + 2 : i + 1;
  }

  LexStep step_code(std::string_view text, size_t i, char c) {
    // The bytes that mean something here are '"', '#' and '\'', which sort below the
    // rest of the printable ones and below every byte of a longer character.
    if (static_cast<unsigned char>(c) > '\'') return {Lexeme::Code, i + 1};
    if (c == '"' || c == '\'') {
      quote_ = c;
      if (options_.triple_quotes && opens_triple(text, i, c)) {
        place_ = Place::Triple;
        return {Lexeme::StringStart, i + 3};
      }
      place_ = Place::Single;
      return {Lexeme::StringStart, i + 1};
    }
    if (c == '#' && opens_comment(text, i)) {
      place_ = Place::Comment;
      return {Lexeme::Comment, i + 1};
    }
    return {Lexeme::Code, i + 1};
  }

  bool opens_comment(std::string_view text, size_t i) const {
    switch (options_.comments) {
      case CommentRule::None:
        return false;
      case CommentRule::Anywhere:
        return true;
      case CommentRule::AfterSpace:
        return i > 0 && text[i - 1] == ' ';
    }
    return false;
  }

  PythonLexerOptions options_;
  Place place_ = Place::Code;
  char quote_ = '"';
};

// Strings that one quote opens and the next same quote closes (three quotes are three
// strings' worth of quotes), and no comments: how a replacement field's expression, a
// prop's annotation and default, and the strings of a single line are stepped over.
constexpr PythonLexerOptions kQuotesOnly{false, CommentRule::None};

}  // namespace quarn
