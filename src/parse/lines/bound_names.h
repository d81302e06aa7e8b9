#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <tree_sitter/api.h>

#include "error/result.h"
#include "treesitter/tree_sitter_handles.h"
#include "tree/bound_names.h"

namespace quarn {

// Adds to `names` the names that a line parsed alone binds in the scope it stands in:
// the targets of assignments, augmented and annotated ones and their unpacking, of `:=`,
// imports and `del`. Comprehensions and lambdas are scopes of their own; a `:=` in a
// comprehension binds around it. `root` is the line's tree, `statement` its first
// statement and `expression` that statement's expression, or null for a statement of
// another kind, as the reading that recognised the line holds them; offsets count from
// the line's start.
Status collect_line_names(PythonParser& parser, TSNode root, TSNode statement,
                          TSNode expression, std::string_view line,
                          std::vector<BoundName>& names);

// Where a piece of code that can bind a name stands in the template.
enum class BindingSite : uint8_t {
  Statement,     // a Python line
  ForTarget,     // what a `for` binds
  WithItems,     // a `with` header, its ':' kept
  ExceptClause,  // an `except` header, its ':' kept
  CasePattern,   // a `case` header, guard and ':' kept
  BlockHeader,   // a `def` or `class` line, its ':' kept
  MatchSubject,  // a `match` header, its ':' kept
  Condition,     // an `if`, `elif` or `while` header, its ':' kept
  Expression,    // an expression of markup or of a decorator
};

// The names that `code` binds, read as the grammar reads the code where it stands: it is
// parsed inside as much Python as makes it whole there. Besides what a line binds, that
// is the targets of `for`, of `with … as` and `except … as`, the names of `def` and
// `class` and `match` captures; the bodies of `def` and `class` are scopes of their own.
// Code that does not parse binds nothing.
Result<std::vector<BoundName>> read_bound_names(PythonParser& parser, std::string_view code,
                                                BindingSite site);

}  // namespace quarn
