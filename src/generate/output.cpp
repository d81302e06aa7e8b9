/*
 * The whole output lives in one string whose tail after the last `newline` is the current line.
 */
#include "generate/output.h"


namespace quarn {

void Output::newline() {
  text_.push_back('\n');
  current_start_ = text_.size();
}

void Output::truncate_current(size_t length) {
  const size_t stop = current_start_ + length;
  if (stop >= text_.size()) return;
  // The cached UTF-16 count must not cover cut bytes, so their units are subtracted and
  // `utf16_len` resumes from the new end.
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
