#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quarn {

// `piece` with its first character replaced by its full upper-case mapping ("ß" gives
// "SS"), the rest unchanged.
std::string capitalize(std::string_view piece);

// The root component's name from the file stem: its pieces between underscores, each
// capitalized, joined; "Render" without a stem. A stem that would not give a usable
// Python name is also cut at the characters a name cannot hold, and the name is put
// after "Render" when it would still be empty, start with a digit or be a keyword.
std::string root_component_name(const std::optional<std::string>& stem);

}  // namespace quarn
