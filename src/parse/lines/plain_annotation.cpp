#include "parse/lines/plain_annotation.h"

#include <cstdint>

#include "parse/lines/python_syntax_errors.h"

namespace quarn {
namespace {

bool is_word_start(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool is_word_byte(char c) { return is_word_start(c) || (c >= '0' && c <= '9'); }

// A word that the grammar can only read as a name; `__future__` is a word of its own
// in an import.
bool is_plain_name(std::string_view word) {
  return !word.empty() && !is_grammar_word(word) && word != "__future__";
}

// A left-to-right reading with a cursor; every step moves forward or fails, and brackets
// are counted rather than recursed into, so a line of any nesting costs one pass.
class AnnotationReader {
 public:
  explicit AnnotationReader(std::string_view line) : line_(line) {}

  bool at_end() const { return at_ == line_.size(); }
  char next() const { return at_ < line_.size() ? line_[at_] : '\0'; }
  void skip_spaces() {
    while (at_ < line_.size() && line_[at_] == ' ') ++at_;
  }
  bool take(char c) {
    if (next() != c) return false;
    ++at_;
    return true;
  }

  bool take_name() { return is_plain_name(take_word()); }

  // `None`, or a dotted name and, right after it, an opening bracket (counted). A word
  // is taken whole, so `Nonex` is a name.
  bool take_operand(uint64_t& depth) {
    const size_t start = at_;
    if (take_word() == "None") return true;
    at_ = start;
    if (!take_name()) return false;
    while (take('.')) {
      if (!take_name()) return false;
    }
    if (take('[')) ++depth;
    return true;
  }

  std::string_view take_word() {
    const size_t start = at_;
    if (!is_word_start(next())) return {};
    while (at_ < line_.size() && is_word_byte(line_[at_])) ++at_;
    return line_.substr(start, at_ - start);
  }

 private:
  std::string_view line_;
  size_t at_ = 0;
};

}  // namespace

bool is_plain_annotated_name(std::string_view line) {
  AnnotationReader reader(line);
  const std::string_view name = reader.take_word();
  reader.skip_spaces();
  if (!reader.take(':') || !is_plain_name(name)) return false;
  uint64_t depth = 0;
  while (true) {
    // An operand is due: after the ':', a '|', a ',' or an opening bracket.
    reader.skip_spaces();
    const uint64_t depth_before = depth;
    if (!reader.take_operand(depth)) return false;
    if (depth > depth_before) continue;
    // After an operand, or after the ']' that closes one.
    while (true) {
      reader.skip_spaces();
      if (reader.at_end()) return depth == 0;
      if (reader.take(']')) {
        if (depth == 0) return false;
        --depth;
        continue;
      }
      if (reader.take('|') || (depth > 0 && reader.take(','))) break;
      return false;
    }
  }
}

}  // namespace quarn
