/*
 * Tests Output, a buffer that holds finished lines plus a current line, and write_trimmed, which
 * writes text through a RunTrim. The write cases are table-driven: the lambda turns each row's
 * name into its test name, and PrintTo prints only that name. The other tests show the call order
 * the buffer supports: write_str appends to the current line, newline finishes it, utf16_len
 * counts across all lines, and finish is called on an rvalue once writing is done.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "generate/output.h"
#include "generate/run_trim.h"

namespace quarn {
namespace {

// skip drops characters counted as code points, line feeds included: 2 passes over both two-byte
// characters. dedent removes up to that many spaces after each line feed but no tabs. pending
// drops that many spaces at the start: 3 of "    y" leaves " y".
struct WriteCase {
  const char* name;
  uint64_t skip;
  uint64_t dedent;
  uint64_t pending;
  const char* text;
  const char* written;
};

void PrintTo(const WriteCase& row, std::ostream* out) { *out << row.name; }

class RunTrimWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(RunTrimWrite, DropsTheSkippedPrefixAndTheDedentedSpaces) {
  const WriteCase& row = GetParam();
  Output out;
  RunTrim trim{row.skip, row.dedent, row.pending};
  write_trimmed(trim, row.text, out);
  EXPECT_EQ(out.current(), row.written);
  // Both the current line and the finished text must equal the written text. Line feeds inside
  // written text do not start a new current line.
  EXPECT_EQ(std::move(out).finish().first, row.written);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RunTrimWrite,
    testing::Values(WriteCase{"empty", 0, 0, 0, "", ""},
                    WriteCase{"skip_counts_a_line_feed", 3, 0, 0, "ab\ncd", "cd"},
                    WriteCase{"skip_counts_characters", 2, 0, 0, "\xc3\xa9\xc3\xa9x", "x"},
                    WriteCase{"dedent_six_spaces", 0, 4, 0, "x\n      y", "x\n  y"},
                    WriteCase{"dedent_two_spaces", 0, 4, 0, "x\n  y", "x\ny"},
                    WriteCase{"dedent_keeps_a_tab", 0, 4, 0, "x\n\ty", "x\n\ty"},
                    WriteCase{"pending_spaces_at_the_start", 0, 0, 3, "    y", " y"},
                    WriteCase{"nothing_to_drop", 0, 0, 0, "   y", "   y"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST(Output, NewlineFinishesALineThatHoldsWrittenLineFeeds) {
  Output out;
  out.write_str("a\nb");
  EXPECT_EQ(out.current(), "a\nb");
  out.newline();
  EXPECT_EQ(out.current(), "");
  out.write_str("x");
  EXPECT_EQ(std::move(out).finish().first, "a\nb\nx");
}

// Counts UTF-16 units: the two-byte character counts 1, the four-byte character counts 2 (total
// 3), and newline adds 1.
TEST(Output, CountsUtf16Units) {
  Output out;
  out.write_str("\xc3\xa9");
  EXPECT_EQ(out.utf16_len(), 1u);
  out.write_str("\xf0\x9f\x98\x80");
  EXPECT_EQ(out.utf16_len(), 3u);
  out.newline();
  EXPECT_EQ(out.utf16_len(), 4u);
}

// truncate_current(1) shortens only the current line to "x". The count follows: 4 for "done", 1
// for the newline and 1 for "x" give 6.
TEST(Output, TruncatesOnlyTheCurrentLine) {
  Output out;
  out.write_str("done");
  out.newline();
  out.write_str("x  \n ");
  out.truncate_current(1);
  EXPECT_EQ(out.current(), "x");
  EXPECT_EQ(out.utf16_len(), 6u);
}

}  // namespace
}  // namespace quarn
