/*
 * Drives the markup tokenizer's entry points on single sources and compares a compact text
 * rendering against expected strings. `run` picks the entry point named by an Entry. `scan`
 * renders every token, then the cursor's final position and any raw-text element left pending. A
 * second table checks the diagnostics raised by malformed tags, interpolations and attributes. Two
 * smaller tests cover check_statement_in_open_tag and read_until_closer, including where each
 * leaves the cursor offset.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>

#include "parse/tokenize/component_tags.h"
#include "parse/tokenize/cursor.h"
#include "parse/tokenize/markup_scanner.h"
#include "parse/tokenize/open_tag.h"
#include "parse/tokenize/tokenizer_state.h"
#include "span_text.h"

namespace quarn {
namespace {

using namespace std::literals;

// Each attribute is preceded by a space. A nameless attribute shows its value_text in braces, so
// the row "{y} {**z} {...s}" renders " {y} {z} {s}", with the spread markers already gone from
// value_text.
std::string render(const TokenAttributeList& attributes) {
  std::string text;
  for (const TokenAttribute& a : attributes) {
    text += " ";
    text += a.name.empty() ? "{" + a.value_text + "}" : a.name;
  }
  return text;
}

// Gives each TokenKind a short label plus its spans. The default label "Unexpected" makes any
// other kind fail the comparison rather than go unnoticed.
std::string render(const Token& token) {
  switch (token.kind()) {
    case TokenKind::Text: {
      const auto& p = token.as<TextToken>();
      return "Text[" + p.text + "]@" + render(p.span);
    }
    case TokenKind::Comment: {
      const auto& p = token.as<CommentToken>();
      // is_inline separates a trailing "# ..." comment on a markup line from a comment token of
      // the other kind.
      return std::string(p.is_inline ? "InlineComment[" : "Comment[") + p.text + "]@" +
             render(p.span);
    }
    case TokenKind::Expression: {
      const auto& p = token.as<ExpressionToken>();
      return "Expr[" + p.text + "]@" + render(p.span);
    }
    case TokenKind::LiteralBrace: {
      const auto& p = token.as<LiteralBraceToken>();
      return std::string("Brace") + p.brace + "@" + render(p.span);
    }
    case TokenKind::OpenTag: {
      const auto& p = token.as<OpenTagToken>();
      // An open tag shows its name span, the position of its closing '>', its whole span and "
      // self" when self-closing. For "<p>" that is name=0-2 (covering "<p"), end=2 and @0-3.
      return "Open[" + std::string(p.name) + render(p.attribute_list) + "] name=" + render(p.name_span) +
             " end=" + render(p.tag_end) + " @" + render(p.span) + (p.self_closing ? " self" : "");
    }
    case TokenKind::CloseTag: {
      const auto& p = token.as<CloseTagToken>();
      return "Close[" + p.name + "]@" + render(p.span);
    }
    case TokenKind::DynamicOpenTag: {
      const auto& p = token.as<DynamicOpenTagToken>();
      return "DynOpen[" + std::string(p.expression) + render(p.attribute_list) +
             "] expr=" + render(p.expression_span) + " @" + render(p.span) +
             (p.self_closing ? " self" : "");
    }
    case TokenKind::DynamicCloseTag: {
      const auto& p = token.as<DynamicCloseTagToken>();
      return "DynClose[" + p.expression + "]@" + render(p.span);
    }
    case TokenKind::SlotOpen: {
      const auto& p = token.as<SlotOpenToken>();
      // A slot without a name renders as "-", as in the row for "<{... }>".
      return "SlotOpen" + (p.name ? "[" + *p.name + "]" : std::string("-")) + "@" +
             render(p.span);
    }
    case TokenKind::SlotClose: {
      const auto& p = token.as<SlotCloseToken>();
      return "SlotClose" + (p.name ? "[" + *p.name + "]" : std::string("-")) + "@" +
             render(p.span);
    }
    default:
      return "Unexpected";
  }
}

// Chooses which scanner entry point `run` calls for a row.
enum class Entry { Markup, DynamicOpen, DynamicClose, SlotOpen, SlotClose };

// Only the two scan_ entries report a Status. The result of an emit_ call is not read, so `run`
// reports Ok after those.
Status run(Entry entry, Tokenizer& t, TokenList& tokens) {
  switch (entry) {
    case Entry::Markup: return scan_markup_line(t, tokens);
    case Entry::DynamicOpen: return scan_dynamic_open_tag(t, tokens);
    case Entry::DynamicClose: emit_dynamic_close_tag(t, tokens); break;
    case Entry::SlotOpen: emit_slot_open(t, tokens); break;
    case Entry::SlotClose: emit_slot_close(t, tokens); break;
  }
  return Ok{};
}

// The tokens joined by " | ", then where the cursor stopped and any raw-text element.
std::string scan(Entry entry, std::string_view source) {
  // Each call starts from a fresh Tokenizer with only the source set, so rows never share cursor
  // or raw-text state.
  Tokenizer t;
  t.source = source;
  TokenList tokens;
  Status status = run(entry, t, tokens);
  // On failure only the message is returned. Span, help and kind are checked separately by the
  // Errors test.
  if (!status) return "error: " + status.error().diagnostic->message;
  std::string text;
  // The separator is added only before the second and later tokens.
  for (const Token& token : tokens) text += (text.empty() ? "" : " | ") + render(token);
  text += " ; @" + render(t.position());
  // raw_state is a variant. Only a RawElement adds " raw=", and it keeps the tag name as written,
  // for example STYLE in upper case.
  if (const auto* raw = std::get_if<RawElement>(&t.raw_state)) text += " raw=" + raw->name;
  return text;
}

// One scan case: the entry point, the source, and the full rendered text that `scan` must return.
struct ScanRow {
  Entry entry;
  std::string_view source;
  std::string expected;
};

// In the expected text, "@a-b" is a byte span and " ; @n" is where the cursor stopped. A position
// on a later line, or after a multi-byte character, also carries "(line:column)", as in 2(0:1)
// after a two-byte character. The row with a NUL byte uses the sv and s suffixes so the string
// keeps its length past the NUL.
const ScanRow kScanRows[] = {
    {Entry::Markup, "<p>Hi</p>",
     "Open[p] name=0-2 end=2 @0-3 | Text[Hi]@3-5 | Close[p]@5-9 ; @9"},
    {Entry::Markup, "a < b", "Text[a < b]@0-5 ; @5"},
    {Entry::Markup, "<1> </ p> <!DOCTYPE html> <!-- note --> <", 
     "Text[<1> </ p> <!DOCTYPE html> <!-- note --> <]@0-41 ; @41"},
    {Entry::Markup, "<p>x</p>\r\nnext",
     "Open[p] name=0-2 end=2 @0-3 | Text[x]@3-4 | Close[p]@4-8 ; @8"},
    {Entry::Markup, "\xC3\xA9<b>",
     "Text[\xC3\xA9]@0-2(0:1) | Open[b] name=2(0:1)-4(0:3) end=4(0:3) @2(0:1)-5(0:4) ; @5(0:4)"},
    {Entry::Markup, "a\0<b>\xFF"sv,
     "Text[a\0]@0-2 | Open[b] name=2-4 end=4 @2-5 | Text[\xFF]@5-6 ; @6"s},

    // Attributes, self-closing tags, tags over several lines.
    {Entry::Markup, "<a href=\"x\" {y} {**z} {...s} on>t</a>",
     "Open[a href {y} {z} {s} on] name=0-2 end=31 @0-32 | Text[t]@32-33 | Close[a]@33-37 ; @37"},
    {Entry::Markup, "<br/>", "Open[br] name=0-3 end=3 @0-5 self ; @5"},
    {Entry::Markup, "<img src=\"a\" />x",
     "Open[img src] name=0-4 end=13 @0-15 self | Text[x]@15-16 ; @16"},
    {Entry::Markup, "<div\n  class=\"a\"\n>",
     "Open[div class] name=0-4 end=17(2:0) @0-18(2:1) ; @18(2:1)"},
    {Entry::Markup, "<div\n  x ' = / \" >",
     "Open[div x] name=0-4 end=17(1:12) @0-18(1:13) ; @18(1:13)"},
    {Entry::Markup, "<o:p>x</o:p>", "Open[o:p] name=0-4 end=4 @0-5 | Text[x]@5-6 | Close[o:p]@6-12 ; @12"},
    {Entry::Markup, "<x-y_1 k=\"v\nw\">",
     "Open[x-y_1 k] name=0-6 end=14(1:2) @0-15(1:3) ; @15(1:3)"},

    // A pair of quotes shields the tags, braces and comments between them; an
    // apostrophe inside a word and a quote that nothing closes on its line are text.
    {Entry::Markup, "<p>Say \"{name}\"</p>",
     "Open[p] name=0-2 end=2 @0-3 | Text[Say \"{name}\"]@3-15 | Close[p]@15-19 ; @19"},
    {Entry::Markup, "He said \"<b>no</b>\" and <b>yes</b>",
     "Text[He said \"<b>no</b>\" and ]@0-24 | Open[b] name=24-26 end=26 @24-27 | "
     "Text[yes]@27-30 | Close[b]@30-34 ; @34"},
    {Entry::Markup, "<p>It's <b>here</b></p>",
     "Open[p] name=0-2 end=2 @0-3 | Text[It's ]@3-8 | Open[b] name=8-10 end=10 @8-11 | "
     "Text[here]@11-15 | Close[b]@15-19 | Close[p]@19-23 ; @23"},
    {Entry::Markup, "<i>Bob's</i> 'x' {y}",
     "Open[i] name=0-2 end=2 @0-3 | Text[Bob's]@3-8 | Close[i]@8-12 | Text[ 'x' ]@12-17 | "
     "Expr[y]@17-20 ; @20"},
    {Entry::Markup, "5\" {a} <b>",
     "Text[5\" ]@0-3 | Expr[a]@3-6 | Text[ ]@6-7 | Open[b] name=7-9 end=9 @7-10 ; @10"},
    {Entry::Markup, "'a\\'b' {x}", "Text['a\\'b' ]@0-7 | Expr[x]@7-10 ; @10"},
    {Entry::Markup, "\"a\\\nb\" {x}\nc",
     "Text[\"a\\\nb\" ]@0-7(1:3) | Expr[x]@7(1:3)-10(1:6) ; @10(1:6)"},
    {Entry::Markup, "\"open\nnext", "Text[\"open]@0-5 ; @5"},

    // Trailing comments need whitespace, and only whitespace, since the last token.
    {Entry::Markup, "<b>x</b> # note",
     "Open[b] name=0-2 end=2 @0-3 | Text[x]@3-4 | Close[b]@4-8 | "
     "InlineComment[# note]@9-15 ; @15"},
    {Entry::Markup, "<b>x</b>\t\xE3\x80\x80# note\nnext",
     "Open[b] name=0-2 end=2 @0-3 | Text[x]@3-4 | Close[b]@4-8 | "
     "InlineComment[# note]@12(0:10)-18(0:16) ; @18(0:16)"},
    {Entry::Markup, "<b>x</b># note",
     "Open[b] name=0-2 end=2 @0-3 | Text[x]@3-4 | Close[b]@4-8 | Text[# note]@8-14 ; @14"},
    {Entry::Markup, "Price # 1", "Text[Price # 1]@0-9 ; @9"},
    {Entry::Markup, "# x", "Text[# x]@0-3 ; @3"},
    {Entry::Markup, "{x} # c", "Expr[x]@0-3 | InlineComment[# c]@4-7 ; @7"},
    {Entry::Markup, "{x} a # c", "Expr[x]@0-3 | Text[ a # c]@3-9 ; @9"},

    // Interpolations and literal braces.
    {Entry::Markup, "{{x}}", "Brace{@0-2 | Text[x]@2-3 | Brace}@3-5 ; @5"},
    {Entry::Markup, "a } b", "Text[a } b]@0-5 ; @5"},
    {Entry::Markup, "{ x }", "Expr[ x ]@0-5 ; @5"},
    {Entry::Markup, "{...}", "Expr[children]@0-5 ; @5"},
    {Entry::Markup, "{ ... sidebar }", "Expr[children_sidebar]@0-15 ; @15"},
    {Entry::Markup, "{...a b}", "Expr[children_a b]@0-8 ; @8"},
    {Entry::Markup, "{a: {1: 2}}", "Expr[a: {1: 2}]@0-11 ; @11"},
    {Entry::Markup, "{\"}\"}", "Expr[\"}\"]@0-5 ; @5"},
    {Entry::Markup, "{'\\'}'}", "Expr['\\'}']@0-7 ; @7"},
    {Entry::Markup, "{f(}x)}", "Expr[f(]@0-4 | Text[x)}]@4-7 ; @7"},
    {Entry::Markup, "a{x\ny}\n", "Text[a]@0-1 | Expr[x\ny]@1-6(1:2) ; @6(1:2)"},

    // Raw-text elements stop the scan right after their opening tag.
    {Entry::Markup, "<style>", "Open[style] name=0-6 end=6 @0-7 ; @7 raw=style"},
    {Entry::Markup, "<STYLE>body{}", "Open[STYLE] name=0-6 end=6 @0-7 ; @7 raw=STYLE"},
    {Entry::Markup, "<p><script src=\"a.js\"></script>",
     "Open[p] name=0-2 end=2 @0-3 | Open[script src] name=3-10 end=21 @3-22 ; @22 raw=script"},
    {Entry::Markup, "<style/>x", "Open[style] name=0-6 end=6 @0-8 self | Text[x]@8-9 ; @9"},

    // Closing tags stop at their '>' or at the line end.
    {Entry::Markup, "</p junk>x", "Close[p]@0-9 | Text[x]@9-10 ; @10"},
    {Entry::Markup, "</p\nnext", "Close[p]@0-3 ; @3"},
    {Entry::Markup, "</h1 ", "Close[h1]@0-5 ; @5"},

    // Component and slot tags.
    {Entry::DynamicOpen, "<{Card}>Hi</{Card}>",
     "DynOpen[Card] expr=2-6 @0-8 | Text[Hi]@8-10 | DynClose[Card]@10-19 ; @19"},
    {Entry::DynamicOpen, "<{ Card } title=\"t\"\n  n={1}>x\ny",
     "DynOpen[ Card  title n] expr=2-8 @0-28(1:8) | Text[x]@28(1:8)-29(1:9) ; @29(1:9)"},
    {Entry::DynamicOpen, "<{Icon} /> Home", "DynOpen[Icon] expr=2-6 @0-10 self ; @10"},
    // A brace inside a string does not close a component expression.
    {Entry::DynamicOpen, "<{\"}\"}>", "DynOpen[\"}\"] expr=2-5 @0-7 ; @7"},
    {Entry::DynamicOpen, "<{a[\"}\"]}>", "DynOpen[a[\"}\"]] expr=2-8 @0-10 ; @10"},
    {Entry::DynamicOpen, "<{d[k]}>\nx", "DynOpen[d[k]] expr=2-6 @0-8 ; @8"},
    {Entry::DynamicClose, "</{Card}>rest", "DynClose[Card]@0-9 ; @9"},
    {Entry::DynamicClose, "</{Card}\n  x>y", "DynClose[Card]@0-13(1:4) ; @13(1:4)"},
    {Entry::DynamicClose, "</{Card", "DynClose[Card]@0-7 ; @7"},
    {Entry::SlotOpen, "<{...head}>T</{...head}>", "SlotOpen[head]@0-11 ; @11"},
    {Entry::SlotOpen, "<{... }>", "SlotOpen-@0-8 ; @8"},
    {Entry::SlotClose, "</{... side }>", "SlotClose[side]@0-14 ; @14"},
    // Inside a line the opening tags are read as at its start, and the scan goes on.
    {Entry::Markup, "<li><{Icon} name=\"home\" /> {label}</li>",
     "Open[li] name=0-3 end=3 @0-4 | DynOpen[Icon name] expr=6-10 @4-26 self | Text[ ]@26-27 | "
     "Expr[label]@27-34 | Close[li]@34-39 ; @39"},
    {Entry::Markup, "a <{Card} x={1}>b</{Card}> c",
     "Text[a ]@0-2 | DynOpen[Card x] expr=4-8 @2-16 | Text[b]@16-17 | DynClose[Card]@17-26 | "
     "Text[ c]@26-28 ; @28"},
    {Entry::Markup, "<p><{...title}>T</{...title}></p>",
     "Open[p] name=0-2 end=2 @0-3 | SlotOpen[title]@3-15 | Text[T]@15-16 | "
     "SlotClose[title]@16-29 | Close[p]@29-33 ; @33"},
    {Entry::Markup, "x <{...}> y", "Text[x ]@0-2 | SlotOpen-@2-9 | Text[ y]@9-11 ; @11"},
    {Entry::Markup, "\"<{C} />\" '<{...s}>'", "Text[\"<{C} />\" '<{...s}>']@0-20 ; @20"},
    {Entry::Markup, "T</{...head}> x </{Card}> y",
     "Text[T]@0-1 | SlotClose[head]@1-13 | Text[ x ]@13-16 | DynClose[Card]@16-25 | "
     "Text[ y]@25-27 ; @27"},
};

// The trace prints the source, since many rows share an entry point and differ only in their
// input.
TEST(MarkupScanner, Tokens) {
  for (const ScanRow& row : kScanRows) {
    SCOPED_TRACE(std::string(row.source));
    EXPECT_EQ(scan(row.entry, row.source), row.expected);
  }
}

// help is optional because some statement diagnostics have none. The span uses the same rendering
// as the token spans.
struct ErrorRow {
  Entry entry;
  std::string_view source;
  std::string_view message;
  std::optional<std::string_view> help;
  std::string span;
};

// The diagnostic texts shared by many rows, compared byte for byte with the diagnostic's message
// and help.
constexpr std::string_view kUnclosed = "Unclosed opening tag.";
constexpr std::string_view kUnclosedHelp = "Close the opening tag with '>'.";
constexpr std::string_view kNeverClosed = "This interpolation is never closed.";
constexpr std::string_view kNeverClosedHelp =
    "Close it with `}`, or write `{{` for a literal brace.";
constexpr std::string_view kStatement = "Python statements cannot appear inside an opening tag.";
constexpr std::string_view kUnquoted = "An attribute value must be quoted or written in braces.";

// An unclosed tag is reported from its '<' to the end of the input, for example 0-14 for the whole
// first source. A never-closed interpolation is reported at its opening brace only: "{" gives 0-1.
// A statement error covers the statement on its line: "if active:" begins at byte 7 and ends at
// 17. Only if-statements get a suggested conditional class. A digit value is also offered the
// braced form in the unquoted-value help.
const ErrorRow kErrorRows[] = {
    {Entry::Markup, "<div class=\"a\"", kUnclosed, kUnclosedHelp, "0-14"},
    {Entry::Markup, "x <div\n", kUnclosed, kUnclosedHelp, "2-7(1:0)"},
    {Entry::Markup, "<p title=\"{a\n\">", kUnclosed, kUnclosedHelp, "0-15(1:2)"},
    {Entry::Markup, "<p value={a", kUnclosed, kUnclosedHelp, "0-11"},
    {Entry::DynamicOpen, "<{Card} x", kUnclosed, kUnclosedHelp, "0-9"},
    {Entry::DynamicOpen, "<{Card", kUnclosed, kUnclosedHelp, "0-6"},
    {Entry::Markup, "a <{C} x", kUnclosed, kUnclosedHelp, "2-8"},
    // An interpolation the input ends inside of is reported at its brace.
    {Entry::Markup, "a{x\ny\n", kNeverClosed, kNeverClosedHelp, "1-2"},
    {Entry::Markup, "{", kNeverClosed, kNeverClosedHelp, "0-1"},
    {Entry::Markup, "<p>{f(\"}\"</p>", kNeverClosed, kNeverClosedHelp, "3-4"},
    {Entry::Markup, "{a} \xC3\xA9{b", kNeverClosed, kNeverClosedHelp, "6(0:5)-7(0:6)"},
    {Entry::Markup, "<div\n  if active:\n>", kStatement,
     "<div class={\"active\" if active else None}>", "7(1:2)-17(1:12)"},
    {Entry::Markup, "<div a\n\tif  x == 1 :\r\n>", kStatement,
     "<div class={\"active\" if  x == 1  else None}>", "8(1:1)-20(1:13)"},
    {Entry::Markup, "<div\n  for x in y:\n>", kStatement, std::nullopt, "7(1:2)-18(1:13)"},
    {Entry::Markup, "<div\n  if x:  # note\n>", kStatement, std::nullopt, "7(1:2)-20(1:15)"},
    {Entry::DynamicOpen, "<{Card}\n  if a:", kStatement,
     "<{Card} class={\"active\" if a else None}>", "10(1:2)-15(1:7)"},
    {Entry::Markup, "<p a=b>", kUnquoted, "Write a=\"b\".", "3-6"},
    {Entry::Markup, "<div\n  x = 1 >", kUnquoted, "Write x=\"1\" or x={1}.", "7(1:2)-12(1:7)"},
    {Entry::DynamicOpen, "<{C} n=1/>", kUnquoted, "Write n=\"1\" or n={1}.", "5-8"},
};

// Beyond message, help and span, every error here must be a Diagnostic of kind Syntax with neither
// a label span nor a label.
TEST(MarkupScanner, Errors) {
  for (const ErrorRow& row : kErrorRows) {
    SCOPED_TRACE(std::string(row.source));
    Tokenizer t;
    t.source = row.source;
    TokenList tokens;
    Status status = run(row.entry, t, tokens);
    ASSERT_FALSE(status);
    ASSERT_EQ(status.error().kind, CompileError::Kind::Diagnostic);
    const Diagnostic& d = *status.error().diagnostic;
    EXPECT_EQ(d.message, row.message);
    EXPECT_EQ(d.help, row.help);
    EXPECT_EQ(render(d.span), row.span);
    EXPECT_EQ(d.kind, DiagnosticKind::Syntax);
    EXPECT_FALSE(d.label_span);
    EXPECT_FALSE(d.label);
  }
}

// A line that is not a statement is refused, and the offset stays at 0, so the tag scan can still
// read "x = 1 >" as attributes. The unquoted-value row for the same text shows that reading.
TEST(MarkupScanner, StatementCheckLeavesOtherLinesToTheTag) {
  Tokenizer t;
  t.source = "x = 1 >";
  EXPECT_FALSE(check_statement_in_open_tag(t, "<div"));
  EXPECT_EQ(t.offset, 0u);
}

// One read_until_closer case: the source, the closer to look for, and the text expected before it.
struct CloserRow {
  std::string_view source;
  char32_t closer;
  std::string_view text;
};

// The read stops before the first closer that lies outside brackets and strings. In "a)b\"", an
// unmatched ')' does not prevent the stop. In "{x[\"k\"]}\"", the quotes inside the braces are
// skipped. In "(a\"", the open '(' hides the quote, so the whole source is read. In "[}]}", the
// read stops at the second '}'. A line feed does not stop it, and empty input gives "".
const CloserRow kCloserRows[] = {
    {"a)b\"", U'"', "a)b"},
    {"{x[\"k\"]}\"", U'"', "{x[\"k\"]}"},
    {"(a\"", U'"', "(a\""},
    {"[}]}", U'}', "[}]"},
    {"a\nb'", U'\'', "a\nb"},
    {"", U'}', ""},
};

// The offset must end at the length of the returned text, so the closer itself is left unconsumed.
TEST(MarkupScanner, ReadUntilCloser) {
  for (const CloserRow& row : kCloserRows) {
    SCOPED_TRACE(std::string(row.source));
    Tokenizer t;
    t.source = row.source;
    EXPECT_EQ(read_until_closer(t, row.closer), row.text);
    EXPECT_EQ(t.offset, row.text.size());
  }
}

}  // namespace
}  // namespace quarn
