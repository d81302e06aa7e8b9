#include <gtest/gtest.h>

#include "plugins/header_locator.h"
#include "span_text.h"

namespace quarn {
namespace {

PythonBlockNode header(std::string text, Position start) {
  PythonBlockNode block;
  block.text = std::move(text);
  block.header_span = Span{start, start};
  return block;
}

// Positions counted from a header that starts mid-line at offset 10, column 4; the
// later lookups go backwards and must not reuse the forward state.
TEST(HeaderLocator, LinesColumnsAndLookupsInAnyOrder) {
  const PythonBlockNode block = header("def Caf\xc3\xa9(\n  *, t\xc3\xadtulo,\n) ->", {10, 2, 4});
  HeaderLocator locator(block);
  Result<Span> name = locator.span_in_header(4, 9);
  ASSERT_TRUE(name);
  EXPECT_EQ(render(name.value()), "14(2:8)-19(2:12)");
  Result<Span> prop = locator.span_in_header(16, 23);
  ASSERT_TRUE(prop);
  EXPECT_EQ(render(prop.value()), "26(3:5)-33(3:11)");
  Result<Span> again = locator.span_in_header(0, 3);
  ASSERT_TRUE(again);
  EXPECT_EQ(render(again.value()), "10(2:4)-13(2:7)");
}

// An offset that tree-sitter could only give by a fault of the compiler is reported as
// an internal fault, never as a position.
TEST(HeaderLocator, OffsetsInsideACharacterOrPastTheEndAreFaults) {
  const PythonBlockNode block = header("def Caf\xc3\xa9():", {0, 0, 0});
  HeaderLocator locator(block);
  Result<Span> inside = locator.span_in_header(4, 8);
  ASSERT_FALSE(inside);
  EXPECT_EQ(inside.error().kind, CompileError::Kind::Internal);
  Result<Span> past = locator.span_in_header(0, 14);
  ASSERT_FALSE(past);
  EXPECT_EQ(past.error().kind, CompileError::Kind::Internal);
  EXPECT_TRUE(locator.span_in_header(9, 12));
}

}  // namespace
}  // namespace quarn
