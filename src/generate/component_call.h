#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "generate/output.h"
#include "generate/python_string.h"
#include "tree/node.h"

namespace quarn {

// A component call: its slot functions, then `yield from Name(...).render(stream=True)`.
void emit_component_call(const ComponentCallNode& call, Output& out, uint64_t indent);

// A slot placeholder or a slot block with fallback content.
void emit_slot_placeholder(const SlotNode& slot, Output& out, uint64_t indent);

// The local function that renders a call's content (`slot` absent) or a named slot.
std::string slot_function_name(std::string_view expression,
                               const std::optional<std::string>& slot);

}  // namespace quarn
