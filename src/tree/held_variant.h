#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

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

// One payload among `Payloads`, each held as HeldIn says, built from the payload and
// reached by its type wherever it is held. The tree's nodes and the tokens derive from
// it and name their kind after the alternative's index.
template <size_t Room, class... Payloads>
struct HeldVariant {
  template <class P>
    requires(std::is_same_v<std::decay_t<P>, Payloads> || ...)
  HeldVariant(P&& value)  // NOLINT: implicit
      : payload(std::in_place_type<HeldIn<std::decay_t<P>, Room>>, std::forward<P>(value)) {}

  template <class P>
  bool is() const { return std::holds_alternative<HeldIn<P, Room>>(payload); }
  template <class P>
  P& as() { return unbox(std::get<HeldIn<P, Room>>(payload)); }
  template <class P>
  const P& as() const { return unbox(std::get<HeldIn<P, Room>>(payload)); }

  std::variant<HeldIn<Payloads, Room>...> payload;
};

}  // namespace quarn
