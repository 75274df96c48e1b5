#pragma once

namespace plumvale {

// The level-start message popup. Its layout and buttons come with the level-flow popups; the
// level start reads whether its advert for extra moves was watched.
class PopupGameMessageStart {
 public:
  // Set when the popup's advert for 3 extra moves was watched; cleared when it opens.
  static inline bool GetMoveCountByAD = false;
};

}  // namespace plumvale
