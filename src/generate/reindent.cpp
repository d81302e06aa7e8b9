#include "generate/reindent.h"

#include "text/python_lexer.h"

namespace quarn {

std::string indent_continuation_lines(std::string_view text, std::string_view indent) {
  std::string result;
  result.reserve(text.size() + indent.size() * 4);
  PythonLexer lexer;
  size_t i = 0;
  while (i < text.size()) {
    const LexStep step = lexer.step(text, i);
    result.append(text.substr(i, step.next - i));
    // A line feed inside a string belongs to the string; one that ends a comment to code.
    if (step.lexeme == Lexeme::Code && text[i] == '\n') result.append(indent);
    i = step.next;
  }
  return result;
}

}  // namespace quarn
