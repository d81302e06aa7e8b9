/*
 * Checks file_stem against a table of paths. The stem is the last path component, cut at its last
 * dot unless that dot begins the name: ".hidden" stays whole, "..name" gives ".", and "name."
 * gives "name". An empty component, "." or ".." gives no stem. Trailing slashes and "." components
 * are skipped, so "pages/./card.html/." gives "card". Only '/' separates components, so
 * "dir\\card.html" keeps its backslash.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "driver/file_stem.h"

namespace quarn {
namespace {

struct StemCase {
  const char* filename;
  std::optional<std::string> stem;
};

// Names each generated case by its filename in test output.
void PrintTo(const StemCase& row, std::ostream* out) { *out << '"' << row.filename << '"'; }

class FileStem : public testing::TestWithParam<StemCase> {};

TEST_P(FileStem, TakesTheLastComponentUpToItsLastDot) {
  EXPECT_EQ(file_stem(GetParam().filename), GetParam().stem) << GetParam().filename;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileStem,
    testing::Values(StemCase{"", std::nullopt}, StemCase{"/", std::nullopt},
                    StemCase{".", std::nullopt}, StemCase{"./", std::nullopt},
                    StemCase{"..", std::nullopt}, StemCase{"a/..", std::nullopt},
                    StemCase{"./.", std::nullopt}, StemCase{"//", std::nullopt},
                    StemCase{"card.html", "card"}, StemCase{"pages/user_card.html", "user_card"},
                    StemCase{"pages/card.html/", "card"},
                    StemCase{"pages/./card.html/.", "card"}, StemCase{"./card.html", "card"},
                    StemCase{"archive.tar.gz", "archive.tar"}, StemCase{".hidden", ".hidden"},
                    StemCase{"name.", "name"}, StemCase{"..name", "."},
                    StemCase{"...", ".."}, StemCase{"plain", "plain"},
                    StemCase{"dir\\card.html", "dir\\card"},
                    StemCase{"/abs//dir///page.q", "page"},
                    StemCase{"caf\xc3\xa9.html", "caf\xc3\xa9"}));

}  // namespace
}  // namespace quarn
