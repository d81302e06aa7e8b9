#pragma once

#include <optional>
#include <string_view>

#include "plugins/walk.h"

namespace quarn {

// The rest of `text` after a leading `keyword`, when the keyword stands as a word of its
// own: the text ends there, or white space or "(" follows.
std::optional<std::string_view> starts_with_keyword(std::string_view text,
                                                    std::string_view keyword);

// A component's output is what its markup yields, so its own statements may neither
// return a value nor yield. Statements inside nested `def` and `class` blocks are theirs.
SkipChildren check_return_yield(TemplateNode& node);

}  // namespace quarn
