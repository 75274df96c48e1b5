#pragma once

#include <functional>
#include <memory>

#include "platform/clock/clock.h"
#include "platform/render/sprite.h"

namespace plumvale {

class SceneLobby;

// The lobby's links to screens and services that it reaches but does not own. An empty link
// does what is noted beside it.
struct LobbyLinks {
  // The clock of the seasonal calendar; null: the app's clock.
  static inline const platform::Clock* clock = nullptr;
  // Whether the store offers the starter pack (IAPManager::AvailableToPurchaseProduct(5)).
  // Empty: not offered.
  static inline std::function<bool()> starterPackAvailable;
  // Cross-promotion: started with the lobby (CrossPromotionManager::Initialize), its small icon
  // once a promotion is available (null while none is), and the icon button's press (the
  // analytics event and OpenCrossPromoUrlAfterShortDelay). Empty: no promotion.
  static inline std::function<void(SceneLobby& lobby)> initializeCrossPromotion;
  static inline std::function<std::shared_ptr<platform::Sprite>()> crossPromotionIcon;
  static inline std::function<void()> openCrossPromotion;
};

}  // namespace plumvale
