#pragma once

#include "error/result.h"
#include "plugins/walk.h"
#include "tree/definition.h"

namespace quarn {

// Walks `params`, then `body`, with `visitor`: what the `run` of a pass of the per-body
// chain does before its final step. Each pass is a plain class that the chain calls by
// its own type.
template <class Visitor>
Status walk_definition_body(DefinitionBody& body, Visitor& visitor) {
  if (Status walked = walk_nodes(body.params, visitor); !walked) return walked;
  return walk_nodes(body.body, visitor);
}

}  // namespace quarn
