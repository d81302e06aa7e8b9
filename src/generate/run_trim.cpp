#include "generate/run_trim.h"

#include "text/utf8.h"

namespace quarn {

void write_trimmed(RunTrim& trim, std::string_view text, Output& out) {
  size_t i = 0;
  // `skip` counts characters: a byte that is no continuation byte starts one.
  while (i < text.size() && trim.skip > 0) {
    ++i;
    while (i < text.size() && is_continuation_byte(text[i])) ++i;
    --trim.skip;
  }
  // Then line by line: up to `pending` leading spaces are dropped, the rest of the line
  // is kept in one piece, and each line feed lets the next line lose `dedent` spaces.
  while (i < text.size()) {
    while (trim.pending > 0 && i < text.size() && text[i] == ' ') {
      ++i;
      --trim.pending;
    }
    if (i == text.size()) return;
    const size_t feed = text.find('\n', i);
    const size_t stop = feed == std::string_view::npos ? text.size() : feed + 1;
    out.write_str(text.substr(i, stop - i));
    trim.pending = feed == std::string_view::npos ? 0 : trim.dedent;
    i = stop;
  }
}

}  // namespace quarn
