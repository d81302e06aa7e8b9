#pragma once

#include <functional>
#include <map>
#include <string>

#include "plugins/plugin.h"

namespace quarn {

// A component receives its slots as keyword arguments: `content` for the default slot
// and one per named slot. Collects every slot the body renders, checks the names
// against the props and appends one prop per slot.
class SlotPropsPlugin final {
 public:
  // Without a slot block or `{...}` in the body there is no reference to collect, and
  // only the props are checked.
  explicit SlotPropsPlugin(bool body_refers_to_slots)
      : body_refers_to_slots_(body_refers_to_slots) {}
  Status run(DefinitionBody& body);
  SkipChildren visit_node(TemplateNode& node);
  // The slots `run` found the body refers to, by name (empty for the default slot).
  const std::map<std::string, Span, std::less<>>& slot_refs() const { return slot_refs_; }

 private:
  void collect_slot_refs(const TemplateNode& node);

  bool body_refers_to_slots_;
  // Slot name (empty for the default slot) to the span of its last reference.
  std::map<std::string, Span, std::less<>> slot_refs_;
};

}  // namespace quarn
