/*
 * Answers the word and element questions the message and source highlighters ask. Keyword kinds
 * are looked up through is_word_of_kind. Builtins are checked by an exact search of a fixed table.
 * HTML element names are lowered code point by code point and compared with lower-case ASCII
 * entries, so their case does not matter.
 */
#include "error/highlight_words.h"

#include <algorithm>
#include <array>
#include <string>

#include "error/highlight_scan.h"
#include "text/python_keywords.h"
#include "text/unicode_case.h"

namespace quarn::highlight {
namespace {

// Matched exactly and case-sensitively, so 'Print' is not a builtin. The source highlighter also
// colours one only when '(' follows it directly.
constexpr std::array<std::string_view, 38> kBuiltins = {
    "print", "len", "range", "open", "str", "int", "float", "bool", "list", "dict", "set", "tuple",
    "type", "isinstance", "hasattr", "getattr", "setattr", "delattr", "sum", "min", "max", "abs",
    "round", "sorted", "reversed", "enumerate", "zip", "map", "filter", "any", "all", "input",
    "format", "repr", "id", "hex", "bin", "oct"};

// Every entry is lower-case ASCII, as equals_ascii expects. A name such as "DIV" still matches
// "div" because it is lowered first.
constexpr std::array<std::string_view, 112> kKnownHtmlElements = {
    "a", "abbr", "address", "area", "article", "aside", "audio", "b", "base", "bdi", "bdo",
    "blockquote", "body", "br", "button", "canvas", "caption", "cite", "code", "col", "colgroup",
    "data", "datalist", "dd", "del", "details", "dfn", "dialog", "div", "dl", "dt", "em", "embed",
    "fieldset", "figcaption", "figure", "footer", "form", "h1", "h2", "h3", "h4", "h5", "h6",
    "head", "header", "hgroup", "hr", "html", "i", "iframe", "img", "input", "ins", "kbd", "label",
    "legend", "li", "link", "main", "map", "mark", "menu", "meta", "meter", "nav", "noscript",
    "object", "ol", "optgroup", "option", "output", "p", "picture", "pre", "progress", "q", "rp",
    "rt", "ruby", "s", "samp", "script", "section", "select", "slot", "small", "source", "span",
    "strong", "style", "sub", "summary", "sup", "svg", "table", "tbody", "td", "template",
    "textarea", "tfoot", "th", "thead", "time", "title", "tr", "track", "u", "ul", "var", "video",
    "wbr"};

template <size_t N>
bool contains(const std::array<std::string_view, N>& table, std::string_view word) {
  return std::find(table.begin(), table.end(), word) != table.end();
}

// Full lower-casing can turn a non-ASCII letter into ASCII (KELVIN SIGN into 'k'), so
// the name is lowered as code points and compared with the ASCII entries.
std::u32string lowered(std::string_view name) {
  // One slot per byte covers every decoded code point. A lowering that yields several code points
  // only makes the string grow past the reserve.
  std::u32string result;
  result.reserve(name.size());
  for (size_t i = 0; i < name.size();) {
    const Character c = character_at(name, i);
    // to_lower_full may return more than one code point, so its whole result is appended rather
    // than a single character.
    result.append(to_lower_full(c.value));
    i += c.length;
  }
  return result;
}

// std::equal over both full ranges also compares lengths, so "di" does not equal "div" and "divs"
// does not either.
bool equals_ascii(const std::u32string& text, std::string_view ascii) {
  return std::equal(text.begin(), text.end(), ascii.begin(), ascii.end(),
                    [](char32_t c, char a) { return c == static_cast<char32_t>(a); });
}

}  // namespace

bool is_keyword(std::string_view word) { return is_word_of_kind(word, kHighlightedKeyword); }

bool is_keyword_line_operator(std::string_view word) {
  return is_word_of_kind(word, kKeywordLineOperator);
}

bool is_builtin(std::string_view word) { return contains(kBuiltins, word); }

bool is_message_keyword(std::string_view word) { return is_word_of_kind(word, kMessageKeyword); }

// For example, "DIV" lowers to the code points of "div" and matches, while "h7" lowers unchanged
// and matches no entry.
bool is_known_html_element(std::string_view name) {
  const std::u32string lower = lowered(name);
  return std::any_of(kKnownHtmlElements.begin(), kKnownHtmlElements.end(),
                     [&](std::string_view entry) { return equals_ascii(lower, entry); });
}

}  // namespace quarn::highlight
