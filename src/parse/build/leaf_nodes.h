#pragma once

#include "error/result.h"
#include "parse/build/tree_builder_state.h"

namespace quarn {

// Readers of the tokens that hold no further nodes. Each consumes the current token
// and appends its node, if it gives one, to `nodes`.
Status read_indent(TreeBuilder& builder, NodeList& nodes);
Status read_newline(TreeBuilder& builder, NodeList& nodes);
Status read_python_line(TreeBuilder& builder, NodeList& nodes);
Status read_comment(TreeBuilder& builder, NodeList& nodes);
Status read_decorator(TreeBuilder& builder, NodeList& nodes);
Status read_text(TreeBuilder& builder, NodeList& nodes);
Status read_expression(TreeBuilder& builder, NodeList& nodes);
Status read_literal_brace(TreeBuilder& builder, NodeList& nodes);
Status read_separator(TreeBuilder& builder);
// A branch or `end` line that reaches here matches no open statement.
Status reject_stray_branch(TreeBuilder& builder);
Status reject_stray_end(TreeBuilder& builder);
// A closing tag that no open tag is waiting for is an error.
Status reject_closing_tag(TreeBuilder& builder);

}  // namespace quarn
