#pragma once

#include <cstddef>
#include <string_view>

#include "error/result.h"
#include "tree/node.h"

namespace quarn {

// Finds template positions for byte offsets into a block's header text. The header may
// run over several lines inside its brackets; columns restart after each line feed.
// Offsets asked in increasing order are found in one pass over the text.
class HeaderLocator {
 public:
  explicit HeaderLocator(const PythonBlockNode& block);

  // The span of the header bytes from `start` to `stop`. An offset past the text or
  // inside a character is a fault of the compiler, not of the template.
  Result<Span> span_in_header(size_t start, size_t stop);

 private:
  Result<Position> position_at(size_t offset);

  std::string_view text_;
  Position origin_;
  size_t offset_ = 0;  // bytes of the text passed so far
  Position here_;      // the position of `offset_`
};

}  // namespace quarn
