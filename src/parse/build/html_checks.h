#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "error/result.h"
#include "parse/tokenize/token.h"
#include "tree/attribute.h"

namespace quarn {

// The HTML rules an element's opening tag must keep, checked in this order: no block
// content inside <p>, no clickable inside a clickable, a void element self-closed, no
// attribute set twice. `open_elements` are the enclosing elements, innermost last.
Status check_element_tag(const std::vector<std::string>& open_elements, const OpenTagToken& tag,
                         const std::vector<Attribute>& attributes);

// Fails at the first attribute whose name was already used on the same tag.
Status check_duplicate_attributes(const std::vector<Attribute>& attributes);

}  // namespace quarn
