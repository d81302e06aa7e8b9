#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "generate/output.h"
#include "tree/position.h"

namespace quarn {

// `indent` levels of indentation as text.
std::string indentation(uint64_t indent);
// Writes `indent` levels of indentation.
void write_indent(Output& out, uint64_t indent);
// Writes `text` as a line of its own at `indent` levels.
void write_line(Output& out, uint64_t indent, std::string_view text);
// The same, with the text mapped to `span`.
void write_mapped_line(Output& out, uint64_t indent, std::string_view text, const Span& span);

}  // namespace quarn
