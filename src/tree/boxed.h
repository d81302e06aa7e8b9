#pragma once

#include <memory>
#include <utility>

namespace quarn {

// Owns one value out of line, so that a record holding it stays the size of a pointer
// whatever the value's size. Moves pass the pointer on; a moved-from box is left empty
// and may only be destroyed or assigned to.
template <class T>
class Boxed {
 public:
  explicit Boxed(T&& value) : value_(std::make_unique<T>(std::move(value))) {}

  T& get() { return *value_; }
  const T& get() const { return *value_; }

 private:
  std::unique_ptr<T> value_;
};

}  // namespace quarn
