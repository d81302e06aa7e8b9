#pragma once

#include <cstdint>
#include <string_view>

#include "generate/output.h"
#include "tree/definition.h"

namespace quarn {

// The compound statements and the Python lines of a body, each written with its header
// line mapped to the source; their bodies go back through emit_block.
void emit_if(const IfNode& node, Output& out, uint64_t indent);
void emit_for(const ForNode& node, Output& out, uint64_t indent);
void emit_while(const WhileNode& loop, Output& out, uint64_t indent);
void emit_with(const WithNode& block, Output& out, uint64_t indent);
void emit_match(const MatchNode& node, Output& out, uint64_t indent);
void emit_try(const TryNode& node, Output& out, uint64_t indent);
void emit_python_statement(const CodeLine& line, Output& out, uint64_t indent);
void emit_python_block(const PythonBlockNode& block, Output& out, uint64_t indent);

// A header text without its trailing colons, trimmed.
std::string_view clean_header(std::string_view text);

}  // namespace quarn
