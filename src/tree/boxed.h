#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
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

// How a tagged record holds the payload `T`: in place when it fits in `Room` bytes,
// boxed otherwise. A record of many kinds is then as large as its small, common kinds,
// and only the rare large ones cost an allocation.
template <class T, size_t Room>
using HeldIn = std::conditional_t<(sizeof(T) <= Room), T, Boxed<T>>;

// The payload of a held alternative, wherever it is held.
template <class T>
T& unbox(T& value) {
  return value;
}
template <class T>
T& unbox(Boxed<T>& box) {
  return box.get();
}
template <class T>
const T& unbox(const Boxed<T>& box) {
  return box.get();
}

}  // namespace quarn
