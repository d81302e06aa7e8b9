#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "parse/lines/line_classifiers.h"
#include "treesitter/tree_sitter_handles.h"
#include "parse/tokenize/header_tracker.h"
#include "tree/bound_names.h"
#include "tree/position.h"

namespace quarn {

// Where the line tokenizer is: ordinary lines, the body of a `raw:` block, or the body
// of a <style> or <script> element.
struct RawNormal {};
struct RawBlock {
  uint64_t width = 0;  // indentation width of the `raw:` line
};
struct RawElement {
  std::string name;  // the element name exactly as written in its opening tag
};
using RawState = std::variant<RawNormal, RawBlock, RawElement>;

// Where the cursor stands and what holds for that place only: a reading that is tried
// and given up saves it and puts it back whole.
struct TokenizerPosition {
  RawState raw_state;
  uint64_t offset = 0;
  uint32_t line = 0;
  uint32_t column = 0;
  // Where the search for the current line's end started and where that line ends.
  mutable uint64_t line_searched_from = UINT64_MAX;
  mutable uint64_t line_stop = 0;
};

// The offsets before which a quote of each kind is known to stay open on its line.
struct UnclosedQuotes {
  uint64_t double_quote = 0;
  uint64_t single_quote = 0;

  uint64_t& of(char quote) { return quote == '\'' ? single_quote : double_quote; }
};

// The scanner state of one tokenize call: the position, the source, the one parser
// every Python-line test reuses.
struct Tokenizer : TokenizerPosition {
  std::string_view source;
  ParserHandle parser;
  HeaderTracker header;
  // Whether the `@` lines before this offset decorate a block, found by one look ahead.
  uint64_t decorator_run_stop = 0;
  bool decorator_run_decorates = false;
  // A markup scan stops after this many tokens and the next line-loop call goes on
  // with it, so one long line is handed over in pieces; 0 reads each line whole.
  uint64_t markup_piece_tokens = 0;
  // Set while a markup scan waits to go on; the quotes it knew to stay open to there.
  bool markup_paused = false;
  UnclosedQuotes markup_unclosed_until;
  // The names that the Python lines read so far bind, and what the reading of the line
  // at hand found.
  StatementNames statement_names;
  LineBindings line_bindings;

  Position position() const { return Position{offset, line, column}; }
  TokenizerPosition saved_position() const { return *this; }
  void restore_position(const TokenizerPosition& saved) { TokenizerPosition::operator=(saved); }
};

}  // namespace quarn
