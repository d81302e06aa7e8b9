/*
 * Checks the name predicates of the HTML helpers and the formatting of void-element examples. One
 * table covers all the predicates by storing each as a function pointer, and a single loop runs
 * every row under a trace of group and input. A second table pairs a tag with the example list
 * that void_examples must produce once it has been passed through format_tag_names.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "text/html.h"

namespace quarn {
namespace {

using Predicate = bool (*)(std::string_view);

// predicate is a plain function pointer, so predicates with different names share one row type;
// name only groups rows for the trace.
struct PredicateRow {
  const char* name;
  Predicate predicate;
  std::string_view input;
  bool expected;
};

// The rows pin down case handling. The element predicates accept any ASCII case ("BR", "Br",
// "STYLE"), while is_boolean_attribute accepts only lower case ("Checked" and "CHECKED" are
// false). Each predicate given an empty string answers false.
const PredicateRow kPredicateRows[] = {
    {"void", is_void_element, "br", true},
    {"void", is_void_element, "BR", true},
    {"void", is_void_element, "Br", true},
    {"void", is_void_element, "wbr", true},
    {"void", is_void_element, "area", true},
    {"void", is_void_element, "keygen", false},
    {"void", is_void_element, "brx", false},
    {"void", is_void_element, "b", false},
    {"void", is_void_element, "", false},
    {"void", is_void_element, "\xC3\x89MG", false},  // non-ASCII letters never fold
    {"closes p", closes_p_element, "DIV", true},
    {"closes p", closes_p_element, "h6", true},
    {"closes p", closes_p_element, "p", true},
    {"closes p", closes_p_element, "Ul", true},
    {"closes p", closes_p_element, "address", true},
    {"closes p", closes_p_element, "h7", false},
    {"closes p", closes_p_element, "span", false},
    {"closes p", closes_p_element, "a", false},
    {"closes p", closes_p_element, "", false},
    {"p", is_p_element, "P", true},
    {"p", is_p_element, "p", true},
    {"p", is_p_element, "pre", false},
    {"p", is_p_element, "", false},
    {"clickable", is_clickable_element, "A", true},
    {"clickable", is_clickable_element, "Button", true},
    {"clickable", is_clickable_element, "abbr", false},
    {"clickable", is_clickable_element, "", false},
    {"raw text", is_raw_text_element, "script", true},
    {"raw text", is_raw_text_element, "STYLE", true},
    {"raw text", is_raw_text_element, "Script", true},
    {"raw text", is_raw_text_element, "styles", false},
    {"raw text", is_raw_text_element, "textarea", false},
    {"boolean", is_boolean_attribute, "checked", true},
    {"boolean", is_boolean_attribute, "formnovalidate", true},
    {"boolean", is_boolean_attribute, "loop", true},
    {"boolean", is_boolean_attribute, "Checked", false},
    {"boolean", is_boolean_attribute, "CHECKED", false},
    {"boolean", is_boolean_attribute, "value", false},
    {"boolean", is_boolean_attribute, "check", false},
    {"boolean", is_boolean_attribute, "", false},
};

TEST(Html, Predicates) {
  for (const PredicateRow& row : kPredicateRows) {
    // The trace reads, for example, "void 'BR'", so a failing row shows both the predicate group
    // and its input.
    SCOPED_TRACE(std::string(row.name) + " '" + std::string(row.input) + "'");
    EXPECT_EQ(row.predicate(row.input), row.expected);
  }
}

struct ExampleRow {
  std::string_view tag;
  std::vector<std::string> formatted;
};

// void_examples gives three names and leaves out the given tag only on an exact byte match. For
// "br", br is dropped and hr fills the third place. For "BR", no name matches, so the defaults br,
// img, input stay. "input" and "INPUT" differ the same way.
const ExampleRow kExampleRows[] = {
    {"br", {"<img>", "<input>", "<hr>"}},
    {"BR", {"<br>", "<img>", "<input>"}},  // compared byte for byte
    {"img", {"<br>", "<input>", "<hr>"}},
    {"input", {"<br>", "<img>", "<hr>"}},
    {"INPUT", {"<br>", "<img>", "<input>"}},
    {"meta", {"<br>", "<img>", "<input>"}},
    {"area", {"<br>", "<img>", "<input>"}},
    {"", {"<br>", "<img>", "<input>"}},
};

TEST(Html, VoidExamplesFormatted) {
  for (const ExampleRow& row : kExampleRows) {
    SCOPED_TRACE(std::string(row.tag));
    EXPECT_EQ(format_tag_names(void_examples(row.tag)), row.formatted);
  }
}

// Each name is wrapped in angle brackets with no change of case and no check: "Div" stays "<Div>",
// an empty name gives "<>", and an empty list gives an empty list.
TEST(Html, FormatTagNamesKeepsNamesAsWritten) {
  EXPECT_EQ(format_tag_names({"Div", "x-y", ""}),
            (std::vector<std::string>{"<Div>", "<x-y>", "<>"}));
  EXPECT_TRUE(format_tag_names({}).empty());
}

}  // namespace
}  // namespace quarn
