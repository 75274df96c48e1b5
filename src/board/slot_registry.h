// The board's slot registry: key y + x * 9 to the slot of that cell. Read for nearly every cell
// of every frame, so it is a flat grid of the 81 keys of a 9 x 9 board with the map's interface
// (presence, count, at, iteration in key order). A key may hold a slot that is gone after a board
// move; Get answers nullptr for it, as for an absent key.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "platform/runtime/object.h"

namespace plumvale {

class Slot;

class SlotRegistry {
 public:
  static constexpr int KEYS = 81;
  using Entry = std::pair<int, const platform::Ref<Slot>&>;

  // The slot under key, nullptr when absent, gone or out of the grid.
  Slot* Get(int key) const;

  // Adds the key when absent, like a map. A key outside the 9 x 9 grid is refused with
  // std::out_of_range: no cell of a board can have it.
  platform::Ref<Slot>& operator[](int key) {
    if (!InGrid(key)) throw std::out_of_range("slot key outside the 9 x 9 grid");
    ++writes_;
    if (!present_[Index(key)]) {
      present_[Index(key)] = true;
      ++size_;
    }
    return cells_[Index(key)];
  }
  const platform::Ref<Slot>& at(int key) const {
    if (!InGrid(key) || !present_[Index(key)]) throw std::out_of_range("no slot under this key");
    return cells_[Index(key)];
  }
  std::size_t count(int key) const { return InGrid(key) && present_[Index(key)] ? 1 : 0; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Moves on with every write access (operator[] and clear): who set something up for each cell
  // looks again only when it moved.
  std::uint64_t Writes() const { return writes_; }
  void clear() {
    ++writes_;
    for (auto& c : cells_) c.Reset();
    present_.fill(false);
    size_ = 0;
  }

  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Entry;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Entry;

    Iterator(const SlotRegistry* owner, int key) : owner_(owner), key_(key) { Skip(); }
    Entry operator*() const { return {key_, owner_->cells_[Index(key_)]}; }
    Iterator& operator++() {
      ++key_;
      Skip();
      return *this;
    }
    Iterator operator++(int) {
      Iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const Iterator& o) const { return key_ == o.key_; }

   private:
    void Skip() {
      while (key_ < KEYS && !owner_->present_[Index(key_)]) ++key_;
    }
    const SlotRegistry* owner_;
    int key_;
  };
  Iterator begin() const { return Iterator(this, 0); }
  Iterator end() const { return Iterator(this, KEYS); }

 private:
  static constexpr bool InGrid(int key) { return key >= 0 && key < KEYS; }
  static constexpr std::size_t Index(int key) { return static_cast<std::size_t>(key); }

  std::array<platform::Ref<Slot>, KEYS> cells_{};
  std::array<bool, KEYS> present_{};
  std::size_t size_ = 0;
  std::uint64_t writes_ = 0;
};

}  // namespace plumvale
