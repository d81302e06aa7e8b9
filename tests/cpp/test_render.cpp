/*
 * Checks render_diagnostic's text against whole expected outputs: a plain table, one coloured
 * case, and a fixture for the file link in coloured output. Spans carry zero-based lines and
 * columns with every offset zero, so the renderer finds its place from lines and columns alone,
 * and the location line shows each plus one (span(1, 2, ...) is shown as 2:3). opened_at adds a
 * label span, which the rows show as a second excerpt under the primary one. The RenderLink
 * fixture gives each test its own temporary directory, removed afterwards, so the link target can
 * be checked against real files and symlinks.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "error/diagnostic.h"
#include "error/render.h"

namespace quarn {
namespace {

// Only line and column carry meaning here; both positions share offset 0 whatever their place.
Span span(uint32_t line, uint32_t column, uint32_t stop_line, uint32_t stop_column) {
  return Span{Position{0, line, column}, Position{0, stop_line, stop_column}};
}

Diagnostic diagnostic(std::string message, Span primary) {
  return make_diagnostic(std::move(message), primary, DiagnosticKind::Syntax);
}

// Returns a copy with a label span; with no label text set, the rows show its carets followed by
// the words opened here.
Diagnostic opened_at(Diagnostic d, Span label_span) {
  d.label_span = label_span;
  return d;
}

std::string lines_of(const std::string& line, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text.append(line).append("\n");
  return text;
}

struct PlainRow {
  const char* name;
  Diagnostic diagnostic;
  std::string source;
  std::string expected;
};

TEST(Render, PlainText) {
  const std::vector<PlainRow> rows = {
      {"seven-line example", diagnostic("M.", span(1, 2, 1, 6)), "<ul>\n  <li>{x}</li>\n</ul>\n",
       "\n file: <string>:2:3\nerror: M.\n   |\n 2 |   <li>{x}</li>\n   |   ^^^^\n\n"},
      {"open to the end of input: location and excerpt from the label span",
       opened_at(diagnostic("Unclosed.", span(1, 0, 1, 0)), span(0, 0, 0, 5)), "<div>\n",
       "\n file: <string>:1:1\nerror: Unclosed.\n 1 | <div>\n   | ^^^^^ opened here\n\n"},
      {"open to the end of input without a final line feed",
       opened_at(diagnostic("Unclosed.", span(0, 5, 0, 5)), span(0, 0, 0, 5)), "<div>",
       "\n file: <string>:1:1\nerror: Unclosed.\n   |\n 1 | <div>\n   |      ^\n"
       " 1 | <div>\n   | ^^^^^ opened here\n\n"},
      {"end of input after the last line: no excerpt", diagnostic("M.", span(1, 0, 1, 0)), "a\n",
       "\n file: <string>:2:1\nerror: M.\n\n"},
      {"empty source", diagnostic("M.", span(0, 0, 0, 0)), "", "\n file: <string>:1:1\nerror: M.\n\n"},
      {"secondary line missing", opened_at(diagnostic("M.", span(0, 0, 0, 1)), span(5, 2, 5, 3)), "a\n",
       "\n file: <string>:6:3\nerror: M.\n   |\n 1 | a\n   | ^\n\n"},
      {"gutter widths of lines 100 and 99",
       with_label(opened_at(diagnostic("M.", span(99, 1, 99, 2)), span(98, 0, 98, 3)), "here"),
       lines_of("x", 98) + "<p>\nabc\n",
       "\n file: <string>:99:1\nerror: M.\n    |\n100 | abc\n    |  ^\n99 | <p>\n   | ^^^ here\n\n"},
      {"zero-width span", diagnostic("M.", span(0, 1, 0, 1)), "abc\n",
       "\n file: <string>:1:2\nerror: M.\n   |\n 1 | abc\n   |  ^\n\n"},
      {"reversed span", diagnostic("M.", span(0, 2, 0, 1)), "abc\n",
       "\n file: <string>:1:3\nerror: M.\n   |\n 1 | abc\n   |   ^\n\n"},
      {"multi-line span underlined to the end of a non-ASCII line",
       diagnostic("M.", span(2, 4, 4, 1)), "x\ny\n  h\xC3\xA9llo w\xC3\xB6rld\nz\nw\n",
       "\n file: <string>:3:5\nerror: M.\n   |\n 3 |   h\xC3\xA9llo w\xC3\xB6rld\n"
       "   |     ^^^^^^^^^\n\n"},
      {"columns count characters, tabs included",
       diagnostic("M.", span(0, 2, 0, 3)), "\t\xE2\x82\xAC" "x\n",
       "\n file: <string>:1:3\nerror: M.\n   |\n 1 | \t\xE2\x82\xAC" "x\n   |   ^\n\n"},
      {"help of two lines", with_help(diagnostic("M.", span(0, 0, 0, 1)), "First.\nSecond."), "a\n",
       "\n file: <string>:1:1\nerror: M.\n   |\n 1 | a\n   | ^\n\n help: First.\n"
       "       Second.\n\n"},
      {"help cut like source lines",
       with_help(diagnostic("M.", span(0, 0, 0, 1)), "One.\r\n\nThree.\n"), "a\n",
       "\n file: <string>:1:1\nerror: M.\n   |\n 1 | a\n   | ^\n\n help: One.\n       \n"
       "       Three.\n\n"},
      {"present but empty help", with_help(diagnostic("M.", span(0, 0, 0, 1)), ""), "a\n",
       "\n file: <string>:1:1\nerror: M.\n   |\n 1 | a\n   | ^\n\n\n"},
      {"empty label keeps the space after the carets",
       with_label(opened_at(diagnostic("M.", span(1, 0, 1, 0)), span(0, 0, 0, 2)), ""), "ab\n",
       "\n file: <string>:1:1\nerror: M.\n 1 | ab\n   | ^^ \n\n"},
      {"label without a label span is not shown", with_label(diagnostic("M.", span(0, 1, 0, 2)), "lost"),
       "ab\n", "\n file: <string>:1:2\nerror: M.\n   |\n 1 | ab\n   |  ^\n\n"},
      {"CRLF endings are dropped; a lone CR ends a line too",
       diagnostic("M.", span(2, 2, 2, 5)), "x\ry\r\n  bad\r\nc",
       "\n file: <string>:3:3\nerror: M.\n   |\n 3 |   bad\n   |   ^^^\n\n"},
      {"no-position span shows the first line", diagnostic("M.", no_position_span()), "abc\n",
       "\n file: <string>:1:1\nerror: M.\n   |\n 1 | abc\n   | ^\n\n"},
      {"a column far past the line is capped", diagnostic("M.", span(0, 1U << 30, 0, 1U << 31)),
       "abc\n", "\n file: <string>:1:1073741825\nerror: M.\n   |\n 1 | abc\n   |     ^\n\n"},
  };
  for (const PlainRow& row : rows) {
    SCOPED_TRACE(row.name);
    // false turns colour off, so the output holds no escape sequences and no link; "<string>" is
    // the name the location line shows.
    EXPECT_EQ(render_diagnostic(row.diagnostic, row.source, "<string>", false), row.expected);
  }
}

// Joins pieces by appending, so expected texts need no chains of operator+.
std::string join(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (std::string_view piece : pieces) text.append(piece);
  return text;
}

std::string colour_location(std::string_view target, std::string_view location) {
  return join({" \x1b[2mfile:\x1b[0m \x1b]8;;file://", target, "\x07\x1b[4m", location,
               "\x1b[0m\x1b]8;;\x07\n"});
}

// The text in 256-colour `n`, reset right after.
std::string in(int n, std::string_view text) {
  return join({"\x1b[38;5;", std::to_string(n), "m", text, "\x1b[0m"});
}

// Caret columns count only the source line's own characters: the highlighted line is full of
// colour escapes, yet the primary carets sit after 2 spaces and the label's after 16. The location
// shows 1:17, the label span, as in the plain rows.
TEST(Render, ColourHighlightsLinesAndCountsCaretsOnTheRawLine) {
  const std::string line = "  <li class=\"a\">{x}</li>";
  const Diagnostic d = with_help(
      with_label(opened_at(diagnostic("'li' is wrong.", span(0, 2, 0, 6)), span(0, 16, 0, 19)),
                 "here"),
      "Use 'ul'.\nOr <p>.");
  // Tag parts are in colour 180, the attribute name in 250, the equals sign, quoted value and
  // interpolation braces in 72, and the expression x stays uncoloured.
  const std::string highlighted =
      join({"  ", in(180, "<li"), " ", in(250, "class"), in(72, "="), in(72, "\"a\""), in(180, ">"),
            in(72, "{"), "x", in(72, "}"), in(180, "</li"), in(180, ">")});
  // Quoted words in the message and help ('li', 'ul') come out between backticks in colour 173 and
  // the <p> in the help is coloured as a tag; primary carets are bold red, the label's dimmed with
  // their label.
  const std::string expected = join({
      "\n",
      colour_location("<string>", "<string>:1:17"),
      "\x1b[1;31merror:\x1b[0m ", in(173, "`li`"), " is wrong.\n",
      "\x1b[2m   |\x1b[0m\n",
      "\x1b[2m 1 |\x1b[0m ", highlighted, "\n",
      "\x1b[2m   |\x1b[0m ", std::string(2, ' '), "\x1b[1;31m^^^^\x1b[0m\n",
      "\x1b[2m 1 |\x1b[0m ", highlighted, "\n",
      "\x1b[2m   |\x1b[0m ", std::string(16, ' '), "\x1b[2m^^^ here\x1b[0m\n",
      "\n",
      " \x1b[1;38;5;73mhelp:\x1b[0m Use ", in(173, "`ul`"), ".\n",
      "       Or ", in(180, "<p>"), ".\n",
      "\n",
  });
  EXPECT_EQ(render_diagnostic(d, line + "\n", "<string>", true), expected);
}

class RenderLink : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name joins the process id and the test name, so concurrent test processes and this
    // fixture's tests do not share a directory; `sub` exists so a path can pass through sub/.. .
    const std::string name =
        join({"quarn_render_", std::to_string(getpid()), "_",
              ::testing::UnitTest::GetInstance()->current_test_info()->name()});
    dir_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(dir_ / "sub");
  }
  // remove_all also takes the symlink and the files with invalid UTF-8 names the tests leave
  // behind.
  void TearDown() override { std::filesystem::remove_all(dir_); }

  static void touch(const std::filesystem::path& path) { std::ofstream(path) << "x\n"; }

  static std::string render_named(const std::string& display_name) {
    // Empty source and a span at 0:0 leave no excerpt, so the output is only the location and
    // error lines; colour is on because the plain rows carry no link.
    return render_diagnostic(diagnostic("M.", span(0, 0, 0, 0)), "", display_name, true);
  }

  // The link target and the visible location differ: `target` goes into the hyperlink, while
  // `display_name` with :1:1 is the text shown.
  static std::string expected_for(const std::string& target, const std::string& display_name) {
    return join({"\n", colour_location(target, join({display_name, ":1:1"})),
                 "\x1b[1;31merror:\x1b[0m M.\n\n"});
  }

  std::filesystem::path dir_;
};

// The display name runs through sub/.. and a symlink; the link must name the canonical real file
// while the visible location keeps the name as given.
TEST_F(RenderLink, TargetIsTheCanonicalPathOfAnExistingFile) {
  touch(dir_ / "real.qh");
  std::filesystem::create_symlink(dir_ / "real.qh", dir_ / "link.qh");
  const std::string display_name = (dir_ / "sub" / ".." / "link.qh").string();
  const std::string canonical = std::filesystem::canonical(dir_ / "real.qh").string();
  EXPECT_EQ(render_named(display_name), expected_for(canonical, display_name));
}

// Each raw name holds bytes that are not valid UTF-8. A cut-off sequence whose bytes so far are
// valid (cut\xC3, part\xF0\x9F\x98) gives one replacement, while bytes that begin no valid
// sequence give one each: E0 80 gives two, ED A0 80 three, F4 90 80 80 four.
TEST_F(RenderLink, NonUtf8BytesOfTheResolvedPathBecomeReplacementCharacters) {
  struct NameRow {
    std::string raw;
    std::string shown;
  };
  // The UTF-8 bytes of U+FFFD, the replacement character.
  const std::string fffd = "\xEF\xBF\xBD";
  const NameRow rows[] = {
      {"ok-\xC3\xA9-\xF0\x9F\x98\x80", "ok-\xC3\xA9-\xF0\x9F\x98\x80"},
      {"cut\xC3.qh", join({"cut", fffd, ".qh"})},                     // truncated sequence
      {"byte\xFF", join({"byte", fffd})},                             // never a lead byte
      {"over\xE0\x80", join({"over", fffd, fffd})},                  // overlong
      {"sur\xED\xA0\x80", join({"sur", fffd, fffd, fffd})},         // surrogate
      {"big\xF4\x90\x80\x80", join({"big", fffd, fffd, fffd, fffd})},  // past U+10FFFF
      {"part\xF0\x9F\x98", join({"part", fffd})},                   // one maximal subpart
  };
  // Targets are canonical, so the expected prefix is the canonical form of the directory, which
  // differs from dir_ when the temporary path runs through a symlink.
  const std::string base = std::filesystem::canonical(dir_).string();
  for (const NameRow& row : rows) {
    SCOPED_TRACE(row.shown);
    touch(dir_ / row.raw);
    // The visible location keeps the raw bytes; only the link target has them replaced.
    const std::string display_name = (dir_ / row.raw).string();
    EXPECT_EQ(render_named(display_name), expected_for(join({base, "/", row.shown}), display_name));
  }
}

TEST_F(RenderLink, UnresolvableNamesAreUsedUnchanged) {
  touch(dir_ / "real.qh");
  // A name that does not exist cannot be resolved, so it is linked and shown exactly as written.
  const std::string missing = (dir_ / "missing.qh").string();
  EXPECT_EQ(render_named(missing), expected_for(missing, missing));
  // The part before an embedded NUL exists; it must not be what gets linked.
  const std::string with_nul = join({(dir_ / "real.qh").string(), std::string(1, '\0'), "x"});
  // The NUL shows as the four characters \x00 in both the link and the location; the link does not
  // stop at the NUL, where real.qh would resolve.
  const std::string escaped = join({(dir_ / "real.qh").string(), "\\x00x"});
  EXPECT_EQ(render_named(with_nul), expected_for(escaped, escaped));
}

}  // namespace
}  // namespace quarn
