#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "parse/lines/line_classifiers.h"
#include "treesitter/tree_sitter_handles.h"

namespace quarn {
namespace {

struct Row {
  std::string_view line;
  bool expected;
};

template <class Classifier>
void expect_rows(Classifier classifier, const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    EXPECT_EQ(classifier(row.line), row.expected) << '"' << row.line << '"';
  }
}

TEST(LineClassifiers, StripTrailingComment) {
  const std::pair<std::string_view, std::string_view> rows[] = {
      {"if x:  # note", "if x:"},
      {"if x:# note", "if x:# note"},        // the '#' must follow a space
      {"if x:\t# note", "if x:\t# note"},    // a tab is not enough
      {"# all comment", "# all comment"},    // nor a '#' at the start
      {"s = \"a # b\" # c", "s = \"a # b\""},
      {"s = \"a\\\" # b\"", "s = \"a\\\" # b\""},  // the escaped quote does not close
      {"s = 'it\"s # x'", "s = 'it\"s # x'"},        // a double quote inside single ones
      {"s = \"open # x", "s = \"open # x"},
  };
  for (const auto& [line, code] : rows) EXPECT_EQ(strip_trailing_comment(line), code) << line;
}

TEST(LineClassifiers, BlockOpener) {
  expect_rows(is_block_opener, {
      {"if x:", true}, {"for a in b:", true}, {"with f() as g:", true},
      {"match v:", true}, {"while True:", true}, {"async for x in xs:", true},
      {"async with a:", true}, {"def f(x):", true}, {"async def f():", true},
      {"def f(a,", true},  // the parameters may go on below
      {"class Card:", true}, {"class _P(Base):", true}, {"  if x:  ", true},
      {"try:", true}, {"try :", true},
      {"if x", false}, {"class (x):", false}, {"class :", false}, {"def f:", false},
      {"if x:  # note", true}, {"if x: # note", true}, {"if x:# note", false},
      {"if s == \"a # b\":", true}, {"if s == \"a\\\" # b\":", true},
      {"try: # note", false}, {"try", false}, {"iffy:", false}, {"for:", false},
      {"classify x:", false}, {"", false},
  });
}

TEST(LineClassifiers, BlockContinuation) {
  expect_rows(is_block_continuation, {
      {"else:", true}, {"else :", true}, {"elif x:", true}, {"except ValueError:", true},
      {"except:", true}, {"exceptional", true},  // a plain prefix test
      {"finally:", true}, {"finally :", true}, {"case 1:", true}, {"  else:  ", true},
      {"elsewhere", false}, {"else", false}, {"case", false}, {"finally", false},
      {"elif", false}, {"", false},
  });
}

TEST(LineClassifiers, EndLine) {
  expect_rows(is_end_line, {
      {"end", true}, {"end  # if", true}, {"end#x", true}, {"  end  ", true},
      {"endif", false}, {"end if", false}, {"ending", false}, {"en", false}, {"", false},
  });
}

TEST(LineClassifiers, CssAtRule) {
  expect_rows(is_css_at_rule, {
      {"@media (max-width: 600px) {", true}, {"@font-face {", true}, {"@pages", true},
      {"@counter-style x {", true}, {"@scope (.a) {", true}, {"@layer base;", true},
      {"@Media", false}, {"@cached", false}, {"media", false},
  });
}

TEST(LineClassifiers, MarkupAssignment) {
  expect_rows(is_markup_assignment, {
      {"card = <Card/>", true}, {"card: Markup = <Card/>", true},
      {"title: str = <b>hi</b>", true}, {"x =   <p>", true},
      {"t\xC3\xADtulo = <b/>", true},  // a non-ASCII identifier
      {"x = a <b/>", false}, {"x = <= y", false}, {"x = << y", false}, {"x.y = <b/>", false},
      {"x=<b/>", false}, {" = <b/>", false}, {"1x = <b/>", false}, {"x[0] = <b/>", false},
  });
}

TEST(LineClassifiers, DeclarationLine) {
  expect_rows(is_declaration_line, {
      {"*args", true}, {"**props", true}, {"name: str = \"x\"", true},
      {"note: see below", true}, {"price: 12", true}, {"x: a = b", true},
      {"x = f(a:b)", false}, {"x = a:b", false}, {"name", false}, {"1: x", false},
      {"<p>: x", false}, {"", false},
  });
}

// The answer of a parse that cannot run out of memory here.
bool statement(PythonParser* parser, std::string_view line) {
  Result<bool> answer = is_python_statement(parser, line);
  EXPECT_TRUE(answer.ok());
  return answer.ok() && answer.value();
}

TEST(LineClassifiers, PythonStatement) {
  Result<ParserHandle> parser = make_python_parser();
  ASSERT_TRUE(parser.ok());
  PythonParser* p = parser.value().get();
  expect_rows([p](std::string_view line) { return statement(p, line); }, {
      {"x = 1", true}, {"x += 1", true}, {"a, b = b, a", true}, {"items.append(x)", true},
      {"await save()", true}, {"yield x", true}, {"return", true}, {"pass", true},
      {"break", true}, {"continue", true}, {"del x[0]", true}, {"import os", true},
      {"from a import b", true}, {"class = \"btn\"", true},
      {"class=f(x)", true},  // accepted unparsed
      {"class=1", false},     // but only once it is a candidate
      {"raise ValueError()", true}, {"assert x, 'y'", true}, {"global g", true},
      {"x: int = 1", true}, {"(y := 2)", false}, {"hello (world)", true},
      {"x = f(a,", true}, {"return g(a,", true},  // open brackets: no parse
      {"Foo()", false}, {"hello world", false}, {"1 + 2", false}, {"(a)", false},
      {"break  # stop", true}, {"lambda: 0", false}, {"x = = 1", false},
      {"f(a,", false}, {"<p>x = 1</p>", false}, {"Hello, world: hi", false},
      {"'''doc'''", false},  // a bare string is no statement
      {"print(x) if y else z", false},  // a conditional expression
      {"", false}, {"   ", false},
      // Lines settled before any parse, and lines that look like them but parse.
      {"note: see below", false}, {"Label: <b>{x}</b>", false}, {"total: 5 items", false},
      {"x = a)", false}, {"x = a $ b", false}, {"x = a ? b", false}, {"x = !a", false},
      {"x = 1if c else d", true}, {"x = a if b else c", true}, {"x = [a for a in b if a]", true},
      {"x = a <> b", true}, {"x = `a b`", true},
      {"x = 'a b' \"c d\"", true}, {"x = f'{a} b'", true}, {"x = a  # b c", true},
      {"x = y[1:, 2]", true}, {"x = not a", true}, {"x = a is not b", true},
      {"x = lambda: <", false},
      {"Note: don't forget", false}, {"Note: x (y) z", false}, {"x = a.", false},
      {"x = \"a\" b", false}, {"x = f\"{\"a b\"}\"", true}, {"x = 1.", true},
      {"x = \"a\" f\"b\"", true}, {"x = \"a\" if b else c", true}, {"x = '''a'b'''", true},
  });
}

// The checks that spare a parse never settle a line that parses without an error.
TEST(LineClassifiers, ParseOfALongLineStopsAtItsFirstFailure) {
  Result<ParserHandle> parser = make_python_parser();
  ASSERT_TRUE(parser.ok());
  PythonParser* p = parser.value().get();
  std::string prose = "note: ";
  for (int i = 0; i < 4000; ++i) prose += "(x) y, ";
  std::string call = "x = f(";
  for (int i = 0; i < 4000; ++i) call += "a, ";
  call += ")";
  EXPECT_FALSE(statement(p, prose));
  EXPECT_TRUE(statement(p, call));
  // A stopped parse leaves nothing behind for the next one.
  EXPECT_TRUE(statement(p, "x = 1"));
}

// What a parse of the whole line with no watch and no stop says: a line of the form
// `x = ...` is a statement exactly when its tree holds no error.
bool plain_parse_accepts(PythonParser& parser, const std::string& line) {
  Result<TreeHandle> tree = parser.parse(line, TSParseOptions{});
  EXPECT_TRUE(tree.ok() && tree.value());
  return tree.ok() && tree.value() && !ts_node_has_error(ts_tree_root_node(tree.value().get()));
}

// Long lines are parsed under a watch that stops at the first failure; the answer must
// be the one of the plain parse, above all on the lines that need error recovery.
TEST(LineClassifiers, WatchedParseAgreesWithThePlainOne) {
  Result<ParserHandle> parser = make_python_parser();
  ASSERT_TRUE(parser.ok());
  PythonParser& p = *parser.value();
  std::vector<std::string> lines;
  // The shape of a fuzzing finding: runs of colons and NUL characters after " = ".
  const std::string colons(46, ':');
  lines.push_back("x = \"Welcome, {nc::::::::::bbbbbbbbbbbbbbbbbbbb" + colons + "return" + colons +
                  "x</{Card}> = <p<] " + colons + std::string(8, '\0') +
                  "ase ame} {{x}} {{**spread}class=>     price:.1f     }\\\" />");
  // Pieces of Python that leave brackets, operators and keywords out of place.
  const std::vector<std::string_view> pieces = {
      "a", "b1", "f(a)", "1", "2.5", "'s'", "\"t\"", " ", "+", "-", "*", "**", "=", "==",
      ":", "::", ",", ".", "(", ")", "[", "]", "{", "}", "lambda", " if ", " else ", " not ",
      " and ", " for ", " in ", "return", "yield", "await ", "*a", "**k", "x[1:2]", "@",
      "|", "->", ":="};
  std::mt19937 random(20240117);
  std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
  for (int n = 0; n < 600; ++n) {
    std::string line = "x = ";
    while (line.size() < 170) line += pieces[pick(random)];
    lines.push_back(std::move(line));
  }
  // Valid long lines, and lines whose one fault comes at their start, middle or end.
  std::string call = "x = f(";
  for (int i = 0; i < 60; ++i) call += "a, b[1], ";
  call += ")";
  lines.push_back(call);
  lines.push_back("x = = " + call.substr(4));
  lines.push_back(call.substr(0, call.size() / 2) + ") (" + call.substr(call.size() / 2));
  lines.push_back(call + ")");
  lines.push_back(call + " if");
  size_t recovering = 0;
  for (const std::string& line : lines) {
    ASSERT_GE(line.size(), 160U);
    const bool plain = plain_parse_accepts(p, line);
    if (!plain) ++recovering;
    Result<bool> parses = parses_as_statement(p, line);
    ASSERT_TRUE(parses.ok());
    EXPECT_EQ(parses.value(), plain) << '"' << line << '"';
  }
  EXPECT_GT(recovering, lines.size() / 2);  // the table mostly exercises recovery
}

}  // namespace
}  // namespace quarn
