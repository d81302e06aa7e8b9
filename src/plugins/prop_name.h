#pragma once

#include <string_view>

namespace quarn {

// A prop's name without the leading stars of a catch-all: the name callers pass.
inline std::string_view bare_prop_name(std::string_view name) {
  const size_t start = name.find_first_not_of('*');
  return start == std::string_view::npos ? std::string_view{} : name.substr(start);
}

}  // namespace quarn
