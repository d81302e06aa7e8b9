#include "generate/reused_slots.h"

#include <algorithm>
#include <utility>

#include "tree/child_lists.h"

namespace quarn {

namespace {

struct SlotUse {
  std::string variable;
  bool reused = false;
};

void count_uses(const NodeList& nodes, bool repeats, std::vector<SlotUse>& uses) {
  for (const TemplateNode& node : nodes) {
    if (node.is<SlotNode>() && !node.as<SlotNode>().consumed) {
      const SlotNode& slot = node.as<SlotNode>();
      const std::string variable = slot.name.value_or("content");
      const auto seen = std::find_if(uses.begin(), uses.end(), [&](const SlotUse& use) {
        return use.variable == variable;
      });
      if (seen == uses.end()) {
        uses.push_back({variable, repeats});
      } else {
        seen->reused = true;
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
  // A body names few slots, so a short list serves better than a map.
  std::vector<SlotUse> uses;
  count_uses(body, false, uses);
  std::vector<std::string> reused;
  for (SlotUse& use : uses) {
    if (use.reused) reused.push_back(std::move(use.variable));
  }
  return reused;
}

}  // namespace quarn
