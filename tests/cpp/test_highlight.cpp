/*
 * Checks the source-line highlighter, the message highlighter and leading_identifier against
 * tables of expected bytes. Each table row carries a name that SCOPED_TRACE prints, so a failing
 * row names itself. Expected coloured text is built with `in`, which keeps the colour codes out of
 * the row literals.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "error/highlight.h"

namespace quarn {
namespace {

// The text in 256-colour `n`, reset right after.
std::string in(int n, std::string_view text) {
  // Builds the standard ANSI 256-colour sequence for `n`, then the text, then the reset. For
  // example, in(73, "1") gives "\x1b[38;5;73m1\x1b[0m", so the expected strings can be compared
  // byte for byte.
  return "\x1b[38;5;" + std::to_string(n) + "m" + std::string(text) + "\x1b[0m";
}

// One table row: name labels the trace, input goes to the highlighter, and expected is the whole
// output including escape codes.
struct Row {
  const char* name;
  std::string input;
  std::string expected;
};

// Source lines Python cannot hand over: its strings are always valid UTF-8.
TEST(HighlightSourceLine, InvalidBytesAreCopiedAsTheyStand) {
  // Bytes that are not valid UTF-8 must pass through unchanged while the rest of the line is still
  // coloured. The 1 after the stray byte still gets colour 73, the cut string still gets colour 72
  // as one run, and the cut tag name leaves its tag uncoloured.
  const Row rows[] = {
      {"stray byte after a word", "x\xFF = 1", "x\xFF = " + in(73, "1")},
      {"cut sequence inside a string", "\"a\xC3\" b", in(72, "\"a\xC3\"") + " b"},
      {"cut sequence as a tag name", "<\xE2\x82 x>", "<\xE2\x82 x>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(highlight_source_line(row.input), row.expected);
  }
}

// Message forms that no raiser writes today but user text or a later message could.
TEST(HighlightMessage, FormsNoFixedMessageHolds) {
  // A lone coloured '<', because a component tag's braces are coloured separately from the angle
  // brackets around them.
  const std::string tag_o = in(180, "<");
  // Quoted spans are rewritten with backticks inside one colour-173 run, so "don't ... isn't"
  // colours everything from the first apostrophe to the second.
  const Row rows[] = {
      {"a pair of apostrophes is one code span", "don't do it, it isn't",
       "don" + in(173, "`t do it, it isn`") + "t"},
      {"adjacent quotes leave the first one plain", "'' 'x'",
       std::string("'") + in(173, "` `") + "x'"},
      {"upper-case names are known and kept as written", "<DIV> and </Em>",
       in(180, "<DIV>") + " and " + in(180, "</Em>")},
      {"space before a self-closing end becomes one", "<br/> or <hr   />",
       in(180, "<br />") + " or " + in(180, "<hr />")},
      {"names are lower-cased in full before the lookup", "<\xE2\x84\xAA" "bd> as",
       in(180, "<\xE2\x84\xAA" "bd>") + " as"},
      {"a component tag may have an empty name", "<{}> and </{X} >",
       tag_o + in(173, "{") + in(173, "}") + in(180, ">") + " and " + in(180, "</") +
           in(173, "{") + "X" + in(173, "}") + in(180, ">")},
      {"tag ends that never come", "a < b, <div, <{X}, </", "a < b, <div, <{X}, </"},
      {"an unknown tag turns on keywords; a digit or '_' never starts a word",
       "<x> as _if 2if x_if <h1>",
       "<x> " + in(173, "as") + " _" + in(173, "if") + " 2" + in(173, "if") + " x_if " +
           in(180, "<h1>")},
      {"the character after a tag's letters is skipped by the unknown-tag search",
       "<x<param> as", "<x<param> as"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(highlight_message(row.input), row.expected);
  }
}

// The scan stops at the first byte that is neither a letter nor '_': "_x1" gives "_x", a leading
// digit gives "", and the multi-byte letters of the last case are kept.
TEST(LeadingIdentifier, LettersAndUnderscoresOnly) {
  EXPECT_EQ(leading_identifier("elif x:"), "elif");
  EXPECT_EQ(leading_identifier("_x1"), "_x");
  EXPECT_EQ(leading_identifier("1x"), "");
  EXPECT_EQ(leading_identifier("h\xC3\xA9llo2"), "h\xC3\xA9llo");
  EXPECT_EQ(leading_identifier(""), "");
}

}  // namespace
}  // namespace quarn
