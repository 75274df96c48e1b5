#pragma once

namespace plumvale {

// The level-start message popup, as far as the level start reads it: whether its advert for
// extra moves was watched.
class PopupGameMessageStart {
 public:
  // Set when the popup's advert for 3 extra moves was watched; cleared when it opens.
  static inline bool GetMoveCountByAD = false;
};

}  // namespace plumvale
