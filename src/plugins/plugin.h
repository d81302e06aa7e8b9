#pragma once

#include "error/result.h"
#include "tree/definition.h"
#include "plugins/walk.h"

namespace quarn {

// One pass of the per-body chain. `run` walks the body with the plugin as visitor and
// does the plugin's final step.
class Plugin {
 public:
  virtual ~Plugin() = default;
  virtual Status run(DefinitionBody& body) = 0;
  virtual SkipChildren visit_node(TemplateNode& node) = 0;
  virtual Status leave_node(TemplateNode&) { return Ok{}; }
};

// Walks `params`, then `body`, with `visitor`.
template <class Visitor>
Status walk_definition_body(DefinitionBody& body, Visitor& visitor) {
  if (Status walked = walk_nodes(body.params, visitor); !walked) return walked;
  return walk_nodes(body.body, visitor);
}

}  // namespace quarn
