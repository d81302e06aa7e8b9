#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "error/result.h"
#include "parse/tokenize/token.h"
#include "parse/tokenize/tokenizer_state.h"

namespace quarn {

// Turns template source into tokens ending with one Eof, or the first error: a
// diagnostic for a template fault, an internal fault when the grammar cannot be loaded.
// The tokens are made a line at a time as they are read, so that only the tokens
// between the reader and its look-ahead are held. Tokens are counted from the first
// of the source; reading past the last gives the Eof.
class TokenStream {
 public:
  static TokenStream open(std::string_view source);

  // Reading a token not made yet makes more, which moves the tokens held: a reference
  // into the stream lasts only until the next call of `at`.
  Token& at(uint64_t index) {
    if (index - window_start_ < window_.size()) return window_[index - window_start_];
    return read_on(index);
  }
  // The reader will not come back to the tokens before `index`.
  void release_before(uint64_t index);
  // Tokenizes the rest of the source and returns the tokenizer's error, if any: it wins
  // over whatever the reader found, as when the whole list is made first.
  Status finish();
  // Some token made so far is a Separator; after `finish`, some token is.
  bool saw_separator() const { return saw_separator_; }
  std::string_view source() const { return tokenizer_.source; }
  // The names that the Python lines bind, as their readings found them; taken once the
  // source is tokenized.
  StatementNames take_statement_names() { return std::move(tokenizer_.statement_names); }

 private:
  explicit TokenStream(Tokenizer tokenizer) : tokenizer_(std::move(tokenizer)) {
    window_.reserve(kWindowRoom);
  }

  // Room for the tokens of a line or two; a window that needs more grows.
  static constexpr size_t kWindowRoom = 16;
  Token& read_on(uint64_t index);
  void produce();

  Tokenizer tokenizer_;
  TokenList window_;
  uint64_t window_start_ = 0;  // the index of window_[0]
  uint64_t released_ = 0;      // tokens before this index may be dropped
  bool done_ = false;
  bool saw_separator_ = false;
  std::optional<CompileError> error_;
};

}  // namespace quarn
