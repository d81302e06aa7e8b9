#include "parse/tokenize/missing_colon.h"

#include <array>

#include "error/diagnostic.h"
#include "parse/lines/line_classifiers.h"
#include "parse/lines/python_syntax_errors.h"
#include "parse/tokenize/cursor.h"
#include "text/trim.h"
#include "text/word_leads.h"

namespace quarn {
namespace {

// What the keyword's line needs after it to parse as Python once its ':' is there.
struct ColonKeyword {
  std::string_view keyword;
  std::string_view after;
  bool alone;  // the keyword is the whole line, which then needs no parse
};

constexpr std::array<ColonKeyword, 10> kColonKeywords = {{
    {"if", ":\n pass\n", false},
    {"for", ":\n pass\n", false},
    {"async for", ":\n pass\n", false},
    {"while", ":\n pass\n", false},
    {"with", ":\n pass\n", false},
    {"async with", ":\n pass\n", false},
    {"match", ":\n case _:\n  pass\n", false},
    {"try", "", true},
    {"else", "", true},
    {"finally", "", true},
}};

constexpr WordLeads kColonLeads = [] {
  WordLeads leads;
  for (const ColonKeyword& entry : kColonKeywords) leads.add(entry.keyword);
  return leads;
}();

bool is_blank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// `elif`, `except` and `case` lines are branch lines without their ':' too, so they never
// come here.
std::optional<std::string> colon_probe(std::string_view line) {
  const std::string_view t = trim(line);
  if (!kColonLeads.may_start(t)) return std::nullopt;
  for (const ColonKeyword& entry : kColonKeywords) {
    const std::string_view keyword = entry.keyword;
    if (!t.starts_with(keyword) || (t.size() > keyword.size() && !is_blank(t[keyword.size()]))) {
      continue;
    }
    const std::string_view code = strip_trailing_comment(t);
    if (entry.alone) return code == keyword ? std::optional<std::string>("") : std::nullopt;
    if (code.size() == keyword.size() || code.ends_with(':')) return std::nullopt;
    // The parser takes a NUL for the end of its input.
    if (code.find('\0') != std::string_view::npos || has_certain_syntax_error(code)) {
      return std::nullopt;
    }
    std::string program;
    program.reserve(code.size() + entry.after.size());
    program.append(code).append(entry.after);
    return program;
  }
  return std::nullopt;
}

bool deeper_line_follows(std::string_view source, size_t line_stop, uint64_t column) {
  size_t at = line_stop;
  while (at < source.size()) {
    if (source[at] == '\r') ++at;
    if (at < source.size() && source[at] == '\n') ++at;
    // Counted as the tree builder counts columns: a character each, a form feed starting
    // the count again.
    uint64_t indentation = 0;
    for (; at < source.size(); ++at) {
      const char c = source[at];
      if (c == '\f') {
        indentation = 0;
      } else if (is_blank(c)) {
        ++indentation;
      } else {
        break;
      }
    }
    if (at == source.size()) return false;
    const char first = source[at];
    if (first != '\r' && first != '\n' && first != '#') return indentation > column;
    at = line_ending_offset(source, at);
  }
  return false;
}

CompileError missing_colon_error(const Span& line) {
  Diagnostic diagnostic =
      make_diagnostic("This block line is missing its ':'.", line, DiagnosticKind::Syntax);
  return CompileError::from_diagnostic(
      with_help(std::move(diagnostic),
                "End the line with ':' to open the block, as in Python; to show the line as "
                "text, put it inside an element."));
}

}  // namespace quarn
