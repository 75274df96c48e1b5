#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "core/util/key_comparers.h"

namespace plumvale {

// Table keyed by an enumeration member's integer value. The game's static name tables (spawn
// kinds, sound indices, preference keys) are built on it and answered with ContainsKey first.
template <typename T>
class DictEnumKeyGenericVal : public std::unordered_map<std::int32_t, T, IntKeyHash, IntKeyEqual> {
  using Base = std::unordered_map<std::int32_t, T, IntKeyHash, IntKeyEqual>;

 public:
  DictEnumKeyGenericVal() = default;

  // Adds a new key; adding a key twice is a programming error in a static table.
  void Add(std::int32_t keyValue, T value) {
    if (!this->emplace(keyValue, std::move(value)).second) {
      throw std::invalid_argument("DictEnumKeyGenericVal: duplicate key " +
                                  std::to_string(keyValue));
    }
  }
  template <typename E>
  requires std::is_enum_v<E>
  void Add(E key, T value) { Add(static_cast<std::int32_t>(key), std::move(value)); }

  bool ContainsKey(std::int32_t keyValue) const { return this->find(keyValue) != this->end(); }
  template <typename E>
  requires std::is_enum_v<E>
  bool ContainsKey(E key) const { return ContainsKey(static_cast<std::int32_t>(key)); }

  // The value under the key; throws std::out_of_range for an absent key.
  const T& Get(std::int32_t keyValue) const { return this->at(keyValue); }
  T& Get(std::int32_t keyValue) { return this->at(keyValue); }
  template <typename E>
  requires std::is_enum_v<E>
  const T& Get(E key) const { return Get(static_cast<std::int32_t>(key)); }
};

}  // namespace plumvale
