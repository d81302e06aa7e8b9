#include "plugins/slot_name.h"

#include <algorithm>
#include <array>

#include "parse/cursor.h"
#include "parse/python_text.h"
#include "plugins/plugin_errors.h"

namespace quarn {

namespace {

constexpr std::array<std::string_view, 35> kPythonKeywords{
    "False", "None", "True", "and", "as", "assert", "async",
    "await", "break", "class", "continue", "def", "del", "elif",
    "else", "except", "finally", "for", "from", "global", "if",
    "import", "in", "is", "lambda", "nonlocal", "not", "or",
    "pass", "raise", "return", "try", "while", "with", "yield"};

}  // namespace

bool is_valid_slot_name(std::string_view name) {
  size_t length = 0;
  if (name.empty() || !is_identifier_start(decode_utf8(name, 0, length))) return false;
  if (!is_identifier_tail(name.substr(length))) return false;
  return std::find(kPythonKeywords.begin(), kPythonKeywords.end(), name) == kPythonKeywords.end();
}

CompileError invalid_slot_name_error(const std::string& name, const Span& span) {
  return syntax_error("`" + name + "` is not a valid slot name.", span,
                      "Name the slot with a Python identifier that is not a keyword.");
}

}  // namespace quarn
