#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "treesitter/tree_sitter_handles.h"

namespace quarn {
namespace {

struct Reading {
  std::string_view text;
  int reads_left;
};

// Hands tree-sitter one byte a read and fails as the allocator does once the reads run
// out, so the failure unwinds out of the middle of a parse.
const char* read_then_fail(void* payload, uint32_t byte_index, TSPoint, uint32_t* bytes_read) {
  Reading& reading = *static_cast<Reading*>(payload);
  if (reading.reads_left-- == 0) throw TreeSitterOutOfMemory{};
  *bytes_read = byte_index < reading.text.size() ? 1 : 0;
  return reading.text.data() + (byte_index < reading.text.size() ? byte_index : 0);
}

// A parser that fails inside tree-sitter is never touched again: every later call on it
// is out of memory, and what tree-sitter held is freed without it (the sanitizer build
// reports a leak or a bad free).
TEST(TreeSitterMemory, AParserThatRanOutIsAbandoned) {
  Result<ParserHandle> parser = make_python_parser();
  ASSERT_TRUE(parser.ok());
  PythonParser& p = *parser.value();
  Reading reading{"items = [f(a, b) for a, b in pairs if a]\n", 30};
  TSInput input{};
  input.payload = &reading;
  input.read = read_then_fail;
  input.encoding = TSInputEncodingUTF8;
  Result<bool> parsed = p.memory().run([&] {
    TreeHandle tree(ts_parser_parse_with_options(p.get(), nullptr, input, TSParseOptions{}),
                    TreeDeleter{&p.memory()});
    return tree != nullptr;
  });
  ASSERT_FALSE(parsed.ok());
  EXPECT_EQ(parsed.error().kind, CompileError::Kind::OutOfMemory);
  Result<TreeHandle> next = p.parse("x = 1\n", TSParseOptions{});
  ASSERT_FALSE(next.ok());
  EXPECT_EQ(next.error().kind, CompileError::Kind::OutOfMemory);

  // A new parser starts afresh.
  Result<ParserHandle> fresh = make_python_parser();
  ASSERT_TRUE(fresh.ok());
  Result<TreeHandle> tree = fresh.value()->parse("x = 1\n", TSParseOptions{});
  ASSERT_TRUE(tree.ok() && tree.value());
  EXPECT_FALSE(ts_node_has_error(ts_tree_root_node(tree.value().get())));
}

}  // namespace
}  // namespace quarn
