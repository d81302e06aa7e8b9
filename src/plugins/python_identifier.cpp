/*
 * Decides whether a text can name a keyword argument. Its first decoded character must start an
 * identifier, the rest must continue one, and the whole text must match none of the listed
 * keywords.
 */
#include "plugins/python_identifier.h"

#include <algorithm>
#include <array>

#include "parse/cursor.h"
#include "parse/python_text.h"

namespace quarn {

namespace {

// Only the hard keywords are listed, so soft ones such as `match` and `case` pass the check.
constexpr std::array<std::string_view, 35> kKeywords = {
    "False", "None",   "True",    "and",      "as",       "assert", "async",
    "await", "break",  "class",   "continue", "def",      "del",    "elif",
    "else",  "except", "finally", "for",      "from",     "global", "if",
    "import", "in",    "is",      "lambda",   "nonlocal", "not",    "or",
    "pass",  "raise",  "return",  "try",      "while",    "with",   "yield"};

}  // namespace

bool is_python_identifier(std::string_view text) {
  if (text.empty()) return false;
  size_t length = 0;
  if (!is_identifier_start(decode_utf8(text, 0, length))) return false;
  if (!is_identifier_tail(text.substr(length))) return false;
  return std::find(kKeywords.begin(), kKeywords.end(), text) == kKeywords.end();
}

}  // namespace quarn
