#pragma once

#include <string>
#include <utility>
#include <vector>

#include "plugins/plugin.h"

namespace quarn {

// A mutable default would be shared by every render. For an optional prop whose default
// is a list, dict or set, the default becomes `None` and the body starts with a guard
// that builds a fresh value when the caller passed none.
class PropDefaultPlugin final {
 public:
  // A body without prop declarations of its own needs only its params looked at.
  explicit PropDefaultPlugin(bool body_declares_props)
      : body_declares_props_(body_declares_props) {}
  Status run(DefinitionBody& body);
  SkipChildren visit_node(TemplateNode& node);

 private:
  void record_mutable_default(TemplateNode& node);

  bool body_declares_props_;
  std::vector<std::pair<std::string, std::string>> guarded_;  // (prop name, declared default)
};

}  // namespace quarn
