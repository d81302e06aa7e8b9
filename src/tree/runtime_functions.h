#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quarn {

// The runtime functions generated code may call, in the order they are imported.
inline constexpr std::array<std::string_view, 8> RUNTIME_FUNCTIONS = {
    "escape",      "safe",        "render_class", "render_style",
    "render_attr", "render_data", "render_aria",  "spread_attrs"};

// Which of the runtime functions a module calls: one bit each, as only these are ever
// imported.
class RuntimeFunctionSet {
 public:
  void insert(std::string_view name) {
    for (size_t i = 0; i < RUNTIME_FUNCTIONS.size(); ++i) {
      if (RUNTIME_FUNCTIONS[i] == name) bits_ |= static_cast<uint8_t>(1U << i);
    }
  }
  bool contains(std::string_view name) const {
    for (size_t i = 0; i < RUNTIME_FUNCTIONS.size(); ++i) {
      if (RUNTIME_FUNCTIONS[i] == name) return (bits_ >> i) & 1U;
    }
    return false;
  }

 private:
  uint8_t bits_ = 0;
  static_assert(RUNTIME_FUNCTIONS.size() <= 8);
};

}  // namespace quarn
