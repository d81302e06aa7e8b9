#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quarn {

// The stem of a display file name: its last path component ('/' separated) up to the
// last dot, which names the root component.
std::optional<std::string> file_stem(std::string_view filename);

}  // namespace quarn
