#pragma once

#include <functional>

namespace plumvale {

// One episode of the lobby's list: 20 levels, shown open (its balls) or closed (its header).
class UIEpisodeCellData {
 public:
  enum class EpisodeItemTweenState { Opening = 0, Closing = 1, Open = 2, Close = 3 };

  int episodeNo = 1;  // from 1
  EpisodeItemTweenState tweenState = EpisodeItemTweenState::Close;
  // Raised while the row's height moves and when it has settled.
  std::function<void()> OnSizeChanged;
};

}  // namespace plumvale
