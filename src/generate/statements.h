#pragma once

#include <cstdint>

#include "generate/output.h"
#include "lower/definition.h"

namespace quarn {

// Writes nodes as Python statements at one indentation level.
void emit_statements(const NodeList& nodes, Output& out, uint64_t indent);
// A compound statement's body; `pass` when it would write nothing.
void emit_block(const NodeList& nodes, Output& out, uint64_t indent);
// Writes `indent` levels of indentation.
void write_indent(Output& out, uint64_t indent);

bool is_inline_markup(const TemplateNode& node);
bool is_blank_content(const TemplateNode& node);
bool needs_fstring(const TemplateNode& node);

}  // namespace quarn
