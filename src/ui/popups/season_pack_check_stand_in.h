#pragma once

#include <functional>

#include "ui/popups/popup_season_spin_event_base.h"

namespace plumvale {

// The seasonal wheels' pack offer as the coin-shop routing asks it: offers the seasonal pack of
// the season wheel on top and tells whether it opened one. Tests may script an answer through
// `answer`.
class SeasonPackCheckStandIn {
 public:
  static inline std::function<bool()> answer;
  static bool CheckOpenEventPackage() {
    return answer ? answer() : PopupSeasonSpinEventBase::CheckOpenEventPackage();
  }
};

}  // namespace plumvale
