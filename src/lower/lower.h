#pragma once

#include <string_view>

#include "lower/module_ir.h"

namespace quarn {

// Sorts the top-level nodes into the file's own header and body, keeps the decorators a
// block takes in front of it (the others are the file's own) and decides whether the
// file is a module of components.
ModuleIR lower_module(NodeList nodes, std::string_view source, bool has_separator);

// A text node of white space alone.
bool is_blank_text(const TemplateNode& node);

// Whether a node writes output; decides module mode.
bool produces_output(const TemplateNode& node);

}  // namespace quarn
