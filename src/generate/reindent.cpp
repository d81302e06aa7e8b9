#include "generate/reindent.h"

#include "text/python_lexer.h"

namespace quarn {

std::string indent_continuation_lines(std::string_view text, std::string_view indent) {
  std::string result;
  result.reserve(text.size() + indent.size() * 4);
  PythonLexer lexer;
  size_t copied = 0;
  size_t i = 0;
  while (i < text.size()) {
    const LexStep step = lexer.step(text, i);
    // A line feed inside a string belongs to the string; one that ends a comment to code.
    if (step.lexeme == Lexeme::Code && text[i] == '\n') {
      result.append(text.substr(copied, step.next - copied)).append(indent);
      copied = step.next;
    }
    i = step.next;
  }
  result.append(text.substr(copied));
  return result;
}

}  // namespace quarn
