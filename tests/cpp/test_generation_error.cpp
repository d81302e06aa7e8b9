#include <gtest/gtest.h>

#include "driver/compile.h"

namespace quarn {
namespace {

// Generation errors carry no location: one line, plain or coloured.
TEST(GenerationError, PlainAndColouredTexts) {
  EXPECT_EQ(format_generation_error("Two spreads.", false),
            "error: Generation error: Two spreads.\n");
  EXPECT_EQ(format_generation_error("Two spreads.", true),
            "\x1b[1;31merror\x1b[0m: \x1b[1mTwo spreads.\x1b[0m\n");
}

}  // namespace
}  // namespace quarn
