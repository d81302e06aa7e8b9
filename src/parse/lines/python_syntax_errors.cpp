#include "parse/lines/python_syntax_errors.h"

#include <algorithm>
#include <cstdint>

#include "text/python_keywords.h"
#include "text/python_lexer.h"

namespace quarn {
namespace {

bool is_word_byte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_quote(char c) { return c == '"' || c == '\''; }

// A number written with letters may end in a keyword (`1if`, `0or`), so it is left alone.
bool may_neighbour(std::string_view word) {
  if (is_digit(word.front()) && !std::all_of(word.begin(), word.end(), is_digit)) return true;
  return is_grammar_word(word);
}

// What stands before the current place, blanks aside: a word, a closing bracket or a
// string (after either of which no word but a keyword may come), or anything else.
enum class Before : uint8_t { Other, Word, Closer };

}  // namespace

bool is_grammar_word(std::string_view word) {
  return is_word_of_kind(word, kNeighbourWord);
}

bool has_certain_syntax_error(std::string_view line) {
  uint64_t depth = 0;
  Before before = Before::Other;
  std::string_view before_word;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (is_word_byte(c)) {
      size_t end = i;
      while (end < line.size() && is_word_byte(line[end])) ++end;
      const std::string_view word = line.substr(i, end - i);
      if (end < line.size() && is_quote(line[end])) {
        // The prefix of a string. A formatted string may hold quotes of its own kind
        // inside its fields, so the scan ends there.
        if (word.find_first_of("fFtT") != std::string_view::npos) return false;
      } else {
        const bool follows = (before == Before::Word && !may_neighbour(before_word)) ||
                             before == Before::Closer;
        if (follows && !may_neighbour(word)) return true;
      }
      before = Before::Word;
      before_word = word;
      i = end - 1;
      continue;
    }
    if (is_blank(c)) continue;
    const Before previous = before;
    before = Before::Other;
    const char next = i + 1 < line.size() ? line[i + 1] : '\0';
    switch (c) {
      case '"':
      case '\'': {
        // A string on one line; a triple quote may span lines or hold lone quotes, so
        // the scan ends there.
        if (next == c && i + 2 < line.size() && line[i + 2] == c) return false;
        PythonLexer lexer(kQuotesOnly);
        const size_t end = lexer.skip_string(line, i);
        // A string that the line leaves open is an error of its own.
        if (lexer.in_string()) return true;
        i = end - 1;
        before = Before::Closer;
        break;
      }
      case '#':
      case '\\':
      case '`':
        // A comment, a continued line or an old-style repr: the rest is not read.
        return false;
      case '(':
      case '[':
      case '{':
        ++depth;
        break;
      case ')':
      case ']':
      case '}':
        if (depth == 0) return true;
        --depth;
        before = Before::Closer;
        break;
      case '$':
      case '?':
        return true;
      case '!':
        if (next != '=') return true;
        break;
      case '<':
        if (next == '/') return true;
        break;
      case '/':
        if (next == '>') return true;
        break;
      case ':': {
        size_t after = i + 1;
        while (after < line.size() && is_blank(line[after])) ++after;
        if (after < line.size() && (line[after] == '<' || line[after] == '>')) return true;
        break;
      }
      case '.': {
        // An attribute name missing at the end of the line. A number may end in '.'.
        const bool after_name = (previous == Before::Word && !is_digit(before_word.front())) ||
                                previous == Before::Closer;
        size_t after = i + 1;
        while (after < line.size() && is_blank(line[after])) ++after;
        if (after_name && after == line.size()) return true;
        break;
      }
      default:
        break;
    }
  }
  return false;
}

}  // namespace quarn
