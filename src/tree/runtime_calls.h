#pragma once

#include <string_view>

#include "tree/node.h"
#include "tree/runtime_functions.h"

namespace quarn {

// The runtime function whose call writes an attribute of an element, or empty for one
// written as it stands. The writer of attributes and the check of what a component's
// code relies on both take it from here.
std::string_view element_attribute_function(const Attribute& attribute);

// The runtime functions that the generated code of `body` calls, nested blocks and
// `def`s included; a component defined in place has code of its own.
RuntimeFunctionSet runtime_calls(const NodeList& body);

}  // namespace quarn
