#include "parse/python_syntax_errors.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace quarn {
namespace {

// The words the Python grammar lets stand next to another word: the keywords, the
// soft keywords and the words of the old print and exec statements.
constexpr std::array<std::string_view, 42> kNeighbourWords = {
    "False", "None",  "True",   "_",      "and",      "as",     "assert", "async", "await",
    "break", "case",  "class",  "continue", "def",    "del",    "elif",   "else",  "end",
    "except", "exec", "finally", "for",   "from",     "global", "if",     "import", "in",
    "is",    "lambda", "match", "nonlocal", "not",    "or",     "pass",   "print", "raise",
    "return", "try",  "type",   "while",  "with",     "yield"};

bool is_word_byte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A number written with letters may end in a keyword (`1if`, `0or`), so it is left alone.
bool may_neighbour(std::string_view word) {
  if (is_digit(word.front()) && !std::all_of(word.begin(), word.end(), is_digit)) return true;
  return std::find(kNeighbourWords.begin(), kNeighbourWords.end(), word) != kNeighbourWords.end();
}

}  // namespace

bool has_certain_syntax_error(std::string_view line) {
  const size_t stop = line.find_first_of("\"'`#\\");
  const std::string_view code = line.substr(0, stop);
  uint64_t depth = 0;
  // The last word, while only blanks have followed it; empty otherwise.
  std::string_view open_word;
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (is_word_byte(c)) {
      size_t end = i;
      while (end < code.size() && is_word_byte(code[end])) ++end;
      const std::string_view word = code.substr(i, end - i);
      // A word right before a quote may be a string prefix, so it is left alone.
      const bool before_quote = end == code.size() && stop != std::string_view::npos &&
                                (line[end] == '"' || line[end] == '\'');
      if (!open_word.empty() && !before_quote && !may_neighbour(open_word) &&
          !may_neighbour(word)) {
        return true;
      }
      open_word = word;
      i = end - 1;
      continue;
    }
    if (!is_blank(c)) open_word = {};
    const char next = i + 1 < code.size() ? code[i + 1] : '\0';
    switch (c) {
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
        while (after < code.size() && is_blank(code[after])) ++after;
        if (after < code.size() && (code[after] == '<' || code[after] == '>')) return true;
        break;
      }
      default:
        break;
    }
  }
  return false;
}

}  // namespace quarn
