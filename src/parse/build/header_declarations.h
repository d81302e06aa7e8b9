#pragma once

#include <string_view>

#include "error/result.h"
#include "tree/node.h"

namespace quarn {

// Reads a declaration line of the file's header: `name: Type = default` or `**name`
// becomes a prop, any other line a plain Python statement. `*args` is refused, since
// components take keyword arguments only.
Result<TemplateNode> parse_declaration(std::string_view text, const Span& span);

}  // namespace quarn
