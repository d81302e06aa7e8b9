#pragma once

namespace quarn {

// The Unicode Uppercase property.
bool is_uppercase(char32_t c);

}  // namespace quarn
