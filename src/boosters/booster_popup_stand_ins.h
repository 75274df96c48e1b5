#pragma once
// The screens a booster press routes to when none is left: the connection-lost notice, the
// first-purchase pack offers and the in-game booster store. Each opens through the popup stack by
// its type; where no screen of its own is registered, an informative notice of that type stands
// in, saying what would be offered.

#include "boosters/booster_type.h"
#include "ui/popup_common.h"

namespace plumvale {

class PopupInGameItemStore : public PopupCommonInfo {
 public:
  BoosterType boosterType = BoosterType::Hammer;
  bool isPreBooster = false;
  // The store for one booster kind.
  void SetPopup(BoosterType type, bool preBooster);
  // Coins for one booster of the kind in the store (0 for a kind it does not sell).
  static int Get1BoosterPrice(BoosterType type);
};

class BoosterPopupStandIns {
 public:
  // Registers a notice for each of the screens above that has no template of its own.
  static void RegisterMissing();
};

}  // namespace plumvale
