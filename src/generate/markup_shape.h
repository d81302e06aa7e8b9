#pragma once

#include "tree/definition.h"

namespace quarn {

// What a markup run needs to know of a node, from one walk over its subtree: whether it
// is inline markup (text, an interpolation, or an element whose whole subtree is made
// of these) and, when it is, whether a run that holds it needs an f-string (an
// interpolation or a dynamic attribute somewhere in it).
struct InlineMarkup {
  bool is_inline_markup = false;
  bool needs_fstring = false;
};
InlineMarkup inline_markup(const TemplateNode& node);

bool is_blank_content(const TemplateNode& node);
// One of the element's own attributes is written as an f-string field.
bool has_dynamic_attribute(const ElementNode& element);

}  // namespace quarn
