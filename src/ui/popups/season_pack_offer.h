#pragma once

#include "platform/signal/seam.h"
#include "ui/popups/popup_season_spin_event_base.h"

namespace plumvale {

// The seasonal wheels' pack offer as the coin-shop routing asks it: offers the seasonal pack of
// the season wheel on top and tells whether it opened one. Tests may script the answer.
class SeasonPackOffer {
 public:
  static inline platform::Seam<bool()> answer{
      [] { return PopupSeasonSpinEventBase::CheckOpenEventPackage(); }};
  static bool CheckOpenEventPackage() { return answer(); }
};

}  // namespace plumvale
