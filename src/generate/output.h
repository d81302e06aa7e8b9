#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generate/mapping.h"
#include "text/utf16.h"
#include "tree/runtime_functions.h"

namespace quarn {

// The text buffer every writer of the generator writes into: the finished lines and the
// line being written (one string; the current line is its tail after the last
// `newline`), the mappings, and the runtime functions the written code calls.
class Output {
 public:
  std::vector<Mapping> mappings;
  RuntimeFunctionSet used_functions;
  bool async_body = false;  // the function body being written is `async def`
  bool source_map = false;  // mappings are asked for; without them none is recorded

  void write_str(std::string_view text) { text_.append(text); }
  // Ends the current line with a line feed.
  void newline();
  // UTF-16 length of everything written so far. Counted on demand, from where the last
  // call stopped, so that a module written without mappings is never counted.
  uint64_t utf16_len() const {
    if (counted_bytes_ < text_.size()) {
      counted_units_ += utf16_length(std::string_view(text_).substr(counted_bytes_));
      counted_bytes_ = text_.size();
    }
    return counted_units_;
  }
  // Room for `bytes` of text in all, so that a long module grows its buffer once.
  void reserve(size_t bytes) { text_.reserve(bytes); }
  // Bytes written so far.
  size_t size() const { return text_.size(); }
  // Everything written so far.
  std::string_view text() const { return text_; }
  // The line being written (no line feed of `newline` in it).
  std::string_view current() const {
    return std::string_view(text_).substr(current_start_);
  }
  // Shortens the current line to `length` bytes; only ASCII may be cut off.
  void truncate_current(size_t length);
  // The module text and the mappings; consumes the buffer.
  std::pair<std::string, std::vector<Mapping>> finish() &&;

 private:
  std::string text_;
  size_t current_start_ = 0;
  // The UTF-16 length of the first `counted_bytes_` bytes of `text_`.
  mutable size_t counted_bytes_ = 0;
  mutable uint64_t counted_units_ = 0;
};

}  // namespace quarn
