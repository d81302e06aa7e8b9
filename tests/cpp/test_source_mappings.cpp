/*
 * Compiles small templates through parsing, lowering, the plugin passes and generation, then
 * checks the source map the generator records. Each Mapping becomes one line of text: an active
 * record pairs its source text, cut by byte offsets, with the generated text, cut by UTF-16
 * offsets, while gaps and inactive records show their source text only. Code ranges are cut from
 * the source in UTF-16 units. A parameterized table covers many template shapes; two more tests
 * pin raw offsets for non-ASCII input and check that nothing is recorded with the source map off.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generate/generate_module.h"
#include "generate/output.h"
#include "lower/lower.h"
#include "parse/build/tree_builder.h"
#include "plugins/components.h"
#include "plugins/run_plugins.h"

namespace quarn {
namespace {

// The pipeline of a compilation, with the generator's options in the test's hands.
GenerateResult generate(std::string_view source, bool source_map) {
  Result<ParsedTemplate> parsed = parse_template(source);
  // On a parse failure an empty result is returned after ADD_FAILURE, so the row fails on its
  // comparisons instead of reading a missing value.
  if (!parsed) {
    ADD_FAILURE() << "the template does not parse";
    return {};
  }
  ModuleIR ir = lower_module(std::move(parsed.value().nodes), source, parsed.value().has_separator);
  // The names table is filled after lowering: statement names come from the parser and the walrus
  // flag from a plain text search, so a := inside a string or comment sets it too.
  ir.names.statements = std::move(parsed.value().statement_names);
  ir.names.mentions_walrus = source.find(":=") != std::string_view::npos;
  // The components plugin runs first, then each component body, the root last; the && chain skips
  // every later run_plugins call once a pass has failed.
  bool passed = static_cast<bool>(apply_components_plugin(ir));
  for (TemplateNode& component : ir.components) {
    DefinitionBody& body = component.as<ComponentDefinition>().definition_body;
    passed = passed && run_plugins(body, BodyKind::Component, ir.names);
  }
  // A module-mode root is run as a module top level, any other root as a component body.
  const BodyKind root = ir.module_mode ? BodyKind::ModuleTop : BodyKind::Component;
  passed = passed && run_plugins(ir.root, root, ir.names);
  EXPECT_TRUE(passed) << "a component pass failed";
  GenerateOptions options;
  options.source_map = source_map;
  return generate_module(ir, options);
}

std::string quoted(std::string_view text) {
  std::string result(1, '"');
  result.append(text).push_back('"');
  return result;
}

// The bytes of `text` from UTF-16 offset `start` to `end`; an offset that is not at a
// character boundary shows as a marker.
std::string utf16_slice(std::string_view text, uint64_t start, uint64_t end) {
  // Stops at each byte that starts a character, and at the end, to compare the UTF-16 count so far
  // with `start` and `end`; a lead byte of 0xF0 or above adds two units (a surrogate pair), any
  // other lead one. For "é😀x", é stands at unit 0, the emoji at 1 and x at 3, so a start of 2
  // matches no boundary and yields the marker.
  uint64_t units = 0;
  size_t from = std::string_view::npos;
  size_t to = std::string_view::npos;
  for (size_t i = 0;; ++i) {
    if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (units == start) from = i;
      if (units == end) to = i;
      if (i == text.size()) break;
      units += static_cast<unsigned char>(text[i]) >= 0xF0 ? 2 : 1;
    }
  }
  // The marker also stands for a reversed range or an offset past the text's length.
  if (from == std::string_view::npos || to == std::string_view::npos || to < from) {
    return "<not at a character>";
  }
  return quoted(text.substr(from, to - from));
}

// One record as `map "source" -> "generated"`, `gap "source"` (with the name after
// `gap`) or `off "source"` for the inactive record; a generated range on a gap or an
// inactive record would show after it.
std::string render(const Mapping& m, std::string_view source, std::string_view code) {
  // A reversed range becomes a message instead of a slice, so it shows up as a mismatch in the
  // table.
  if (m.source_start > m.source_end || m.generated_start > m.generated_end) {
    return "a range that ends before it starts";
  }
  // Source offsets are bytes into the template, unlike generated offsets, which are UTF-16 units
  // into the code.
  const std::string source_text =
      quoted(source.substr(m.source_start, m.source_end - m.source_start));
  // Only an active record that is no gap pairs source and generated text.
  if (!m.is_gap && m.active) {
    return "map " + source_text + " -> " + utf16_slice(code, m.generated_start, m.generated_end);
  }
  std::string text = m.is_gap ? "gap " : "off ";
  if (m.name) text += *m.name + " ";
  text += source_text;
  // A generated range is printed only when an end is nonzero, so the gap and off rows of the table
  // state that theirs is 0-0.
  if (m.generated_start != 0 || m.generated_end != 0) {
    text += " @" + std::to_string(m.generated_start) + "-" + std::to_string(m.generated_end);
  }
  // Records reaching here are gaps or inactive; a gap is expected to be marked active and an
  // inactive record to be no gap, so an inactive gap is flagged.
  if (m.is_gap != m.active) text += " (flags do not match)";
  return text;
}

struct SourceMapCase {
  const char* name;
  const char* source;
  // Rendered records, in the order the generator records them.
  std::vector<std::string> mappings;
  std::vector<std::string> code_ranges;  // source text of each range
};

// gtest calls this overload to print a parameter, so a failure names the row instead of dumping
// its fields.
void PrintTo(const SourceMapCase& row, std::ostream* out) { *out << row.name; }

class SourceMaps : public testing::TestWithParam<SourceMapCase> {};

TEST_P(SourceMaps, RecordsTheMappingsAndCodeRanges) {
  const SourceMapCase& row = GetParam();
  const GenerateResult result = generate(row.source, true);
  std::vector<std::string> mappings;
  for (const Mapping& m : result.mappings) mappings.push_back(render(m, row.source, result.code));
  EXPECT_EQ(mappings, row.mappings);
  std::vector<std::string> ranges;
  // Code ranges are cut from the source, not the generated code; the rows list each as the text
  // from an opening brace up to its closing brace, which is left out.
  for (const auto& [start, end] : result.code_ranges) {
    ranges.push_back(utf16_slice(row.source, start, end));
  }
  EXPECT_EQ(ranges, row.code_ranges);
}

// Each lambda result names an instantiated test, so row names must stay unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, SourceMaps,
    testing::Values(
        SourceMapCase{
            "element_after_non_ascii_and_astral_characters",
            "<p class=\"a {k}\" id={i}>\xc3\xa9\xf0\x9f\x98\x80{name} {n:>3}</p>\n",
            {R"(map "k" -> "k")", R"(map "i" -> "i")", R"(map "name" -> "name")",
             R"(map "n" -> "n")", R"(gap "<p class="a ")", R"(gap "" id")",
             R"(gap ">")", R"(gap "</p>")"},
            {R"("{k")", R"("{i")", R"("{name")", R"("{n:>3")"}},
        SourceMapCase{"shorthand_and_spread_of_a_void_element",
                      "<input {id} {**more} />\n",
                      {R"(map "id" -> "id")", R"(map "more" -> "more")", R"(gap "<input ")",
                       R"(gap " ")", R"(gap " />")"},
                      {R"("{id")", R"("{**more")"}},
        SourceMapCase{
            "component_call_with_a_closing_tag",
            "<{Card} title={t} {**rest} {flag} open>hi</{Card}>\n",
            {R"(map "t" -> "t")", R"(map "rest" -> "rest")", R"(map "flag" -> "flag")",
             R"(map "Card" -> "Card")", R"(off "Card")", R"(gap <x " title")", R"(gap " ")",
             R"(gap " ")", R"(gap " open>")"},
            {R"("{Card")", R"("{Card")", R"("{t")", R"("{**rest")", R"("{flag")"}},
        SourceMapCase{"slot_blocks_as_fallback_and_as_fill",
                      "def Card(*, title: str) -> Component:\n"
                      "    <div>\n"
                      "        <{...header}>none</{...header}>\n"
                      "        {...}\n"
                      "    </div>\n"
                      "\n"
                      "<{Card} title=\"x\">\n"
                      "    <{...header}><b>x</b></{...header}>\n"
                      "</{Card}>\n",
                      {R"(map "Card" -> "Card")", R"(map "title: str" -> "title: str")",
                       R"(map "Component" -> "Component")", R"(gap <x ">")",
                       R"(gap "<div>")", R"(gap "</div>")", R"(gap "<b>")", R"(gap "</b>")",
                       R"(gap <x ">")", R"(map "Card" -> "Card")", R"(off "Card")",
                       R"(gap <x " title="x">")"},
                      {R"("{...header")", R"("{...header")", R"("{...")", R"("{Card")",
                       R"("{Card")", R"("{...header")", R"("{...header")"}},
        SourceMapCase{"module_with_a_typing_import_line",
                      "import os\n"
                      "\n"
                      "def Badge(*, label: Optional[str] = None) -> Component:\n"
                      "    <i>{label}</i>\n"
                      "\n"
                      "def Card(*, n: int) -> Component:\n"
                      "    <{Badge} label={n} />\n",
                      {R"(map "import os" -> "import os")", R"(map "Badge" -> "Badge")",
                       R"(map "label: Optional[str] = None" -> "label: Optional[str] = None")",
                       R"(map "Component" -> "Component")", R"(map "label" -> "label")",
                       R"(gap "<i>")", R"(gap "</i>")", R"(map "Card" -> "Card")",
                       R"(map "n: int" -> "n: int")", R"(map "Component" -> "Component")",
                       R"(map "n" -> "n")", R"(map "Badge" -> "Badge")", R"(gap <x " label")",
                       R"(gap " />")"},
                      {R"("{label")", R"("{Badge")", R"("{n")"}},
        // An interpolation left open at the end of the input is an error, and so is an
        // empty one; the shortest one that parses maps its one-character expression.
        SourceMapCase{"shortest_interpolation", "{x}", {R"(map "x" -> "x")"}, {R"("{x")"}},
        SourceMapCase{"markup_assignment",
                      "  link = <a href={u} class=\"x {k}\">{u:>3}</a>  # c\n<p>{link}</p>\n",
                      {R"(map "link" -> "link")", R"(map "u" -> "u")", R"(map "k" -> "k")",
                       R"(map "u" -> "u")", R"(gap "<a href")", R"(gap " class="x ")",
                       R"(gap "">")", R"(gap "</a>")", R"(map "link" -> "link")",
                       R"(gap "<p>")", R"(gap "</p>")"},
                      {R"("{u")", R"("{k")", R"("{u:>3")", R"("{link")"}},
        SourceMapCase{"statement_headers_and_python_lines",
                      "@decorate\n"
                      "def helper(a):\n"
                      "    return a\n"
                      "for item in items:\n"
                      "    {item}\n"
                      "if x ==  1 ::\n"
                      "    y = 2\n"
                      "elif z:\n"
                      "    pass\n"
                      "try:\n"
                      "    pass\n"
                      "except ValueError as e:\n"
                      "    pass\n"
                      "match v:\n"
                      "    case 1:\n"
                      "        pass\n"
                      "with open(f) as g:\n"
                      "    while w:\n"
                      "        pass\n",
                      {R"(map "@decorate" -> "@decorate")",
                       R"(map "def helper(a):" -> "def helper(a):")",
                       R"(map "return a" -> "return a")",
                       R"(map "item in items" -> "item in items")", R"(map "item" -> "item")",
                       R"(map "x ==  1" -> "x ==  1")", R"(map "y = 2" -> "y = 2")",
                       R"(map "z" -> "z")", R"(map "pass" -> "pass")", R"(map "pass" -> "pass")",
                       R"(map "ValueError as e" -> "ValueError as e")", R"(map "pass" -> "pass")",
                       R"(map "v" -> "v")", R"(map "1" -> "1")", R"(map "pass" -> "pass")",
                       R"(map "open(f) as g" -> "open(f) as g")", R"(map "w" -> "w")",
                       R"(map "pass" -> "pass")"},
                      {R"("{item")"}}),
    [](const testing::TestParamInfo<SourceMapCase>& info) { return std::string(info.param.name); });

TEST(SourceMaps, CountsGeneratedAndCodeOffsetsInUtf16Units) {
  // é is two bytes and one unit; the emoji four bytes and two units.
  const std::string source = "<p>\xc3\xa9\xf0\x9f\x98\x80{name}</p>\n";
  const GenerateResult result = generate(source, true);
  ASSERT_FALSE(result.mappings.empty());
  // The first record is the interpolated name; its source range is in bytes: 3 for <p>, 2 for é
  // and 4 for the emoji put the brace at 9 and name at 10 to 14.
  const Mapping& name = result.mappings.front();
  EXPECT_EQ(name.source_start, 10u);
  EXPECT_EQ(name.source_end, 14u);
  // The emoji right before the interpolation locates it in the generated code without relying on
  // the rest of the module's text.
  const size_t at = result.code.find("\xf0\x9f\x98\x80{escape(name)}");
  ASSERT_NE(at, std::string::npos);
  // Generated offsets count UTF-16 units: past the code before the emoji, 2 units for the emoji
  // and 8 for {escape( put name 10 units in, and its 4 characters end 4 units later.
  const uint64_t expected_start = utf16_length(std::string_view(result.code).substr(0, at)) + 10;
  EXPECT_EQ(name.generated_start, expected_start);
  EXPECT_EQ(name.generated_end, expected_start + 4);
  // The code range is in UTF-16 units of the source: <, p and > are 0 to 2, é is 3, the emoji 4
  // and 5, so the brace is at 6 and name ends at 11.
  const std::vector<std::pair<uint64_t, uint64_t>> ranges = {{6, 11}};
  EXPECT_EQ(result.code_ranges, ranges);
}

TEST(SourceMaps, RecordsNothingUnlessAsked) {
  // The import, the component call with an attribute and the interpolation each record something
  // when asked, yet with source_map off nothing is recorded.
  const GenerateResult result = generate("import os\n<{Card} x={y}>{z}</{Card}>\n", false);
  EXPECT_TRUE(result.mappings.empty());
  EXPECT_TRUE(result.code_ranges.empty());
}

}  // namespace
}  // namespace quarn
