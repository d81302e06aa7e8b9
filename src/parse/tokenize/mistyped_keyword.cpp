#include "parse/tokenize/mistyped_keyword.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "error/diagnostic.h"
#include "parse/lines/line_classifiers.h"
#include "text/python_keywords.h"
#include "text/python_lexer.h"
#include "text/trim.h"

namespace quarn {
namespace {

constexpr std::array<std::string_view, 11> kBlockKeywords = {
    "if", "for", "while", "with", "try", "match", "case", "elif", "else", "except", "finally",
};

constexpr size_t kLongestKeyword = 7;  // `finally`
// Two edits from a keyword give a word at most this long.
constexpr size_t kLongestWord = kLongestKeyword + 2;

bool is_lower_letter(char c) { return c >= 'a' && c <= 'z'; }
bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The edits that make `word` of `keyword`: insertions, deletions, substitutions and swaps
// of two neighbouring letters, each letter edited once at most. Both are short, so the
// table stands on the stack.
size_t edit_distance(std::string_view word, std::string_view keyword) {
  std::array<std::array<uint8_t, kLongestKeyword + 1>, kLongestWord + 1> d{};
  for (size_t i = 0; i <= word.size(); ++i) d[i][0] = static_cast<uint8_t>(i);
  for (size_t j = 0; j <= keyword.size(); ++j) d[0][j] = static_cast<uint8_t>(j);
  for (size_t i = 1; i <= word.size(); ++i) {
    for (size_t j = 1; j <= keyword.size(); ++j) {
      const uint8_t substitution = word[i - 1] == keyword[j - 1] ? 0 : 1;
      uint8_t best = std::min({static_cast<uint8_t>(d[i - 1][j] + 1),
                               static_cast<uint8_t>(d[i][j - 1] + 1),
                               static_cast<uint8_t>(d[i - 1][j - 1] + substitution)});
      if (i > 1 && j > 1 && word[i - 1] == keyword[j - 2] && word[i - 2] == keyword[j - 1]) {
        best = std::min(best, static_cast<uint8_t>(d[i - 2][j - 2] + 1));
      }
      d[i][j] = best;
    }
  }
  return d[word.size()][keyword.size()];
}

bool near_block_keyword(std::string_view word) {
  if (word.size() > kLongestWord || is_word_of_kind(word, kHardKeyword)) return false;
  return std::any_of(kBlockKeywords.begin(), kBlockKeywords.end(), [&](std::string_view keyword) {
    const size_t most = keyword.size() >= 4 ? 2 : 1;
    const size_t longer = std::max(word.size(), keyword.size());
    if (longer - std::min(word.size(), keyword.size()) > most) return false;
    const size_t edits = edit_distance(word, keyword);
    return edits >= 1 && edits <= most;
  });
}

// Whether the code of the line, without its trailing comment, ends with a ':' that no
// string holds.
bool ends_with_block_colon(std::string_view t) {
  const std::string_view code = strip_trailing_comment(t);
  if (!code.ends_with(':')) return false;
  PythonLexer lexer(kQuotesOnly);
  for (size_t i = 0; i < code.size();) i = lexer.step(code, i).next;
  return lexer.in_code();
}

}  // namespace

std::optional<std::string_view> mistyped_block_keyword(std::string_view line) {
  const std::string_view t = trim(line);
  if (t.empty() || !is_lower_letter(t.front())) return std::nullopt;
  // Most lines of text neither end with ':' nor hold a comment: one look settles them.
  if (!t.ends_with(':') && t.find('#') == std::string_view::npos) return std::nullopt;
  constexpr std::string_view kElseIf = "else if ";
  std::string_view keyword;
  if (t.starts_with(kElseIf)) {
    keyword = t.substr(0, kElseIf.size() - 1);
  } else {
    size_t end = 1;
    while (end < t.size() && end <= kLongestWord && is_lower_letter(t[end])) ++end;
    if (end < t.size() && t[end] != ':' && !is_blank(t[end])) return std::nullopt;
    keyword = t.substr(0, end);
    if (!near_block_keyword(keyword)) return std::nullopt;
  }
  if (!ends_with_block_colon(t)) return std::nullopt;
  return keyword;
}

CompileError mistyped_keyword_error(std::string_view keyword, const Span& line) {
  std::string message = "'";
  message.append(keyword).append("' is not a recognized block keyword.");
  Diagnostic diagnostic = make_diagnostic(std::move(message), line, DiagnosticKind::Syntax);
  return CompileError::from_diagnostic(
      with_help(std::move(diagnostic),
                "Block lines use Python's keywords: if, elif, else, for, while, with, try, "
                "except, finally, match, case."));
}

}  // namespace quarn
