#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "text/brackets.h"

namespace quarn {
namespace {

using namespace std::string_literals;

// One letter a step: u an unmatched closer, t code outside brackets after the step, d code
// inside them, s a step in a string or comment.
std::string steps(std::string_view text, PythonLexerOptions options) {
  BracketScan scan(options);
  std::string letters;
  size_t i = 0;
  while (i < text.size()) {
    const BracketStep step = scan.step(text, i);
    letters += !step.code ? 's' : step.unmatched ? 'u' : scan.at_top() ? 't' : 'd';
    i = step.next;
  }
  return letters;
}

struct StepRow {
  std::string text;
  PythonLexerOptions options;
  std::string_view letters;
};

constexpr PythonLexerOptions kPython{};

const StepRow kStepRows[] = {
    {"a(b)c", kQuotesOnly, "tddtt"},
    {")(]", kQuotesOnly, "udt"},           // an unmatched closer leaves the depth at 0
    {"[(])", kQuotesOnly, "dddt"},         // every kind counts alike
    {"'(')", kQuotesOnly, "sssu"},         // a bracket in a string is text
    {"'(", kQuotesOnly, "ss"},             // an unclosed string holds the rest
    {"#(\n)", kPython, "sstu"},            // so does a comment, to its line feed
    {"#(", kQuotesOnly, "td"},             // where '#' is code, its bracket counts
    {"(\0)"s, kQuotesOnly, "ddt"},         // a NUL is code like any other byte
    {"(\xC3\xA9)", kQuotesOnly, "dddt"},   // so is each byte of a longer character
};

TEST(BracketScan, CountsTheBracketsOfCode) {
  for (const StepRow& row : kStepRows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(steps(row.text, row.options), row.letters);
  }
}

struct StopRow {
  std::string_view text;
  size_t from;
  bool closers;  // every closer stops, or only '}'
  size_t stop;
};

const StopRow kStopRows[] = {
    {"a(b)c)d", 0, true, 5},
    {"a)b}", 0, false, 3},  // a closer it does not stop at passes at depth 0
    {"a)b}", 0, true, 1},
    {"'}'}", 0, false, 3},
    {"'}", 0, false, 2},    // an unclosed string runs to the end
    {"(}", 0, false, 2},
    {"x}y}", 2, false, 3},
    {"", 0, true, 0},
};

TEST(BracketScan, StopsOutsideBrackets) {
  for (const StopRow& row : kStopRows) {
    SCOPED_TRACE(std::string(row.text));
    const size_t stop =
        row.closers ? top_level_stop(row.text, row.from, kQuotesOnly, is_closing_bracket)
                    : top_level_stop(row.text, row.from, kQuotesOnly,
                                     [](char c) { return c == '}'; });
    EXPECT_EQ(stop, row.stop);
  }
}

}  // namespace
}  // namespace quarn
