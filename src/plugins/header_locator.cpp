/*
 * Maps byte offsets in a block's header text to template positions. It walks forward from the last
 * offset it was asked for, adding a line at each line feed and a column for each decoded
 * character. An earlier offset restarts the walk at the header's start.
 */
#include "plugins/header_locator.h"

#include "text/utf8.h"

namespace quarn {

HeaderLocator::HeaderLocator(const PythonBlockNode& block)
    : text_(block.text), origin_(block.header_span.start), here_(block.header_span.start) {}

Result<Span> HeaderLocator::span_in_header(size_t start, size_t stop) {
  Result<Position> from = position_at(start);
  if (!from) return from.take_error();
  Result<Position> to = position_at(stop);
  if (!to) return to.take_error();
  return Span{from.value(), to.value()};
}

Result<Position> HeaderLocator::position_at(size_t offset) {
  if (offset > text_.size()) return CompileError::internal("header offset past the header");
  // The walk only moves forward, so an offset behind the last one starts it over from the origin.
  if (offset < offset_) {
    offset_ = 0;
    here_ = origin_;
  }
  size_t length = 0;
  while (offset_ < offset) {
    decode_utf8(text_, offset_, length);
    if (text_[offset_] == '\n') {
      ++here_.line;
      here_.column = 0;
    } else {
      ++here_.column;
    }
    offset_ += length;
    here_.offset += length;
  }
  if (offset_ != offset) return CompileError::internal("header offset inside a character");
  return here_;
}

}  // namespace quarn
