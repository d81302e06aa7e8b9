#pragma once

#include <vector>

#include "error/result.h"
#include "tree/node.h"

namespace quarn {

// Turns a component `def` block into a component definition: reads its header as a
// Python function signature, makes a prop of every keyword-only parameter and moves the
// block's body into the definition. A header that is no plain function signature, or a
// prop that could be passed by position, is a template error; the block is then left
// as it was.
Result<TemplateNode> build_component_definition(PythonBlockNode& block,
                                                std::vector<CodeLine> decorator_lines);

}  // namespace quarn
