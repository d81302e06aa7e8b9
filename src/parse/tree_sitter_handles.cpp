/*
 * Makes a tree-sitter parser with the Python grammar; a failed parser allocation, a missing
 * grammar or a rejected grammar becomes an internal error.
 */
#include "parse/tree_sitter_handles.h"

extern "C" const TSLanguage* tree_sitter_python(void);

namespace quarn {

Result<ParserHandle> make_python_parser() {
  ParserHandle parser(ts_parser_new());
  const TSLanguage* language = tree_sitter_python();
  const bool installed = parser && language && ts_parser_set_language(parser.get(), language);
  ts_language_delete(language);
  if (!installed) {
    return CompileError::internal("tree-sitter-python grammar is statically linked");
  }
  return parser;
}

}  // namespace quarn
