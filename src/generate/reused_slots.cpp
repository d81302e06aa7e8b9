#include "generate/reused_slots.h"

#include <string_view>
#include <unordered_map>
#include <utility>

#include "tree/child_lists.h"

namespace quarn {

namespace {

struct SlotUse {
  std::string_view variable;
  bool reused = false;
};

// The uses in the order of their first placeholder, and where each name stands among
// them: a body may name any number of slots.
struct SlotUses {
  std::vector<SlotUse> in_order;
  std::unordered_map<std::string_view, size_t> index;
};

void count_uses(const NodeList& nodes, bool repeats, SlotUses& uses) {
  for (const TemplateNode& node : nodes) {
    if (node.is<SlotNode>() && !node.as<SlotNode>().consumed) {
      const SlotNode& slot = node.as<SlotNode>();
      const std::string_view variable = slot.name ? std::string_view(*slot.name) : "content";
      const auto [seen, first] = uses.index.try_emplace(variable, uses.in_order.size());
      if (first) {
        uses.in_order.push_back({variable, repeats});
      } else {
        uses.in_order[seen->second].reused = true;
      }
    }
    for_each_child_list(node, [&](const NodeList& list, bool list_repeats) {
      count_uses(list, repeats || list_repeats, uses);
      return true;
    });
  }
}

}  // namespace

std::vector<std::string> reused_slots(const NodeList& body) {
  SlotUses uses;
  count_uses(body, false, uses);
  std::vector<std::string> reused;
  for (const SlotUse& use : uses.in_order) {
    if (use.reused) reused.emplace_back(use.variable);
  }
  return reused;
}

}  // namespace quarn
