#include "generate/output.h"

#include "text/utf8.h"

namespace quarn {

void Output::write_trimmed(std::string_view text) {
  size_t i = 0;
  // `skip` counts characters: a byte that is no continuation byte starts one.
  while (i < text.size() && skip > 0) {
    ++i;
    while (i < text.size() && is_continuation_byte(text[i])) ++i;
    --skip;
  }
  // Then line by line: up to `pending` leading spaces are dropped, the rest of the line
  // is kept in one piece, and each line feed lets the next line lose `dedent` spaces.
  while (i < text.size()) {
    while (pending > 0 && i < text.size() && text[i] == ' ') {
      ++i;
      --pending;
    }
    if (i == text.size()) return;
    const size_t feed = text.find('\n', i);
    const size_t stop = feed == std::string_view::npos ? text.size() : feed + 1;
    append(text.substr(i, stop - i));
    pending = feed == std::string_view::npos ? 0 : dedent;
    i = stop;
  }
}

void Output::newline() {
  text_.push_back('\n');
  current_start_ = text_.size();
}

void Output::truncate_current(size_t length) {
  const size_t stop = current_start_ + length;
  if (stop >= text_.size()) return;
  if (counted_bytes_ > stop) {
    counted_units_ -= utf16_length(std::string_view(text_).substr(stop, counted_bytes_ - stop));
    counted_bytes_ = stop;
  }
  text_.resize(stop);
}

std::pair<std::string, std::vector<Mapping>> Output::finish() && {
  return {std::move(text_), std::move(mappings)};
}

}  // namespace quarn
