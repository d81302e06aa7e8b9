#include "parse/build/decorated_blocks.h"

#include <cstddef>

#include "text/trim.h"
#include "tree/child_lists.h"

namespace quarn {

namespace {

// What may stand between a decorator and its block.
bool may_stand_in_a_run(const TemplateNode& node) {
  return (node.is<TextNode>() && trim_start(node.as<TextNode>().text).empty()) ||
         node.is<CommentLine>() || node.is<DecoratorNode>();
}

}  // namespace

void mark_decorated_blocks(NodeList& nodes) {
  // Every decorator of one run has the same answer, so one backward pass finds them all;
  // a long run costs its length, not its square.
  bool block_follows = false;
  for (size_t i = nodes.size(); i-- > 0;) {
    TemplateNode& node = nodes[i];
    if (node.is<PythonBlockNode>()) {
      block_follows = true;
    } else if (!may_stand_in_a_run(node)) {
      block_follows = false;
    } else if (node.is<DecoratorNode>()) {
      node.as<DecoratorNode>().decorates = block_follows;
    }
    for_each_child_list(node, [](NodeList& list, bool) {
      mark_decorated_blocks(list);
      return true;
    });
  }
}

}  // namespace quarn
