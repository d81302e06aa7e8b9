/*
 * Tokenizes sources through a TokenStream and compares each result, written as one line of text,
 * with an expected line. tokenize reads the stream up to Eof, asks finish for the first error and
 * only then moves the tokens out; render writes each kind with its key fields and zero-based
 * line:column spans, and tokenize_to_string turns an error into its message. Other tests check
 * single token fields and error diagnostics, and that hostile input keeps every span on the places
 * SourcePlaces works out from the source by itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parse/tokenize/tokenizer.h"

namespace quarn {
namespace {

// The whole token list of a source, or the tokenizer's first error. The stream is read
// to its Eof before any token is taken out of it: nothing is released, so every token
// stays in place.
Result<TokenList> tokenize(std::string_view source) {
  // count ends as the index of Eof; the copy below runs to count inclusive so Eof is kept.
  TokenStream stream = TokenStream::open(source);
  uint64_t count = 0;
  while (stream.at(count).kind() != TokenKind::Eof) ++count;
  // finish is asked before any token is moved out; on failure its error is returned and the tokens
  // read so far are dropped.
  if (Status done = stream.finish(); !done) return done.take_error();
  TokenList tokens;
  for (uint64_t index = 0; index <= count; ++index) tokens.push_back(std::move(stream.at(index)));
  return tokens;
}

// Line and column only, both zero-based; offsets appear only on Eof.
std::string render(const Position& p) {
  return std::to_string(p.line) + ":" + std::to_string(p.column);
}

std::string render(const Span& span) { return render(span.start) + "-" + render(span.stop); }

// Escapes only line feed, carriage return, tab and form feed so each row fits on one line; every
// other byte, NUL included, is copied as is, which is why the NUL row gives its strings explicit
// lengths.
std::string shown(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\f': out += "\\f"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

std::string shown_optional(const std::optional<std::string>& text) {
  return text ? shown(*text) : "-";
}

// One token as kind, key fields and span, e.g. `Start "if" "x:" 0:0-0:5 h0:3-0:5`.
std::string render(const Token& token) {
  switch (token.kind()) {
    case TokenKind::Indent: {
      const auto& p = token.as<IndentToken>();
      return "Indent " + std::to_string(p.width) + " " + render(p.span);
    }
    case TokenKind::Newline: return "NL " + render(token.as<NewlineToken>().span);
    case TokenKind::Eof: {
      const Position& p = token.as<EofToken>().position;
      // Eof alone shows its byte offset after @, which the rows use to check that every byte of
      // the source was read.
      return "Eof " + render(p) + "@" + std::to_string(p.offset);
    }
    case TokenKind::BlockStart: {
      const auto& p = token.as<BlockStartToken>();
      return "Start " + shown(p.keyword) + " " + shown(p.header) + " " + render(p.span) +
             " h" + render(p.header_span);
    }
    case TokenKind::BlockContinue: {
      const auto& p = token.as<BlockContinueToken>();
      return "Cont " + shown(p.keyword) + " " + shown_optional(p.header) + " " + render(p.span) +
             (p.header_span ? " h" + render(*p.header_span) : "");
    }
    case TokenKind::End: return "End " + render(token.as<EndToken>().span);
    case TokenKind::PythonLine: {
      const auto& p = token.as<PythonLineToken>();
      const std::string markup =
          p.markup_tokens == 0 ? "" : " or markup " + std::to_string(p.markup_tokens);
      return "Py " + shown(p.text) + " " + render(p.span) + markup;
    }
    case TokenKind::Comment: {
      const auto& p = token.as<CommentToken>();
      return std::string(p.is_inline ? "InlineComment " : "Comment ") + shown(p.text) + " " +
             render(p.span);
    }
    case TokenKind::Decorator: {
      const auto& p = token.as<DecoratorToken>();
      const std::string markup =
          p.markup_tokens == 0 ? "" : " or markup " + std::to_string(p.markup_tokens);
      return "Deco " + shown(p.text) + " " + render(p.span) + markup;
    }
    case TokenKind::Text: {
      const auto& p = token.as<TextToken>();
      return "Text " + shown(p.text) + " " + render(p.span);
    }
    case TokenKind::Expression: {
      const auto& p = token.as<ExpressionToken>();
      return "Expr " + shown(p.text) + " " + render(p.span);
    }
    case TokenKind::LiteralBrace: {
      const auto& p = token.as<LiteralBraceToken>();
      return std::string("Brace ") + p.brace + " " + render(p.span);
    }
    case TokenKind::DynamicOpenTag: {
      const auto& p = token.as<DynamicOpenTagToken>();
      return "DynOpen " + shown(p.expression) + (p.self_closing ? "/ " : " ") + render(p.span);
    }
    case TokenKind::DynamicCloseTag: {
      const auto& p = token.as<DynamicCloseTagToken>();
      return "DynClose " + shown(p.expression) + " " + render(p.span);
    }
    case TokenKind::OpenTag: {
      const auto& p = token.as<OpenTagToken>();
      return "Open " + shown(p.name) + (p.self_closing ? "/ " : " ") + render(p.span);
    }
    case TokenKind::CloseTag: {
      const auto& p = token.as<CloseTagToken>();
      return "Close " + shown(p.name) + " " + render(p.span);
    }
    case TokenKind::SlotOpen: {
      const auto& p = token.as<SlotOpenToken>();
      return "SlotOpen " + shown_optional(p.name) + " " + render(p.span);
    }
    case TokenKind::SlotClose: {
      const auto& p = token.as<SlotCloseToken>();
      return "SlotClose " + shown_optional(p.name) + " " + render(p.span);
    }
    case TokenKind::Separator: return "Sep " + render(token.as<SeparatorToken>().span);
    case TokenKind::MarkupAssignment: {
      const auto& p = token.as<MarkupAssignmentToken>();
      return "Assign " + shown(p.target) + " t" + render(p.target_span) + " " + render(p.span) +
             " of " + std::to_string(p.markup_tokens);
    }
  }
  // Reached only for a kind outside the listed enumerators; it keeps every path returning.
  return "?";
}

std::string render(const TokenList& tokens) {
  std::string out;
  for (const Token& token : tokens) {
    if (!out.empty()) out += " | ";
    out += render(token);
  }
  return out;
}

std::string tokenize_to_string(std::string_view source) {
  Result<TokenList> tokens = tokenize(source);
  if (!tokens.ok()) {
    const CompileError& error = tokens.error();
    // A diagnostic error shows its diagnostic's message; any other error is read as carrying a
    // plain message.
    return "error " + (error.diagnostic ? error.diagnostic->message : *error.message);
  }
  return render(tokens.value());
}

struct Row {
  std::string_view source;
  std::string_view tokens;
};

void expect_rows(std::initializer_list<Row> rows) {
  for (const Row& row : rows) {
    // The failure message shows the source escaped by shown, so control bytes stay visible.
    EXPECT_EQ(tokenize_to_string(row.source), row.tokens) << shown(row.source);
  }
}

// The rows give a tab a width of 4: " \t" is Indent 5, as is "\t " after a form feed, which resets
// the count. A line holding only indentation still yields an Indent token, and CRLF, LF and a lone
// CR each end exactly one line, as the byte offsets on Eof confirm.
TEST(Tokenizer, LinesAndEndings) {
  expect_rows({
      {"", "Eof 0:0@0"},
      {"   ", "Indent 3 0:0-0:3 | Eof 0:3@3"},
      {"x = 1\n  ", "Py \"x = 1\" 0:0-0:5 | NL 0:5-1:0 | Indent 2 1:0-1:2 | Eof 1:2@8"},
      {" \t\n\nx = 1",
       "Indent 5 0:0-0:2 | NL 0:2-1:0 | NL 1:0-2:0 | Py \"x = 1\" 2:0-2:5 | Eof 2:5@9"},
      {"x = 1\r\ny = 2",
       "Py \"x = 1\" 0:0-0:5 | NL 0:5-1:0 | Py \"y = 2\" 1:0-1:5 | Eof 1:5@12"},
      {"x = 1\ry = 2\r",
       "Py \"x = 1\" 0:0-0:5 | NL 0:5-1:0 | Py \"y = 2\" 1:0-1:5 | NL 1:5-2:0 | Eof 2:0@12"},
      // A form feed in the indentation counts for nothing and starts the count again.
      {"\fx = 1", "Py \"x = 1\" 0:1-0:6 | Eof 0:6@6"},
      {"  \f \f\n\f\t x", "NL 0:5-1:0 | Indent 5 1:0-1:3 | Text \"x\" 1:3-1:4 | Eof 1:4@10"},
      {"x = f(a,\n  b)\ny",
       "Py \"x = f(a,\\n  b)\" 0:0-1:4 | NL 1:4-2:0 | Text \"y\" 2:0-2:1 | Eof 2:1@15"},
      // A line whose annotation is no Python expression declares nothing: it is text.
      {"title: str = \"x\"\nnote: see below",
       "Py \"title: str = \"x\"\" 0:0-0:16 | NL 0:16-1:0 | Text \"note: see below\" 1:0-1:15 | "
       "Eof 1:15@32"},
      {"note: <a\n>x</a>\n<p></p>\nnote: <a\n>",
       "Text \"note: \" 0:0-0:6 | Open \"a\" 0:6-1:1 | Text \"x\" 1:1-1:2 | Close \"a\" 1:2-1:6 | "
       "NL 1:6-2:0 | Open \"p\" 2:0-2:3 | Close \"p\" 2:3-2:7 | NL 2:7-3:0 | "
       "Text \"note: \" 3:0-3:6 | Open \"a\" 3:6-4:1 | Eof 4:1@34"},
      // A declaration-like line whose markup goes on below is read by the header estimate.
      {"note: x <a\n>x</a>\n<p></p>\nnote: x <a\n>",
       "Py \"note: x <a\" 0:0-0:10 | NL 0:10-1:0 | Text \">x\" 1:0-1:2 | Close \"a\" 1:2-1:6 | "
       "NL 1:6-2:0 | Open \"p\" 2:0-2:3 | Close \"p\" 2:3-2:7 | NL 2:7-3:0 | "
       "Text \"note: x \" 3:0-3:8 | Open \"a\" 3:8-4:1 | Eof 4:1@38"},
      // A backslash in a quoted run at the end of the line takes the line ending along.
      {"a: \"x\\\ny\"\n<p></p>\nb: \"x\\\ny\" z",
       "Text \"a: \"x\\\\ny\"\" 0:0-1:2 | NL 1:2-2:0 | "
       "Open \"p\" 2:0-2:3 | Close \"p\" 2:3-2:7 | NL 2:7-3:0 | "
       "Text \"b: \"x\\\\ny\" z\" 3:0-4:4 | Eof 4:4@29"},
      {"components = 1", "Py \"components = 1\" 0:0-0:14 | Eof 0:14@14"},
      {"---   \n----",
       "Sep 0:0-0:6 | NL 0:6-1:0 | Text \"----\" 1:0-1:4 | Eof 1:4@11"},
      {"# hi\n@cached\n@media print\n@app.route('/<id>')",
       "Comment \"# hi\" 0:0-0:4 | NL 0:4-1:0 | Deco \"@cached\" 1:0-1:7 or markup 1 | "
       "Text \"@cached\" 1:0-1:7 | NL 1:7-2:0 | "
       "Text \"@media print\" 2:0-2:12 | NL 2:12-3:0 | "
       "Text \"@app.route('/<id>')\" 3:0-3:19 | Eof 3:19@45"},
      // A markup assignment is followed by the tokens of its markup, read as markup is
      // anywhere, annotated or not.
      {"x = <p>{y}</p>",
       "Assign \"x\" t0:0-0:1 0:0-0:14 of 3 | Open \"p\" 0:4-0:7 | Expr \"y\" 0:7-0:10 | "
       "Close \"p\" 0:10-0:14 | Eof 0:14@14"},
      {"card: Markup = <Card/>  ",
       "Assign \"card: Markup\" t0:0-0:12 0:0-0:24 of 1 | Open \"Card\"/ 0:15-0:22 | "
       "Eof 0:24@24"},
      {"x = <b a=\"{c}\">{p:.2f} {q!r} {r=} {{s}} } C:\\n \"{ d[\"}\"] }\"</b>",
       "Assign \"x\" t0:0-0:1 0:0-0:63 of 12 | Open \"b\" 0:4-0:15 | Expr \"p:.2f\" 0:15-0:22 | "
       "Text \" \" 0:22-0:23 | Expr \"q!r\" 0:23-0:28 | Text \" \" 0:28-0:29 | "
       "Expr \"r=\" 0:29-0:33 | Text \" \" 0:33-0:34 | Brace { 0:34-0:36 | Text \"s\" 0:36-0:37 | "
       "Brace } 0:37-0:39 | Text \" } C:\\n \"{ d[\"}\"] }\"\" 0:39-0:59 | Close \"b\" 0:59-0:63 | "
       "Eof 0:63@63"},
      {std::string_view("x = <b>\0</b>", 12),
       std::string_view("Assign \"x\" t0:0-0:1 0:0-0:12 of 3 | Open \"b\" 0:4-0:7 | "
                        "Text \"\0\" 0:7-0:8 | Close \"b\" 0:8-0:12 | Eof 0:12@12",
                        106)},
      {"b = <b>x</b>  # bold  ",
       "Assign \"b\" t0:0-0:1 0:0-0:22 of 4 | Open \"b\" 0:4-0:7 | Text \"x\" 0:7-0:8 | "
       "Close \"b\" 0:8-0:12 | InlineComment \"# bold\" 0:14-0:20 | Eof 0:22@22"},
  });
}

// A Start's header runs from after the keyword and its space to the colon, a trailing comment left
// out of the header but inside the token's span; in these rows a Cont keeps the comment in its
// header, a bare else: has none, and an end line gives an End whose span takes in its comment.
TEST(Tokenizer, BlockHeaders) {
  expect_rows({
      {"try:", "Start \"try\" \":\" 0:0-0:4 h0:3-0:4 | Eof 0:4@4"},
      {"async for x in xs:",
       "Start \"async for\" \"x in xs:\" 0:0-0:18 h0:10-0:18 | Eof 0:18@18"},
      {"if a: # note", "Start \"if\" \"a:\" 0:0-0:12 h0:3-0:5 | Eof 0:12@12"},
      {"else:  # note", "Cont \"else\" \":  # note\" 0:0-0:13 h0:4-0:13 | Eof 0:13@13"},
      {"else:", "Cont \"else\" - 0:0-0:5 | Eof 0:5@5"},
      {"  elif x > 1:",
       "Indent 2 0:0-0:2 | Cont \"elif\" \"x > 1:\" 0:2-0:13 h0:7-0:13 | Eof 0:13@13"},
      {"except ValueError as e:",
       "Cont \"except\" \"ValueError as e:\" 0:0-0:23 h0:7-0:23 | Eof 0:23@23"},
      {"def f(a,\n      b):\n  pass",
       "Start \"def\" \"f(a,\\n      b):\" 0:0-1:9 h0:4-0:18 | NL 1:9-2:0 | "
       "Indent 2 2:0-2:2 | Py \"pass\" 2:2-2:6 | Eof 2:6@25"},
      // Comments are cut line by line, so the lines after one stay in the header.
      {"def f(a, # c\n b):", "Start \"def\" \"f(a,\\n b):\" 0:0-1:4 h0:4-0:13 | Eof 1:4@17"},
      {"def f(  # props\n    # the title\n    title: str = \"#\",  # shown\n\t# c\n):",
       "Start \"def\" \"f(\\n\\n    title: str = \"#\",\\n\\n):\" 0:0-4:2 h0:4-0:33 | Eof 4:2@70"},
      {"if x:\n  y = 1\nend # done",
       "Start \"if\" \"x:\" 0:0-0:5 h0:3-0:5 | NL 0:5-1:0 | Indent 2 1:0-1:2 | "
       "Py \"y = 1\" 1:2-1:7 | NL 1:7-2:0 | End 2:0-2:10 | Eof 2:10@24"},
  });
}

// Offsets count bytes where columns count characters.
TEST(Tokenizer, HeaderSpanOffsets) {
  // The header starts after if and an ideographic space of 3 bytes, at byte offset 6 and column 4;
  // the quote, the 2-byte é, the quote and the colon bring its stop to offset 11 and column 8.
  Result<TokenList> tokens = tokenize("if \xE3\x80\x80\"\xC3\xA9\":");
  ASSERT_TRUE(tokens.ok());
  const auto& start = tokens.value().at(0).as<BlockStartToken>();
  EXPECT_EQ(start.header, "\"\xC3\xA9\":");
  EXPECT_EQ(start.header_span.start, (Position{6, 0, 4}));
  EXPECT_EQ(start.header_span.stop, (Position{11, 0, 8}));
  EXPECT_EQ(start.span.stop, (Position{11, 0, 8}));
}

// The raw: header and an end line at its indentation give no tokens; body lines become Text, an
// end indented deeper stays text, and a raw: block left open ends at the input's end without an
// error. A style or script body is Text until a closing tag spelled as its opening, so </style>
// inside <STYLE> is text.
TEST(Tokenizer, RawBodies) {
  expect_rows({
      {"    raw:\n        a\n    b\n  c\n    end\nd",
       "Indent 4 1:0-1:8 | Text \"a\" 1:8-1:9 | NL 1:9-2:0 | Text \"b\" 2:4-2:5 | "
       "NL 2:5-3:0 | Text \"c\" 3:2-3:3 | NL 3:3-4:0 | Text \"d\" 5:0-5:1 | Eof 5:1@38"},
      {"raw:\n    end\n  \nend",
       "Indent 4 1:0-1:4 | Text \"end\" 1:4-1:7 | NL 1:7-2:0 | Indent 2 2:0-2:2 | "
       "NL 2:2-3:0 | Eof 3:3@19"},
      {"raw :\nx = 1\nend", "Text \"x = 1\" 1:0-1:5 | NL 1:5-2:0 | Eof 2:3@15"},
      {"raw:\nif x:", "Text \"if x:\" 1:0-1:5 | Eof 1:5@10"},  // unclosed: ends silently
      {"<style>\n  a { color: red; }\n</style>\nx",
       "Open \"style\" 0:0-0:7 | NL 0:7-1:0 | Indent 2 1:0-1:2 | "
       "Text \"a { color: red; }\" 1:2-1:19 | NL 1:19-2:0 | Close \"style\" 2:0-2:8 | "
       "NL 2:8-3:0 | Text \"x\" 3:0-3:1 | Eof 3:1@38"},
      {"<STYLE>\n</style>\n</STYLE>",
       "Open \"STYLE\" 0:0-0:7 | NL 0:7-1:0 | Text \"</style>\" 1:0-1:8 | NL 1:8-2:0 | "
       "Close \"STYLE\" 2:0-2:8 | Eof 2:8@25"},
      {"<script src=\"a.js\"></script>",
       "Open \"script\" 0:0-0:19 | Close \"script\" 0:19-0:28 | Eof 0:28@28"},
      {"<style>a{}</style>\nx",
       "Open \"style\" 0:0-0:7 | Text \"a{}\" 0:7-0:10 | Close \"style\" 0:10-0:18 | "
       "NL 0:18-1:0 | Text \"x\" 1:0-1:1 | Eof 1:1@20"},
      {"<script>\nif (a) {", "Open \"script\" 0:0-0:8 | NL 0:8-1:0 | Text \"if (a) {\" 1:0-1:8 | "
                            "Eof 1:8@17"},
  });
}

// A triple-quoted string is read as one Python line up to its own closing quotes: markup inside is
// not tokenized, a run of the other quote kind does not close it, and blank or unindented lines
// inside do not end the statement.
TEST(Tokenizer, TripleQuotedStrings) {
  expect_rows({
      {"\"\"\"doc\n  <p>x</p>\nend \"\"\"\n<p>",
       "Py \"\"\"\"doc\\n  <p>x</p>\\nend \"\"\"\" 0:0-2:7 | NL 2:7-3:0 | Open \"p\" 3:0-3:3 | "
       "Eof 3:3@29"},
      {"'''doc'''\nx",
       "Py \"'''doc'''\" 0:0-0:9 | NL 0:9-1:0 | Text \"x\" 1:0-1:1 | Eof 1:1@11"},
      {"'''a\n\"\"\"\n'''", "Py \"'''a\\n\"\"\"\\n'''\" 0:0-2:3 | Eof 2:3@12"},
      // The statement goes on until its string closes, over blank and unindented lines.
      {"  x = \"\"\"a\n\nb: c\n\"\"\"\n  y = 1",
       "Indent 2 0:0-0:2 | Py \"x = \"\"\"a\\n\\nb: c\\n\"\"\"\" 0:2-3:3 | NL 3:3-4:0 | "
       "Indent 2 4:0-4:2 | Py \"y = 1\" 4:2-4:7 | Eof 4:7@28"},
  });
}

// Slot tags carry the name after the three dots, a dynamic tag its expression, with / marking it
// self-closing.
TEST(Tokenizer, LineStartTags) {
  expect_rows({
      {"<{...head}>T</{...head}>",
       "SlotOpen \"head\" 0:0-0:11 | Text \"T\" 0:11-0:12 | SlotClose \"head\" 0:12-0:24 | "
       "Eof 0:24@24"},
      {"<{Icon} /> Home",
       "DynOpen \"Icon\"/ 0:0-0:10 | Text \" \" 0:10-0:11 | Text \"Home\" 0:11-0:15 | Eof 0:15@15"},
  });
}

struct ErrorRow {
  std::string_view source;
  std::string_view span;
};

// The error points at the opening brace alone, in characters: in the second row the 2-byte é is
// one column, so the brace after {a} sits at column 12, and the {b} on the next line does not
// close it.
TEST(Tokenizer, MarkupAssignmentLeftOpen) {
  const ErrorRow rows[] = {
      {"x = <b>{name</b>", "0:7-0:8"},
      {"  \xC3\xA9 = <b>{a}{</b>\n{b}", "0:12-0:13"},
  };
  for (const ErrorRow& row : rows) {
    Result<TokenList> tokens = tokenize(row.source);
    ASSERT_FALSE(tokens.ok()) << row.source;
    const Diagnostic& d = *tokens.error().diagnostic;
    EXPECT_EQ(d.message, "This interpolation is never closed.");
    EXPECT_EQ(d.help, "Close it with `}`, or write `{{` for a literal brace.");
    EXPECT_EQ(render(d.span), row.span) << row.source;
  }
}

TEST(Tokenizer, ComponentKeyword) {
  // The span runs from the keyword, or from async before it, past any trailing comment to the
  // line's end; with CRLF it stops before the carriage return but keeps the space before it,
  // giving 1:1-1:11.
  const ErrorRow rows[] = {
      {"component Card:", "0:0-0:15"},
      {"  async component Card(x): # c", "0:2-0:30"},
      {"x = 1\n\tcomponent \r\ny", "1:1-1:11"},
  };
  for (const ErrorRow& row : rows) {
    Result<TokenList> tokens = tokenize(row.source);
    ASSERT_FALSE(tokens.ok()) << row.source;
    const CompileError& error = tokens.error();
    ASSERT_EQ(error.kind, CompileError::Kind::Diagnostic);
    const Diagnostic& d = *error.diagnostic;
    EXPECT_EQ(d.message, "The `component` keyword is not valid Quarn syntax.");
    EXPECT_EQ(d.help, "Use `def Name(*, prop: Type) -> Component:`.");
    EXPECT_EQ(d.kind, DiagnosticKind::Syntax);
    EXPECT_EQ(render(d.span), row.span) << row.source;
    EXPECT_FALSE(d.label_span);
    EXPECT_FALSE(d.label);
  }
}

// Every span and position a token holds, its attributes' included.
std::vector<Span> spans_of(const Token& token) {
  std::vector<Span> spans;
  const auto add_attributes = [&spans](const TokenAttributeList& attributes) {
    for (const TokenAttribute& attribute : attributes) {
      spans.push_back(attribute.span);
      if (attribute.value_span) spans.push_back(*attribute.value_span);
    }
  };
  switch (token.kind()) {
    case TokenKind::Indent: spans.push_back(token.as<IndentToken>().span); break;
    case TokenKind::Newline: spans.push_back(token.as<NewlineToken>().span); break;
    case TokenKind::Eof: {
      const Position& p = token.as<EofToken>().position;
      spans.push_back(Span{p, p});
      break;
    }
    case TokenKind::BlockStart: {
      const auto& p = token.as<BlockStartToken>();
      spans.insert(spans.end(), {p.span, p.header_span});
      break;
    }
    case TokenKind::BlockContinue: {
      const auto& p = token.as<BlockContinueToken>();
      spans.push_back(p.span);
      if (p.header_span) spans.push_back(*p.header_span);
      break;
    }
    case TokenKind::End: spans.push_back(token.as<EndToken>().span); break;
    case TokenKind::PythonLine: spans.push_back(token.as<PythonLineToken>().span); break;
    case TokenKind::Comment: spans.push_back(token.as<CommentToken>().span); break;
    case TokenKind::Decorator: spans.push_back(token.as<DecoratorToken>().span); break;
    case TokenKind::Text: spans.push_back(token.as<TextToken>().span); break;
    case TokenKind::Expression: spans.push_back(token.as<ExpressionToken>().span); break;
    case TokenKind::LiteralBrace: spans.push_back(token.as<LiteralBraceToken>().span); break;
    case TokenKind::DynamicOpenTag: {
      const auto& p = token.as<DynamicOpenTagToken>();
      spans.insert(spans.end(), {p.span, p.expression_span});
      add_attributes(p.attribute_list);
      break;
    }
    case TokenKind::DynamicCloseTag: spans.push_back(token.as<DynamicCloseTagToken>().span); break;
    case TokenKind::OpenTag: {
      const auto& p = token.as<OpenTagToken>();
      spans.insert(spans.end(), {p.span, p.name_span, Span{p.tag_end, p.tag_end}});
      add_attributes(p.attribute_list);
      break;
    }
    case TokenKind::CloseTag: spans.push_back(token.as<CloseTagToken>().span); break;
    case TokenKind::SlotOpen: spans.push_back(token.as<SlotOpenToken>().span); break;
    case TokenKind::SlotClose: spans.push_back(token.as<SlotCloseToken>().span); break;
    case TokenKind::Separator: spans.push_back(token.as<SeparatorToken>().span); break;
    case TokenKind::MarkupAssignment: {
      const auto& p = token.as<MarkupAssignmentToken>();
      spans.insert(spans.end(), {p.span, p.target_span});
      break;
    }
  }
  return spans;
}

// Where each offset of a source stands, counted apart from the tokenizer: its line
// (ended by "\n", "\r\n" or a bare "\r"), where that line starts, and how many bytes
// before it begin a character. A column lies between the characters a line holds up to
// the offset, counted by their first bytes, and its bytes: both are exact on ASCII.
struct SourcePlaces {
  // Each table has one entry per offset from 0 to the source's size, filled in one pass; an entry
  // describes the place just before that byte. A line ends after a line feed, or after a carriage
  // return not followed by one, so CRLF counts once. For "é\nx" (bytes C3 A9 0A 78), line is
  // 0,0,0,1,1, line_start 0,0,0,3,3 and leads 0,1,1,2,3.
  explicit SourcePlaces(std::string_view source)
      : line(source.size() + 1), line_start(source.size() + 1), leads(source.size() + 1) {
    for (size_t i = 0; i < source.size(); ++i) {
      const char c = source[i];
      const bool ends =
          c == '\n' || (c == '\r' && (i + 1 == source.size() || source[i + 1] != '\n'));
      line[i + 1] = line[i] + (ends ? 1 : 0);
      line_start[i + 1] = ends ? i + 1 : line_start[i];
      leads[i + 1] = leads[i] + ((static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0);
    }
  }

  // Empty when `p` stands where the source says; otherwise what is wrong.
  std::string check(const Position& p) const {
    // An offset equal to the source's size is allowed, since Eof stands there.
    if (p.offset >= line.size()) return "offset past the end";
    const uint64_t start = line_start[p.offset];
    if (p.line != line[p.offset]) return "line " + std::to_string(line[p.offset]) + " expected";
    // A column passes from the count of characters before the offset on its line up to the count
    // of bytes: at offset 2 of "é\nx" that is 1 or 2.
    if (p.column < leads[p.offset] - leads[start] || p.column > p.offset - start) {
      return "column out of its line";
    }
    return "";
  }

  // line: zero-based line of each offset; line_start: offset where that line begins; leads: count
  // of lead bytes before each offset.
  std::vector<uint32_t> line;
  std::vector<uint64_t> line_start;
  std::vector<uint64_t> leads;
};

// Hostile input never crashes or hangs; every span stays inside the source and in order,
// and its positions stand on the lines and columns the source gives them.
TEST(Tokenizer, BadInputStaysInBounds) {
  // The inputs mix unclosed strings and brackets, NUL bytes, invalid and cut-off UTF-8, lone
  // carriage returns, 10000-deep brackets, a 200000-byte text run, 5000 tabs in a raw block, stray
  // braces, non-ASCII names, CRLF and form feeds.
  const std::string inputs[] = {
      "x = \"abc\n'''\nf(\n[[[",
      std::string("a\0b = 1\n\0", 9),
      "\xFF\xFE<p \xC3>\n\xE2\x82\n{\xF0\x9F",
      "\r\r\r<p>\r",
      "x = " + std::string(10000, '(') + std::string(10000, ')'),
      "<p>" + std::string(200000, 'a') + "</p>",
      "raw:\n" + std::string(5000, '\t') + "end",
      "<style>\n{",
      "if x:\n  " + std::string(3000, '{'),
      "\xE4\xB8\xAD\xE6\x96\x87 = <b>\xE4\xB8\xAD</b>\n\xC3\xA9l\xC3\xA8ve: str",
      "a: int = 1\r\n---\r\n<{C} x={a} y=\"\xC3\xA9\" {**b}>\r\n"
      "  <p class='z'>{a!r:>4}</p>\r\n</{C}>\r",
      "if a:\r  <i>{{</i>\relse:\r  n = <b>{a}</b>\r  # note\rend\r",
      "\f<p>\f{x}</p>\n\t\fdef F(*, x: int) -> Component:\n  <{...s}>t</{...s}>\n",
  };
  for (const std::string& source : inputs) {
    Result<TokenList> tokens = tokenize(source);
    // An error is an allowed outcome; only a successful token list is checked.
    if (!tokens.ok()) continue;
    ASSERT_FALSE(tokens.value().empty());
    EXPECT_EQ(tokens.value().back().kind(), TokenKind::Eof);
    // Eof standing at the source's size shows that the tokenizer consumed every byte.
    EXPECT_EQ(tokens.value().back().as<EofToken>().position.offset, source.size());
    const SourcePlaces places(source);
    for (const Token& token : tokens.value()) {
      for (const Span& span : spans_of(token)) {
        // Failure messages keep the first 80 characters of the rendered token, since some inputs
        // make tokens thousands of bytes long.
        EXPECT_LE(span.start.offset, span.stop.offset) << render(token).substr(0, 80);
        EXPECT_EQ(places.check(span.start), "") << render(token).substr(0, 80);
        EXPECT_EQ(places.check(span.stop), "") << render(token).substr(0, 80);
      }
    }
  }
}

}  // namespace
}  // namespace quarn
