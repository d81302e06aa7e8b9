#pragma once

#include <optional>
#include <string_view>

#include "tree/attribute.h"

namespace quarn {

// The name an attribute sets, by which a second use repeats it; spreads and slot markers
// set none.
std::optional<std::string_view> duplicate_key(const Attribute& attribute);

}  // namespace quarn
