#pragma once

#include <cstdint>

#include "error/result.h"
#include "parse/build/tree_builder_state.h"

namespace quarn {

// Reads into `body` one indentation-delimited body of a statement whose line stands at
// `opener_column`; stops before a dedent, before a branch line at that column, or after
// an `end` at that column.
Status parse_block(TreeBuilder& builder, uint64_t opener_column, NodeList& body);

// Whether the token is a comment that fills its line: such a line takes no part in
// indentation, as in Python.
bool is_comment_line(const Token& token);
// The index of the first token of the next line, from the current token on, that is
// neither blank nor a comment line.
uint64_t next_indented_line(TreeBuilder& builder);

}  // namespace quarn
