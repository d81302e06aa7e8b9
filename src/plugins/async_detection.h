#pragma once

#include "plugins/plugin.h"

namespace quarn {

// A body is async exactly when it awaits or iterates asynchronously; the `async` of a
// component's own `def` line does not count.
class AsyncPlugin final : public Plugin {
 public:
  Status run(DefinitionBody& body) override;
  SkipChildren visit_node(TemplateNode& node) override;
  // Records what the walk found on the body.
  void finish(DefinitionBody& body) const { body.is_async = found_; }

 private:
  bool found_ = false;
};

}  // namespace quarn
