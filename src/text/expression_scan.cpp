#include "text/expression_scan.h"

#include <cstdint>

#include "text/brackets.h"
#include "text/python_lexer.h"

namespace quarn {

size_t interpolation_end(std::string_view text, size_t from) {
  // A field's format spec is plain text in which only '{' (a nested field) and '}' mean
  // anything, and a nested field is only ever opened from a spec; so the open fields, the
  // brackets of the current expression and whether it is in its spec say everything.
  uint64_t fields = 1;
  uint64_t braces = 0;
  uint64_t brackets = 0;  // '(' and '['; with braces they keep a ':' from opening a format spec
  bool in_spec = false;
  PythonLexer lexer(kQuotesOnly);
  size_t i = from;
  while (i < text.size()) {
    const char c = text[i];
    if (in_spec) {
      if (c == '{') {
        ++fields;
        in_spec = false;
      } else if (c == '}' && --fields == 0) {
        return i;
      }
      ++i;
      continue;
    }
    const LexStep step = lexer.step(text, i);
    i = step.next;
    if (step.lexeme != Lexeme::Code) continue;
    if (c == '{') {
      ++braces;
    } else if (c == '}') {
      if (braces > 0) {
        --braces;
      } else if (--fields == 0) {
        return i - 1;
      } else {
        // A nested field closed: back in the format spec that holds it.
        brackets = 0;
        in_spec = true;
      }
    } else if (c == '(' || c == '[') {
      ++brackets;
    } else if (c == ')' || c == ']') {
      if (brackets > 0) --brackets;
    } else if (c == ':' && braces == 0 && brackets == 0) {
      in_spec = true;
    }
  }
  return std::string_view::npos;
}

size_t balanced_expression_end(std::string_view text, size_t from) {
  return top_level_stop(text, from, kQuotesOnly, is_closing_bracket);
}

size_t component_expression_end(std::string_view text, size_t from) {
  return top_level_stop(text, from, kQuotesOnly, [](char c) { return c == '}'; });
}

}  // namespace quarn
