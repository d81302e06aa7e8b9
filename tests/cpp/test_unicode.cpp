#include <gtest/gtest.h>

#include <string>

#include "text/unicode.h"
#include "text/unicode_case.h"

namespace quarn {
namespace {

struct PropertyRow {
  char32_t c;
  bool white_space;
  bool alphabetic;
  bool numeric;
};

const PropertyRow kPropertyRows[] = {
    {U'\t', true, false, false},
    {U' ', true, false, false},
    {U'\x85', true, false, false},     // NEXT LINE
    {U'\xA0', true, false, false},     // NO-BREAK SPACE
    {U'\x3000', true, false, false},   // IDEOGRAPHIC SPACE
    {U'\x200B', false, false, false},  // ZERO WIDTH SPACE is not White_Space
    {U'a', false, true, false},
    {U'Z', false, true, false},
    {U'7', false, false, true},
    {U'_', false, false, false},
    {U'\xE9', false, true, false},      // e with acute
    {U'\x0345', false, true, false},    // combining ypogegrammeni: Alphabetic, not a letter
    {U'\x0663', false, false, true},    // ARABIC-INDIC DIGIT THREE (Nd)
    {U'\xB2', false, false, true},      // SUPERSCRIPT TWO (No)
    {U'\x2160', false, true, true},     // ROMAN NUMERAL ONE (Nl, Alphabetic)
    {U'\x4E00', false, true, false},    // CJK ideograph, inside a database range
    {U'\x1F600', false, false, false},  // emoji
    {U'\x10FFFF', false, false, false},
    {U'\x110000', false, false, false},  // past the code space
};

TEST(Unicode, Properties) {
  for (const PropertyRow& row : kPropertyRows) {
    SCOPED_TRACE(static_cast<uint32_t>(row.c));
    EXPECT_EQ(is_white_space(row.c), row.white_space);
    EXPECT_EQ(is_alphabetic(row.c), row.alphabetic);
    EXPECT_EQ(is_numeric(row.c), row.numeric);
  }
}

struct CaseRow {
  char32_t c;
  std::u32string upper;
  std::u32string lower;
};

const CaseRow kCaseRows[] = {
    {U'a', U"A", U"a"},
    {U'Q', U"Q", U"q"},
    {U'1', U"1", U"1"},
    {U'\xE9', U"\xC9", U"\xE9"},
    {U'\xDF', U"SS", U"\xDF"},                     // sharp s expands
    {U'\xFF', U"\x178", U"\xFF"},                  // y diaeresis leaves Latin-1
    {U'\x0101', U"\x0100", U"\x0101"},             // alternating pairs
    {U'\x0100', U"\x0100", U"\x0101"},
    {U'\x0130', U"\x0130", U"i\x0307"},           // dotted capital I lower-cases to two
    {U'\xFB03', U"FFI", U"\xFB03"},                // ffi ligature: three code points
    {U'\x03A3', U"\x03A3", U"\x03C3"},             // no final-sigma context rule
    {U'\x1F80', U"\x1F08\x0399", U"\x1F80"},
    {U'\x10428', U"\x10400", U"\x10428"},          // Deseret, outside the BMP
    {U'\x4E00', U"\x4E00", U"\x4E00"},
};

TEST(Unicode, CaseMappings) {
  for (const CaseRow& row : kCaseRows) {
    SCOPED_TRACE(static_cast<uint32_t>(row.c));
    EXPECT_EQ(to_upper_full(row.c), row.upper);
    EXPECT_EQ(to_lower_full(row.c), row.lower);
  }
}

}  // namespace
}  // namespace quarn
