#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

namespace plumvale {

// Equality and hash of an enumeration by its underlying integer, for enumeration-keyed tables.
template <typename T>
requires std::is_enum_v<T>
class EnumComparer {
 public:
  using Underlying = std::underlying_type_t<T>;

  static const EnumComparer& Instance() {
    static const EnumComparer instance;
    return instance;
  }
  bool Equals(T x, T y) const { return static_cast<Underlying>(x) == static_cast<Underlying>(y); }
  Underlying GetHashCode(T obj) const { return static_cast<Underlying>(obj); }

  // Adaptors for the standard hash containers.
  std::size_t operator()(T obj) const { return static_cast<std::size_t>(GetHashCode(obj)); }
  bool operator()(T x, T y) const { return Equals(x, y); }
};

}  // namespace plumvale
