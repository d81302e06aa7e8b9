#pragma once

#include <optional>
#include <string_view>

#include "error/diagnostic.h"
#include "error/result.h"
#include "parse/tokenize/token.h"
#include "parse/tokenize/tokenizer_state.h"
#include "tree/position.h"

namespace quarn {

// How an opening tag ended: where its '>' (or the '/' of "/>") stands.
struct OpenTagEnd {
  Position tag_end;
  bool self_closing = false;
};

// Reads the attributes of an HTML or component opening tag up to and including its
// '>' or "/>", appending them to `attributes`. `tag_start` is the tag's '<' and
// `tag_text` the tag as written up to its attributes, for the help of a statement error.
Result<OpenTagEnd> scan_open_tag_attributes(Tokenizer& t, Position tag_start,
                                            std::string_view tag_text,
                                            TokenAttributeList& attributes);
// A line inside an opening tag that opens a Python block is an error; any other line is
// left to the tag, the cursor unmoved.
std::optional<Diagnostic> check_statement_in_open_tag(Tokenizer& t, std::string_view tag_text);

}  // namespace quarn
