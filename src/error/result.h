#pragma once

#include <utility>
#include <variant>

#include "error/compile_error.h"

namespace quarn {

// The value of a successful step that has nothing to return.
struct Ok {};

// Success with a value, or the error that ends the call. Move-only when either side is.
template <class T, class E = CompileError>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(E error) : state_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T& value() { return std::get<0>(state_); }
  const T& value() const { return std::get<0>(state_); }
  E& error() { return std::get<1>(state_); }
  const E& error() const { return std::get<1>(state_); }

  T take_value() { return std::move(std::get<0>(state_)); }
  E take_error() { return std::move(std::get<1>(state_)); }

 private:
  std::variant<T, E> state_;
};

using Status = Result<Ok>;

}  // namespace quarn
