#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "parse/tokenize/cursor.h"
#include "parse/tokenize/logical_line.h"
#include "text/python_identifier.h"
#include "text/statement_scan.h"
#include "text/trim.h"

namespace quarn {
namespace {

struct OpenRow {
  std::string_view text;
  bool open;
};

// Brackets count outside strings and comments; a statement also goes on in an open
// triple-quoted string or after a final backslash.
const OpenRow kOpenRows[] = {
    {"f(a, ')'", true},             // a closer inside quotes does not count
    {"f(a, ')')", false},
    {"f(a) # (", false},            // nor an opener in a comment
    {"# (\n(", true},               // the comment ends at the line feed
    {")(", true},                   // a closer at depth 0 is ignored
    {"x = '''(''' + 1", false},     // nor a bracket in a closed triple-quoted string
    {"x = '''(", true},             // an open one goes on
    {"\"\"\"a\\\"\"\"(\"\"\"", false},  // a backslash escapes inside triple quotes too
    {"\"\"\"a\\\"\"\"\"(", true},
    {"f('\\'', ())", false},        // as inside single quotes
    {"f('\\'', (", true},
    {"a = \"\" + (", true},         // two quotes are an empty string, not an opener
    {"[{(", true},
    {"[{()]", true},                // each opener waits for its own closer
    {"[{()]}", false},
    {"]]]", false},
    {"f(a) + \\", true},
    {"", false},
};

TEST(PythonText, LeavesStatementOpen) {
  for (const OpenRow& row : kOpenRows) {
    EXPECT_EQ(leaves_statement_open(row.text), row.open) << row.text;
  }
}

std::string render_span(const Span& span) {
  const auto position = [](const Position& p) {
    return std::to_string(p.offset) + "/" + std::to_string(p.line) + ":" +
           std::to_string(p.column);
  };
  return position(span.start) + "-" + position(span.stop);
}

struct LogicalLineRow {
  std::string_view source;
  std::string_view text;
  std::string_view span;  // offset/line:column of start and stop
};

const LogicalLineRow kLogicalLineRows[] = {
    {"x = 1\ny", "x = 1", "0/0:0-5/0:5"},
    {"f(a,", "f(a,", "0/0:0-4/0:4"},
    {"f(a,\n\n  b)\nnext", "f(a,\n\n  b)", "0/0:0-10/2:4"},
    {"f(a,\r\n\tb)\r\n", "f(a,\n\tb)", "0/0:0-9/1:3"},
    {"f(a,\r  b)", "f(a,\n  b)", "0/0:0-9/1:4"},  // a lone CR ends a line too
    {"f(a,\n  ", "f(a,\n  ", "0/0:0-7/1:2"},
    {"f(a, # (\n b)\nc", "f(a, # (\n b)", "0/0:0-12/1:3"},
    {"s = '''(\n)", "s = '''(\n)", "0/0:0-10/1:1"},  // an open string goes on
    {"s = '''a\n\n  b'''\nc", "s = '''a\n\n  b'''", "0/0:0-16/2:6"},
    {"f(\"\xC3\xA9\",\n b)", "f(\"\xC3\xA9\",\n b)", "0/0:0-11/1:3"},
};

TEST(PythonText, ReadLogicalLine) {
  for (const LogicalLineRow& row : kLogicalLineRows) {
    Tokenizer t;
    t.source = row.source;
    const auto [text, span] = read_logical_line(t);
    EXPECT_EQ(text, row.text) << row.source;
    EXPECT_EQ(render_span(span), row.span) << row.source;
    EXPECT_EQ(t.position(), span.stop) << row.source;
  }
}

struct TrimRow {
  std::string_view text;
  std::string_view trimmed;
};

const TrimRow kTrimRows[] = {
    {"  a b \t", "a b"},
    {"\xE3\x80\x80" "a\xC2\xA0", "a"},         // ideographic and no-break spaces
    {"\x0B\x0C" "a\xE2\x80\xA9", "a"},          // vertical tab, form feed, U+2029
    {"\x85" "a\xA0", "\x85" "a\xA0"},           // stray bytes are not spaces
    {"\xC2\x85", ""},                          // U+0085 itself is one
    {"a\xE2\x80\x8B", "a\xE2\x80\x8B"},         // zero width space is not White_Space
    {"", ""},
};

TEST(PythonText, Trim) {
  for (const TrimRow& row : kTrimRows) {
    EXPECT_EQ(trim(row.text), row.trimmed) << row.text;
  }
  EXPECT_EQ(trim_start(" a "), "a ");
  EXPECT_EQ(trim_end(" a "), " a");
}

TEST(PythonText, IdentifierTail) {
  EXPECT_TRUE(is_identifier_tail("ab_1"));
  EXPECT_TRUE(is_identifier_tail("t\xC3\xADtulo"));  // non-ASCII letters count
  EXPECT_TRUE(is_identifier_tail(""));
  EXPECT_FALSE(is_identifier_tail("a-b"));
  EXPECT_FALSE(is_identifier_tail("a.b"));
  EXPECT_FALSE(is_identifier_tail("a\xE9"));  // a stray byte is no letter
  EXPECT_TRUE(is_identifier_start(U'_'));
  EXPECT_FALSE(is_identifier_start(U'1'));
  EXPECT_TRUE(is_identifier_char(U'1'));
}

}  // namespace
}  // namespace quarn
