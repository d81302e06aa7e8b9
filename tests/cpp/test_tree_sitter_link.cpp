#include <gtest/gtest.h>

#include "treesitter/tree_sitter_handles.h"

namespace quarn {
namespace {

// The grammar and the runtime are linked statically and agree on the language ABI.
TEST(TreeSitterLink, ParsesOneLineOfPython) {
  Result<ParserHandle> parser = make_python_parser();
  ASSERT_TRUE(parser.ok());
  Result<TreeHandle> tree = parser.value()->parse("x = 1\n", TSParseOptions{});
  ASSERT_TRUE(tree.ok() && tree.value());
  const TSNode root = ts_tree_root_node(tree.value().get());
  EXPECT_STREQ(ts_node_type(root), "module");
  EXPECT_FALSE(ts_node_has_error(root));
  EXPECT_STREQ(ts_node_type(ts_node_child(root, 0)), "expression_statement");
}

}  // namespace
}  // namespace quarn
