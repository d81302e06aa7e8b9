#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "parse/tokenize/tokenizer_state.h"

namespace quarn {

// Scans the line at the cursor alone: while it lives, the source ends at `stop` (or
// where it ends) and a long line is read whole instead of in pieces. Every way out puts
// back the whole source and the piece count, and the position too unless the reading is
// kept. The line ends found in the cut source may not be those of the whole one, so they
// are forgotten on the way in and on the way out.
class LineAloneScan {
 public:
  LineAloneScan(Tokenizer& t, uint64_t stop)
      : t_(t), source_(t.source), piece_tokens_(t.markup_piece_tokens),
        start_(t.saved_position()) {
    t.source = source_.substr(0, std::min<uint64_t>(stop, source_.size()));
    t.markup_piece_tokens = 0;
    t.line_searched_from = UINT64_MAX;
  }
  ~LineAloneScan() {
    t_.source = source_;
    t_.markup_piece_tokens = piece_tokens_;
    if (kept_) {
      t_.line_searched_from = UINT64_MAX;
    } else {
      t_.restore_position(start_);
    }
  }
  LineAloneScan(const LineAloneScan&) = delete;
  LineAloneScan& operator=(const LineAloneScan&) = delete;

  // The cursor stays where the scan left it.
  void keep_position() { kept_ = true; }

 private:
  Tokenizer& t_;
  const std::string_view source_;
  const uint64_t piece_tokens_;
  const TokenizerPosition start_;
  bool kept_ = false;
};

}  // namespace quarn
