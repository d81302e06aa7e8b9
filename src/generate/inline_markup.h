#pragma once

#include "generate/output.h"
#include "tree/node.h"

namespace quarn {

// One node of a markup run, rendered into the text of the run's string literal.
void write_inline_markup(const TemplateNode& node, Output& out, bool in_fstring);

// One attribute of an opening tag.
void write_markup_attribute(const Attribute& attribute, Output& out, bool in_fstring);

}  // namespace quarn
