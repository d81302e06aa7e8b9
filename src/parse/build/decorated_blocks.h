#pragma once

#include "tree/node.h"

namespace quarn {

// Marks every decorator of the tree that a block takes: the first of its later siblings
// that is no blank text, comment or decorator is a `def` or `class` block. The passes
// after the tree builder read the mark; the tokenizer's look-ahead over the lines only
// chose whether an `@` line below the top level is a decorator or text.
void mark_decorated_blocks(NodeList& nodes);

}  // namespace quarn
