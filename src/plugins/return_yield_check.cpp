/*
 * Rejects component statements that return a value or that yield. A keyword is told apart from a
 * longer name by the character that follows it. Nested Python blocks return true so that their
 * children are skipped, and their own statements go unchecked.
 */
#include "plugins/return_yield_check.h"

#include "plugins/plugin_errors.h"
#include "text/trim.h"
#include "text/unicode.h"
#include "text/utf8.h"
#include "tree/node.h"

namespace quarn {

std::optional<std::string_view> starts_with_keyword(std::string_view text,
                                                    std::string_view keyword) {
  if (!text.starts_with(keyword)) return std::nullopt;
  const std::string_view rest = text.substr(keyword.size());
  if (rest.empty()) return rest;
  size_t length = 0;
  const char32_t next = decode_utf8(rest, 0, length);
  // So `returned = 1` and `yield_value()` do not match, while `return(x)`, `yield x` and a lone
  // `return` do.
  if (next == U'(' || is_white_space(next)) return rest;
  return std::nullopt;
}

SkipChildren check_return_yield(TemplateNode& node) {
  switch (node.kind()) {
    case NodeKind::PythonStatement: {
      const CodeLine& line = node.as<PythonStatementNode>().line;
      const std::string_view statement = trim(line.text);
      if (const auto rest = starts_with_keyword(statement, "return")) {
        const std::string_view value = trim_start(*rest);
        // A bare `return` is allowed, and so is one followed only by a comment: for `return  #
        // done` the trimmed rest starts with '#'.
        if (!value.empty() && value.front() != '#') {
          return syntax_error("Components cannot return a value.", line.span,
                              "Use bare 'return' to stop rendering.");
        }
      } else if (starts_with_keyword(statement, "yield")) {
        return syntax_error("Components cannot use explicit yield.", line.span,
                            "Write markup directly; Quarn yields rendered output.");
      }
      return false;
    }
    case NodeKind::PythonBlock:
      return true;
    default:
      return false;
  }
}

}  // namespace quarn
