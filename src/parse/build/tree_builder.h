#pragma once

#include <string_view>

#include "error/result.h"
#include "tree/bound_names.h"
#include "tree/node.h"

namespace quarn {

// The template tree of one source: its top-level nodes, whether a `---` line occurs and
// the names its Python lines bind.
struct ParsedTemplate {
  NodeList nodes;
  bool has_separator = false;
  StatementNames statement_names;  // what the tokenizer's readings found the lines bind
};

// Tokenizes the source and builds its tree, or returns the first error. A tokenizer
// error, template fault or internal fault, comes back unchanged.
Result<ParsedTemplate> parse_template(std::string_view source);

}  // namespace quarn
