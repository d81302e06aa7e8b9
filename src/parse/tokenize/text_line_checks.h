#pragma once

#include <optional>
#include <string_view>

#include "error/result.h"
#include "parse/tokenize/line_tokens.h"
#include "parse/tokenize/tokenizer_state.h"

namespace quarn {

// The checks of a line about to be read as text that would hide a block.

// The keyword of a line that would be text and is a block line but for its mistyped
// keyword, over a deeper line. Prose that ends with ':' has no deeper line below it.
std::optional<std::string_view> mistyped_keyword_over_body(const Tokenizer& t,
                                                           std::string_view rest,
                                                           const LineStart& line);

Status check_mistyped_keyword(const Tokenizer& t, std::string_view rest, const LineStart& line);

// A line read as text that is a block line without its ':', like `if admin` over an
// indented line, is reported: as text it would show what the block guards. Prose that
// begins with such a word is no Python with the ':', or has no deeper line below.
Status check_missing_colon(Tokenizer& t, std::string_view rest, const LineStart& line);

}  // namespace quarn
