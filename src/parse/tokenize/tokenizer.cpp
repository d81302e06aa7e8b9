#include "parse/tokenize/tokenizer.h"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "parse/tokenize/line_loop.h"

namespace quarn {

TokenStream TokenStream::open(std::string_view source) {
  return TokenStream(open_tokenizer(source));
}

Token& TokenStream::read_on(uint64_t index) {
  while (index >= window_start_ + window_.size() && !done_) produce();
  if (index >= window_start_ + window_.size()) return window_.back();
  return window_[index - window_start_];
}

void TokenStream::release_before(uint64_t index) {
  if (index > released_) released_ = index;
}

Status TokenStream::finish() {
  while (!done_) {
    released_ = window_start_ + window_.size();
    produce();
  }
  if (error_) return std::move(*error_);
  return Ok{};
}

// Tokens the builder has passed are dropped once they make up half the window, so
// the window stays as small as the look-ahead and a token moves a bounded number of times.
void TokenStream::produce() {
  const uint64_t released = released_ - window_start_;
  if (released > 0 && released * 2 >= window_.size()) {
    window_.erase(window_.begin(), window_.begin() + static_cast<std::ptrdiff_t>(released));
    window_start_ = released_;
  }
  const size_t first_token = window_.size();
  Result<bool> more = tokenize_line(tokenizer_, window_);
  if (!more) {
    // The builder reads on to an Eof; the tokenizer's error is what the call reports.
    error_ = more.take_error();
    done_ = true;
    push_token(window_, EofToken{tokenizer_.position()});
    return;
  }
  done_ = !more.value();
  for (size_t i = first_token; i < window_.size(); ++i) {
    if (window_[i].kind() == TokenKind::Separator) saw_separator_ = true;
  }
}

}  // namespace quarn
