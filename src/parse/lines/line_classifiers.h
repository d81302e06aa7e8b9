#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "error/result.h"
#include "tree/bound_names.h"
#include "treesitter/tree_sitter_handles.h"

namespace quarn {

// Classifiers of one template line (the line after its indentation); each trims its
// argument first. The line tokenizer asks them in a fixed order.
std::string_view strip_trailing_comment(std::string_view trimmed);
// The same cut on every physical line of a logical line, string state carried from line
// to line; a line that continues the statement may also be a comment of its own.
std::string strip_comments_by_line(std::string_view trimmed);
// The same cut by Python's own rule, for lines known to be Python: every '#' outside
// strings starts a comment, whatever stands before it.
std::string strip_python_comments(std::string_view trimmed);
bool is_block_opener(std::string_view line);
// Whether the line begins as an opener does whose header must end with ':' (`if `,
// `for `, `with `, `class Name`, ...), whatever its end.
bool begins_like_colon_opener(std::string_view line);
// Whether a logical line ends with ':', its comments aside.
bool ends_block_header(std::string_view logical_line);
bool is_block_continuation(std::string_view line);
bool is_end_line(std::string_view line);
bool is_css_at_rule(std::string_view line);
bool is_markup_assignment(std::string_view line);
bool is_declaration_line(std::string_view line);
// The names that a line read as a statement binds, from the reading that recognised it:
// offsets count from the start of the trimmed line. `known` is false when the textual
// tests settled the line without reading its targets.
struct LineBindings {
  std::vector<BoundName> names;
  bool known = false;
};

// Parses candidates with `parser`, which may be absent while no line has needed one;
// deletes every tree. Fails only when the parser runs out of memory. A line found to be a
// statement leaves in `bindings`, when given, the names it binds.
Result<bool> is_python_statement(PythonParser* parser, std::string_view line,
                                 LineBindings* bindings = nullptr);
// The same in two steps, for a caller that makes its parser only once a line needs it:
// what the textual tests settle, and the parse of a trimmed line they leave open.
enum class StatementGuess { No, Yes, Parse };
StatementGuess guess_python_statement(std::string_view line);
Result<bool> parses_as_statement(PythonParser& parser, std::string_view trimmed,
                                 LineBindings* bindings = nullptr);
// Whether an `@` line may be a decorator, by a scan of its text: most lines of prose
// hold an error the scan finds, like the two words side by side in `@alice wrote:`,
// and the parse would spend far longer on recovering from it.
bool may_be_decorator(std::string_view line);
// Whether an `@` line is a decorator by Python's grammar: an expression follows the `@`.
// Lines that `may_be_decorator` turns down are none, and need no parse.
Result<bool> is_decorator_of_python(PythonParser& parser, std::string_view line);
// Whether `program`, a few lines of Python, parses without an error.
Result<bool> parses_without_error(PythonParser& parser, std::string_view program);

}  // namespace quarn
