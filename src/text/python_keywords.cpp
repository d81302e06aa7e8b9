#include "text/python_keywords.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace quarn {

namespace {

struct Word {
  std::string_view text;
  uint16_t kinds;
};

constexpr uint16_t kHard = kHardKeyword | kNeighbourWord;
constexpr uint16_t kInExpression = kHard | kExpressionKeyword;
constexpr uint16_t kColoured = kHard | kHighlightedKeyword;
constexpr uint16_t kOperator = kInExpression | kKeywordLineOperator;

// Sorted, for a binary search. Besides the keywords: the soft keywords, the template's
// `end`, `_`, and the words of the old print and exec statements.
constexpr std::array<Word, 42> kWords = {{
    {"False", kInExpression | kHighlightedKeyword},
    {"None", kColoured},
    {"True", kInExpression | kHighlightedKeyword},
    {"_", kNeighbourWord},
    {"and", kOperator},
    {"as", kHard | kKeywordLineOperator | kMessageKeyword},
    {"assert", kColoured},
    {"async", kInExpression | kHighlightedKeyword},
    {"await", kInExpression | kHighlightedKeyword},
    {"break", kColoured},
    {"case", kNeighbourWord | kHighlightedKeyword},
    {"class", kColoured | kMessageKeyword},
    {"continue", kColoured},
    {"def", kColoured | kMessageKeyword},
    {"del", kHard},
    {"elif", kColoured | kMessageKeyword},
    {"else", kInExpression | kHighlightedKeyword | kMessageKeyword},
    {"end", kNeighbourWord | kHighlightedKeyword | kMessageKeyword},
    {"except", kColoured | kMessageKeyword},
    {"exec", kNeighbourWord},
    {"finally", kColoured | kMessageKeyword},
    {"for", kInExpression | kHighlightedKeyword | kMessageKeyword},
    {"from", kColoured | kMessageKeyword},
    {"global", kHard},
    {"if", kInExpression | kHighlightedKeyword | kMessageKeyword},
    {"import", kColoured | kMessageKeyword},
    {"in", kOperator | kMessageKeyword},
    {"is", kOperator},
    {"lambda", kInExpression | kHighlightedKeyword},
    {"match", kNeighbourWord | kHighlightedKeyword},
    {"nonlocal", kHard},
    {"not", kOperator},
    {"or", kOperator},
    {"pass", kColoured},
    {"print", kNeighbourWord},
    {"raise", kColoured},
    {"return", kColoured | kMessageKeyword},
    {"try", kColoured | kMessageKeyword},
    {"type", kNeighbourWord},
    {"while", kColoured | kMessageKeyword},
    {"with", kColoured | kMessageKeyword},
    {"yield", kInExpression | kHighlightedKeyword | kMessageKeyword},
}};

static_assert(std::is_sorted(kWords.begin(), kWords.end(),
                             [](const Word& a, const Word& b) { return a.text < b.text; }));

// Where the words that begin with each byte start in the table (sorted, so they stand
// together), and past the last byte where the table ends: a lookup compares the text
// with the few words of its first byte only.
constexpr std::array<uint8_t, 257> kFirstByteStarts = [] {
  std::array<uint8_t, 257> starts{};
  size_t word = 0;
  for (size_t byte = 0; byte < 256; ++byte) {
    while (word < kWords.size() && static_cast<unsigned char>(kWords[word].text.front()) < byte) {
      ++word;
    }
    starts[byte] = static_cast<uint8_t>(word);
  }
  starts[256] = static_cast<uint8_t>(kWords.size());
  return starts;
}();

}  // namespace

bool is_word_of_kind(std::string_view word, uint16_t kinds) {
  if (word.empty()) return false;
  const auto first = static_cast<unsigned char>(word.front());
  for (size_t i = kFirstByteStarts[first]; i < kFirstByteStarts[first + 1]; ++i) {
    if (kWords[i].text == word) return (kWords[i].kinds & kinds) == kinds;
  }
  return false;
}

}  // namespace quarn
