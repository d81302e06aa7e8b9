#pragma once

#include "plugins/plugin.h"

namespace quarn {

// A body is async exactly when it awaits or iterates asynchronously; the `async` of a
// component's own `def` line does not count. The plugin chain's first walk carries it.
class AsyncPlugin final {
 public:
  SkipChildren visit_node(TemplateNode& node);
  // Records what the walk found on the body.
  void finish(DefinitionBody& body) const { body.is_async = found_; }

 private:
  bool found_ = false;
};

}  // namespace quarn
