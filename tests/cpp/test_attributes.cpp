/*
 * Tests the attribute tokenizer by rendering each result as one line of text and comparing that
 * line with a table row. scan_attribute reads one attribute at a Tokenizer's offset into a
 * TokenAttributeList. to_attribute converts that token into an Attribute of one AttributeKind.
 * read_balanced_expression is tested on its own. The render overloads fix the formats the tables
 * are written in, so changing a format means rewriting every expected string that uses it.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parse/tokenize/attributes.h"
#include "parse/tokenize/tokenizer_state.h"
#include "span_text.h"

namespace quarn {
namespace {

using namespace std::string_view_literals;

// The trailing "?" covers a value outside the listed enumerators, which the switch would otherwise
// fall out of.
const char* kind_name(TokenAttributeKind kind) {
  switch (kind) {
    case TokenAttributeKind::Quoted: return "Quoted";
    case TokenAttributeKind::Expression: return "Expression";
    case TokenAttributeKind::Bare: return "Bare";
    case TokenAttributeKind::Shorthand: return "Shorthand";
    case TokenAttributeKind::Spread: return "Spread";
    case TokenAttributeKind::SlotMarker: return "SlotMarker";
  }
  return "?";
}

// For "class=\"btn\"" this gives "Quoted class [btn] value=7-10 span=0-11": the value span covers
// only the text between the quotes, and the whole span includes them.
std::string render(const TokenAttribute& a) {
  std::string text = kind_name(a.kind);
  if (!a.name.empty()) text += " " + a.name;
  // A quoted value is shown as written, not as value_text, so "x=\"a\\\"b\"" shows [a\\]. A Bare
  // token has no value, so it prints no brackets.
  if (a.quoted_fields) {
    text.append(" [").append(a.quoted_fields->written).append("]");
  } else if (a.kind != TokenAttributeKind::Bare) {
    text += " [" + a.value_text + "]";
  }
  if (a.value_span) text += " value=" + render(*a.value_span);
  return text + " span=" + render(a.span);
}

// Each part as its text and span, a field between braces as read.
std::string render(const std::vector<ValuePart>& parts) {
  std::string text;
  for (const ValuePart& part : parts) {
    if (!part.is_field) {
      text.append(" '").append(part.text).append("'");
    } else {
      text.append(" {").append(part.text);
      // Only a field carries a format, printed in f-string order: n with conversion r and spec
      // >{w} renders as {n!r:>{w}}, and a debug label follows the text, as in {v label=v = }.
      if (const ValueFormat* format = part.format()) {
        if (format->debug_label) text.append(" label=").append(*format->debug_label);
        if (format->conversion) text.append("!").push_back(*format->conversion);
        if (format->format_spec) text.append(":").append(*format->format_spec);
      }
      text.append("}");
    }
    text.append(render(part.span));
  }
  return text;
}

// Each case reads only the variant that its kind names.
std::string render(const Attribute& a) {
  switch (a.kind()) {
    case AttributeKind::Static:
      return "Static " + a.as<StaticAttribute>().name + " [" +
             a.as<StaticAttribute>().value_text + "]";
    case AttributeKind::Expression: {
      const auto& p = a.as<ExpressionAttribute>();
      return "Expression " + p.name + " [" + p.expression + "] value=" + render(p.value_span);
    }
    case AttributeKind::Interpolated: {
      const auto& p = a.as<InterpolatedAttribute>();
      return "Interpolated " + p.name + " [" + std::string(p.value_text) +
             "] value=" + render(p.value_span) + render(p.parts);
    }
    case AttributeKind::Boolean:
      return "Boolean " + a.as<BooleanAttribute>().name;
    case AttributeKind::Shorthand: {
      const auto& p = a.as<ShorthandAttribute>();
      return "Shorthand " + p.name + " [" + p.expression + "] value=" + render(p.value_span);
    }
    case AttributeKind::Spread: {
      const auto& p = a.as<SpreadAttribute>();
      return "Spread [" + p.expression + "] value=" + render(p.value_span);
    }
    case AttributeKind::SlotMarker: {
      const auto& p = a.as<SlotMarkerAttribute>();
      return "SlotMarker [" + p.name + "] value=" + (p.value_span ? render(*p.value_span) : "-");
    }
  }
  return "?";
}

struct ScanRow {
  std::string_view source;
  std::string expected;  // the attribute, or "none", then the cursor after the scan
};

// The number after '@' is t.offset after the scan and shows how far the scanner consumed:
// "disabled>" stops at 8, before the '>'. A position adds line:column only when it differs from a
// single-line reading. Columns count characters: in the "\xC3\xA9t\xC3\xA9" row the value starts
// at byte 7 but at column 5.
const ScanRow kScanRows[] = {
    {"class=\"btn\"", "Quoted class [btn] value=7-10 span=0-11 @11"},
    {"class='it\"s'", "Quoted class [it\"s] value=7-11 span=0-12 @12"},
    {"disabled>", "Bare disabled span=0-8 @8"},
    {"onclick={go}", "Expression onclick [go] value=8-12 span=0-12 @12"},
    {"{ name }", "Shorthand [ name ] value=0-7 span=0-8 @8"},
    {"{**rest}", "Spread [rest] value=0-7 span=0-8 @8"},
    {"{... header }", "SlotMarker [header] value=0-12 span=0-13 @13"},
    {"{...}", "SlotMarker [] value=0-4 span=0-5 @5"},
    {"{ ...x }", "Shorthand [ ...x ] value=0-7 span=0-8 @8"},
    {"{.x}", "Shorthand [.x] value=0-3 span=0-4 @4"},
    // Any closing bracket at depth 0 ends the expression and is taken as its brace.
    {"{a)}", "Shorthand [a] value=0-2 span=0-3 @3"},
    {"{f(a, \"x)\")}", "Shorthand [f(a, \"x)\")] value=0-11 span=0-12 @12"},
    {"{'\\''}", "Shorthand ['\\''] value=0-5 span=0-6 @6"},
    {"{**rest", "Spread [rest] value=0-7 span=0-7 @7"},
    {"{...a", "SlotMarker [a] value=0-5 span=0-5 @5"},
    {"{\"a", "Shorthand [\"a] value=0-3 span=0-3 @3"},
    // Blanks may stand around the '='; a value needs quotes or braces.
    {"a=b", "error An attribute value must be quoted or written in braces. span=0-3"},
    {"a = \"x\"", "Quoted a [x] value=5-6 span=0-7 @7"},
    {"a =\n {x}", "Expression a [x] value=5(1:1)-8(1:4) span=0-8(1:4) @8"},
    {"a=", "Bare a span=0-2 @2"},
    {"a = />", "Bare a span=0-3 @3"},
    {"@click=\"go()\"", "Quoted @click [go()] value=8-12 span=0-13 @13"},
    {":value=\"v\"", "Quoted :value [v] value=8-9 span=0-10 @10"},
    {"_x-1:y@z", "Bare _x-1:y@z span=0-8 @8"},
    {"x-on:click.prevent", "Bare x-on:click.prevent span=0-18 @18"},
    {"@click.outside=\"x\"", "Quoted @click.outside [x] value=16-17 span=0-18 @18"},
    {"\xC3\xA9t\xC3\xA9=\"x\"", "Quoted \xC3\xA9t\xC3\xA9 [x] value=7(0:5)-8(0:6) span=0-9(0:7) @9"},
    {"a\nb", "Bare a span=0-1 @1"},
    {"a\0b"sv, "Bare a span=0-1 @1"},
    // Names are read as HTML reads them: any character but blanks, quotes, '<', '>', '/',
    // '=', braces and control characters.
    {"1x", "Bare 1x span=0-2 @2"},
    {"#default>", "Bare #default span=0-8 @8"},
    {"[hidden]=\"x\"", "Quoted [hidden] [x] value=10-11 span=0-12 @12"},
    {"(click)={go}", "Expression (click) [go] value=8-12 span=0-12 @12"},
    {"*ngIf{x}", "Bare *ngIf span=0-5 @5"},
    {"a\\b/>", "Bare a\\b span=0-3 @3"},
    {"a\x7f" "b", "Bare a span=0-1 @1"},
    {"a\xC2\x85" "b", "Bare a span=0-1 @1"},
    {"a\xC2\xA0" "b", "Bare a span=0-1 @1"},
    {"\x80", "Bare \x80 span=0-1 @1"},
    {"=", "none @0"},
    {"'", "none @0"},
    {">", "none @0"},
    {"/", "none @0"},
    {"}", "none @0"},
    {"<", "none @0"},
    {"", "none @0"},
    // In quoted values only interpolations nest; backslashes are ordinary.
    {"title=\"a)b\"", "Quoted title [a)b] value=7-10 span=0-11 @11"},
    {"data=\"{d[\"k\"]}\"", "Quoted data [{d[\"k\"]}] value=6-14 span=0-15 @15"},
    {"x=\"a\\\"b\"", "Quoted x [a\\] value=3-5 span=0-6 @6"},
    {"title=\"(a\nb\">", "Quoted title [(a\nb] value=7-11(1:1) span=0-12(1:2) @12"},
    {"x=\"}{\" y", "Quoted x [}{\" y] value=3-8 span=0-8 @8"},
    {"value={f(x)}", "Expression value [f(x)] value=6-12 span=0-12 @12"},
    {"value={\"}\"}", "Expression value [\"}\"] value=6-11 span=0-11 @11"},
    {"value={a", "Expression value [a] value=6-8 span=0-8 @8"},
    {"v={\n a}", "Expression v [\n a] value=2-7(1:3) span=0-7(1:3) @7"},
    {"v={ }", "error An interpolation can't be empty. span=2-5"},
    {"{}", "error An interpolation can't be empty. span=0-2"},
    {"{", "Shorthand [] value=0-1 span=0-1 @1"},
    {"v=\"a {:>2}\"", "error An interpolation can't be empty. span=5-10"},
};

// The attribute scanned, or "none", then the cursor after the scan; or the error.
std::string scan(Tokenizer& t) {
  TokenAttributeList attributes;
  // On success the flag says whether one attribute was appended, and the EXPECT below checks that
  // the list size agrees with it.
  Result<bool> scanned = scan_attribute(t, attributes);
  if (!scanned) {
    // The diagnostic is dereferenced, so error rows rely on it being set. Its span is the reported
    // place, for example 2-5 for the empty braces of "v={ }".
    const Diagnostic& diagnostic = *scanned.error().diagnostic;
    return "error " + diagnostic.message + " span=" + render(diagnostic.span);
  }
  EXPECT_EQ(attributes.size(), scanned.value() ? 1u : 0u);
  const std::string rendered = scanned.value() ? render(attributes.back()) : "none";
  return rendered + " @" + std::to_string(t.offset);
}

TEST(Attributes, ScanAttribute) {
  for (const ScanRow& row : kScanRows) {
    SCOPED_TRACE(std::string(row.source));
    Tokenizer t;
    t.source = row.source;
    EXPECT_EQ(scan(t), row.expected);
  }
}

struct ExpressionRow {
  std::string_view source;
  std::string_view expression;
};

// Each source is the text after an opening brace. The expression ends before the first closing
// bracket at depth 0 outside a string, or at the end of input. In "'\\'}'}" the backslash escapes
// the quote, so the first '}' is inside the string.
const ExpressionRow kExpressionRows[] = {
    {"a)", "a"},
    {"f(x)}", "f(x)"},
    {"[1, (2)]]", "[1, (2)]"},
    {"\"}\"}", "\"}\""},
    {"'\\'}'}", "'\\'}'"},
    {"\"a\\", "\"a\\"},
    {"a\nb}", "a\nb"},
    {"a", "a"},
    {"", ""},
};

TEST(Attributes, ReadBalancedExpressionStopsBeforeTheCloser) {
  for (const ExpressionRow& row : kExpressionRows) {
    SCOPED_TRACE(std::string(row.source));
    Tokenizer t;
    t.source = row.source;
    EXPECT_EQ(read_balanced_expression(t), row.expression);
    // The offset must equal the expression's length, which leaves the closer for the caller to
    // consume.
    EXPECT_EQ(t.offset, row.expression.size());
  }
}

struct ConversionRow {
  std::string_view source;
  std::string expected;
};

// A value with no field stays Static with its braces undoubled, so "{{x}}" keeps "{x}". A value
// with a field becomes Interpolated with its parts. Part spans are absolute: in the class row,
// 'btn ' is 7-11 and the field kind is 12-16, between braces at 11 and 16.
const ConversionRow kConversionRows[] = {
    {"class=\"btn\"", "Static class [btn] span=0-11"},
    {"class=\"btn {kind}\"",
     "Interpolated class [btn {kind}] value=7-17 'btn '7-11 {kind}12-16 span=0-18"},
    // A doubled brace and a lone '}' are each a part of one brace; a field is read as an
    // f-string field, its expression trimmed and a bare tuple put between parentheses.
    {"t=\"{{a}} {b} }\"",
     "Interpolated t [{{a}} {b} }] value=3-14 '{'3-5 'a'5-6 '}'6-8 ' '8-9 {b}10-11 ' '12-13 "
     "'}'13-14 span=0-15"},
    {"t=\"{ x, y }{n!r:>{w}}{v = }{f(a=1)}\"",
     "Interpolated t [{ x, y }{n!r:>{w}}{v = }{f(a=1)}] value=3-35 {(x, y)}4-10 "
     "{n!r:>{w}}12-20 {v label=v = }22-26 {f(a=1)}28-34 span=0-36"},
    {"t=\"a\n{b}\"",
     "Interpolated t [a\n{b}] value=3-8(1:3) 'a\n'3-5(1:0) {b}6(1:1)-7(1:2) span=0-9(1:4)"},
    // A field left open takes the rest of the input.
    {"t=\"{a} {b", "Interpolated t [{a} {b] value=3-9 {a}4-5 ' '6-7 {b}8-9 span=0-9"},
    {"title=\"{{x}}\"", "Static title [{x}] span=0-13"},
    {"disabled", "Boolean disabled span=0-8"},
    {"onclick={go}", "Expression onclick [go] value=8-12 span=0-12"},
    {"{ name }", "Shorthand name [ name ] value=0-7 span=0-8"},
    {"{**rest}", "Spread [rest] value=0-7 span=0-8"},
    {"{... header }", "SlotMarker [header] value=0-12 span=0-13"},
    {"{...}", "SlotMarker [] value=0-4 span=0-5"},
};

// The ASSERT limits this table to rows that scan without error, and each freshly converted
// attribute is expected to be unconsumed.
TEST(Attributes, ToAttribute) {
  for (const ConversionRow& row : kConversionRows) {
    SCOPED_TRACE(std::string(row.source));
    Tokenizer t;
    t.source = row.source;
    TokenAttributeList scanned;
    ASSERT_TRUE(scan_attribute(t, scanned).value());
    const Attribute attribute = to_attribute(std::move(scanned.back()));
    EXPECT_FALSE(attribute.consumed);
    EXPECT_EQ(render(attribute) + " span=" + render(attribute.span), row.expected);
  }
}

struct InterpolationRow {
  std::string_view value_text;
  AttributeKind kind;
  std::string_view kept;  // a static value keeps what it stands for
};

// Values without their closing quote, so that unbalanced braces can run to the end.
const InterpolationRow kInterpolationRows[] = {
    {"btn {kind}", AttributeKind::Interpolated, "btn {kind}"},
    {"{{x}}", AttributeKind::Static, "{x}"},
    {"}{", AttributeKind::Static, "}{"},  // a field left open is none
    {"{{a}", AttributeKind::Static, "{a}"},
    {"{a}}", AttributeKind::Interpolated, "{a}}"},
    {"{{{a}", AttributeKind::Interpolated, "{{{a}"},
    {"}{{}", AttributeKind::Static, "}{}"},
    {"{n:>{w}}", AttributeKind::Interpolated, "{n:>{w}}"},
    {"{'}'}", AttributeKind::Interpolated, "{'}'}"},
    {"{{'}'}", AttributeKind::Static, "{'}'}"},
    {"{'}}", AttributeKind::Static, "{'}"},  // an open field's doubled brace is one too
    {"{", AttributeKind::Static, "{"},
    {"", AttributeKind::Static, ""},
};

// The value is left unquoted at its end so that it runs to the end of input. The kind depends on
// whether a real field remains once doubled braces are read as single ones: "{{a}" is Static ('{',
// 'a', '}'), while in "{{{a}" the third brace opens field a.
TEST(Attributes, InterpolatedTestIgnoresDoubledBraces) {
  for (const InterpolationRow& row : kInterpolationRows) {
    SCOPED_TRACE(std::string(row.value_text));
    const std::string source = "x=\"" + std::string(row.value_text);
    Tokenizer t;
    t.source = source;
    TokenAttributeList scanned;
    ASSERT_TRUE(scan_attribute(t, scanned).value());
    const Attribute attribute = to_attribute(std::move(scanned.back()));
    EXPECT_EQ(attribute.kind(), row.kind);
    // A Static attribute keeps its value with braces undoubled, and an Interpolated one keeps its
    // text as written.
    const std::string_view kept = attribute.kind() == AttributeKind::Static
                                      ? attribute.as<StaticAttribute>().value_text
                                      : attribute.as<InterpolatedAttribute>().value_text;
    EXPECT_EQ(kept, row.kept);
  }
}

}  // namespace
}  // namespace quarn
