#pragma once

#include <set>
#include <string>
#include <vector>

#include "plugins/plugin.h"

namespace quarn {

// Markup may pass the caller's extra keyword arguments on with `{**attrs}` without
// declaring them: a body that spreads one well-known undeclared name gains a catch-all
// prop of that name. A function has one catch-all, so two such names are refused.
class SpreadPropPlugin final {
 public:
  Status run(DefinitionBody& body);
  SkipChildren visit_node(TemplateNode& node);

 private:
  void record_spread_usage(const TemplateNode& node);
  void collect_spread_names(const std::vector<Attribute>& attributes);

  std::vector<std::string> used_spreads_;  // in order of first use, each once
  std::set<std::string, std::less<>> declared_props_;
  bool has_catch_all_ = false;
};

}  // namespace quarn
