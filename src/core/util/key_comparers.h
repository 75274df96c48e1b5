#pragma once

#include <cstddef>
#include <cstdint>

#include "core/di/singleton.h"

namespace plumvale {

// Equality comparers for integer keys; the hash is the value itself, so an enumeration-keyed
// table never pays for a general-purpose hash.
class IntKeyComparer : public Singleton<IntKeyComparer> {
 public:
  bool Equals(std::int32_t x, std::int32_t y) const { return x == y; }
  std::int32_t GetHashCode(std::int32_t obj) const { return obj; }
};

class ByteKeyComparer : public Singleton<ByteKeyComparer> {
 public:
  bool Equals(std::uint8_t x, std::uint8_t y) const { return x == y; }
  std::int32_t GetHashCode(std::uint8_t obj) const { return obj; }
};

// Adaptors so the comparers can drive the standard hash containers.
struct IntKeyHash {
  std::size_t operator()(std::int32_t key) const {
    return static_cast<std::size_t>(
        static_cast<std::uint32_t>(IntKeyComparer::Instance().GetHashCode(key)));
  }
};
struct IntKeyEqual {
  bool operator()(std::int32_t x, std::int32_t y) const {
    return IntKeyComparer::Instance().Equals(x, y);
  }
};
struct ByteKeyHash {
  std::size_t operator()(std::uint8_t key) const {
    return static_cast<std::size_t>(ByteKeyComparer::Instance().GetHashCode(key));
  }
};
struct ByteKeyEqual {
  bool operator()(std::uint8_t x, std::uint8_t y) const {
    return ByteKeyComparer::Instance().Equals(x, y);
  }
};

}  // namespace plumvale
