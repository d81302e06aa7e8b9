/*
 * Builds the syntax error for a slot name that cannot be a keyword parameter, with a hint on how
 * to rename it.
 */
#include "plugins/slot_name.h"

#include "plugins/plugin_errors.h"

namespace quarn {

CompileError invalid_slot_name_error(const std::string& name, const Span& span) {
  return syntax_error("`" + name + "` is not a valid slot name.", span,
                      "Name the slot with a Python identifier that is not a keyword.");
}

}  // namespace quarn
