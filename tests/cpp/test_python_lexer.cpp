#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text/python_lexer.h"

namespace quarn {
namespace {

// One letter a byte: c code, s string start, t string text, e string end, # comment.
std::string lexemes(std::string_view text, PythonLexerOptions options) {
  static constexpr std::string_view kLetters = "cste#";
  PythonLexer lexer(options);
  std::string letters;
  size_t i = 0;
  while (i < text.size()) {
    const LexStep step = lexer.step(text, i);
    letters.append(step.next - i, kLetters[static_cast<size_t>(step.lexeme)]);
    i = step.next;
  }
  return letters;
}

struct LexRow {
  std::string_view text;
  PythonLexerOptions options;
  std::string_view letters;
};

constexpr PythonLexerOptions kPython{};
constexpr PythonLexerOptions kAfterSpace{false, CommentRule::AfterSpace};

const LexRow kLexRows[] = {
    {"a'b'c", kPython, "cstec"},
    {"'a\\'b'", kPython, "stttte"},            // the backslash takes the quote along
    {"'a\\", kPython, "stt"},                 // and nothing when the text ends
    {"'''a'b'''c", kPython, "sssttteeec"},
    {"'''a'b'''c", kQuotesOnly, "sestecsest"},  // triple quotes read one by one
    {"a#b'\nc", kPython, "c###cc"},           // a comment runs to its line feed
    {"a#b", kQuotesOnly, "ccc"},
    {"a#b #c", kAfterSpace, "cccc##"},        // only a '#' after a space opens one
    {"'#' #", kAfterSpace, "stec#"},
};

TEST(PythonLexer, StepsOverStringsAndCommentsByItsOptions) {
  for (const LexRow& row : kLexRows) {
    EXPECT_EQ(lexemes(row.text, row.options), row.letters) << row.text;
  }
}

}  // namespace
}  // namespace quarn
