#pragma once
// An outline piece the board shows around a moving or rotating area. The board owns the scene
// object; the level record only keeps the way to hand it back to its pool, so the record stays
// plain data.

#include <functional>

namespace plumvale {

struct AreaOutlineEffect {
  // Returns the piece to its pool when it still exists; set by whoever spawned it.
  std::function<void()> release;

  // Outline pieces are not part of the level: two records with different pieces are the same level.
  friend bool operator==(const AreaOutlineEffect&, const AreaOutlineEffect&) { return true; }
};

}  // namespace plumvale
