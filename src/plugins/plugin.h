#pragma once

#include "error/result.h"
#include "tree/definition.h"
#include "plugins/walk.h"

namespace quarn {

// Walks `params`, then `body`, with `visitor`. A pass of the per-body chain is a plain
// class whose `run` walks the body so and does its final step; the chain calls each by
// its own type.
template <class Visitor>
Status walk_definition_body(DefinitionBody& body, Visitor& visitor) {
  if (Status walked = walk_nodes(body.params, visitor); !walked) return walked;
  return walk_nodes(body.body, visitor);
}

}  // namespace quarn
