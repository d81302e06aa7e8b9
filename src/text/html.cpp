/*
 * Answers questions about HTML tag and attribute names from fixed tables, and builds the short
 * lists of tag names that messages show. Each tag test folds the tag's ASCII letters to lower case
 * and compares the result with lower-case table entries, so "BR" and "Br" both count as void. The
 * boolean-attribute lookup matches bytes exactly. void_examples picks example names and
 * format_tag_names wraps names in angle brackets.
 */
#include "text/html.h"

#include <algorithm>
#include <array>
#include <utility>

#include "text/unicode.h"

namespace quarn {
namespace {

constexpr std::array<std::string_view, 14> VOID_ELEMENTS = {
    "area", "base", "br", "col", "embed", "hr", "img",
    "input", "link", "meta", "param", "source", "track", "wbr",
};

constexpr std::array<std::string_view, 33> P_CLOSING_ELEMENTS = {
    "address", "article", "aside", "blockquote", "details", "dialog", "dd",
    "div", "dl", "dt", "fieldset", "figcaption", "figure", "footer",
    "form", "h1", "h2", "h3", "h4", "h5", "h6",
    "header", "hgroup", "hr", "li", "main", "nav", "ol",
    "p", "pre", "section", "table", "ul",
};

constexpr std::array<std::string_view, 2> CLICKABLE_ELEMENTS = {"a", "button"};

constexpr std::string_view PARAGRAPH_ELEMENT = "p";

constexpr std::array<std::string_view, 2> RAW_TEXT_ELEMENTS = {"script", "style"};

constexpr std::array<std::string_view, 20> BOOLEAN_ATTRIBUTES = {
    "loop", "open", "muted", "async", "defer", "ismap", "hidden",
    "scoped", "checked", "disabled", "readonly", "required", "autoplay", "controls",
    "selected", "multiple", "reversed", "autofocus", "novalidate", "formnovalidate",
};

// void_examples takes up to VOID_EXAMPLE_COUNT names from this list and skips the tag asked about,
// so five entries still leave three when the tag is one of them.
constexpr std::array<std::string_view, 5> VOID_EXAMPLES = {"br", "img", "input", "hr", "meta"};

constexpr size_t VOID_EXAMPLE_COUNT = 3;

constexpr char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The table entries are lower-case ASCII, so folding only the tag is enough; bytes of
// non-ASCII characters never equal an ASCII letter.
bool equals_ignoring_ascii_case(std::string_view tag, std::string_view lower_entry) {
  // Unequal sizes can never match, and checking them first keeps the loop's index inside both
  // views.
  if (tag.size() != lower_entry.size()) return false;
  for (size_t i = 0; i < tag.size(); ++i) {
    if (ascii_lower(tag[i]) != lower_entry[i]) return false;
  }
  return true;
}

template <size_t N>
bool contains_ignoring_ascii_case(const std::array<std::string_view, N>& table,
                                  std::string_view tag) {
  return std::any_of(table.begin(), table.end(), [tag](std::string_view entry) {
    return equals_ignoring_ascii_case(tag, entry);
  });
}

}  // namespace

bool is_void_element(std::string_view tag) {
  return contains_ignoring_ascii_case(VOID_ELEMENTS, tag);
}

bool closes_p_element(std::string_view tag) {
  return contains_ignoring_ascii_case(P_CLOSING_ELEMENTS, tag);
}

bool is_p_element(std::string_view tag) {
  return equals_ignoring_ascii_case(tag, PARAGRAPH_ELEMENT);
}

bool is_clickable_element(std::string_view tag) {
  return contains_ignoring_ascii_case(CLICKABLE_ELEMENTS, tag);
}

bool is_raw_text_element(std::string_view tag) {
  return contains_ignoring_ascii_case(RAW_TEXT_ELEMENTS, tag);
}

bool is_boolean_attribute(std::string_view name) {
  return std::find(BOOLEAN_ATTRIBUTES.begin(), BOOLEAN_ATTRIBUTES.end(), name) !=
         BOOLEAN_ATTRIBUTES.end();
}

bool is_attribute_name_character(char32_t c) {
  // Code points 0x80 to 0x9f are the C1 control characters; every character above them except
  // white space may stand in a name.
  if (c >= 0x80) return c > 0x9f && !is_white_space(c);
  // ASCII white space is a control character or the space.
  if (c <= 0x20 || c == 0x7f) return false;
  switch (c) {
    case U'"':
    case U'\'':
    case U'<':
    case U'>':
    case U'/':
    case U'=':
    case U'{':
    case U'}':
      return false;
    default:
      return true;
  }
}

// For "br" this gives img, input and hr; for "div", which is not in the list, it gives br, img and
// input.
std::vector<std::string_view> void_examples(std::string_view tag) {
  std::vector<std::string_view> examples;
  for (std::string_view example : VOID_EXAMPLES) {
    // Stops once enough examples are collected, so later entries are never looked at.
    if (examples.size() == VOID_EXAMPLE_COUNT) break;
    if (example != tag) examples.push_back(example);
  }
  return examples;
}

// {"br", "img"} becomes "<br>" and "<img>", in the same order as the input.
std::vector<std::string> format_tag_names(const std::vector<std::string_view>& names) {
  std::vector<std::string> formatted;
  formatted.reserve(names.size());
  for (std::string_view name : names) {
    std::string text;
    // The two extra bytes are for the '<' and '>'.
    text.reserve(name.size() + 2);
    text.append("<").append(name).append(">");
    formatted.push_back(std::move(text));
  }
  return formatted;
}

}  // namespace quarn
