#pragma once

#include <array>
#include <functional>

#include "core/analytics/app_event_vocabulary.h"
#include "core/net/server_tables.h"
#include "platform/runtime/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/store/i_iap_manager.h"
#include "services/store/offer_tables.h"
#include "ui/popup.h"

namespace plumvale {

// The one-time starter offer for players who never paid: 20 coins, a hammer and a candy pack.
// Its opener may set ActionCloseEvent, which runs once after the popup has closed.
class PopupStarterPack : public Popup {
 public:
  platform::Ref<platform::Text> tmpTextRatedPrice;
  std::array<platform::Ref<platform::Text>, 3> tmpTextRewardCount;
  platform::Ref<platform::Image> ImageBackBlocking;
  std::function<void()> ActionCloseEvent;

  app_event::PurchaseReachedStep purchaseReachedStep = app_event::PurchaseReachedStep::PopupOpened;
  Kestrum::Managers::PurchaseRecord purchaseEvent;
  static constexpr std::array<ServerItemIndex, 3> rewardType = OfferTables::STARTER_PACK_ITEMS;
  static constexpr std::array<int, 3> rewardCount = OfferTables::STARTER_PACK_COUNTS;

  // Bound to the buy button.
  void OnPressButtonBuy();
  void OnEventClose() override;

 protected:
  void Start() override;

 private:
  friend class ShopStore;  // answers the purchase it starts
  void OnPurchased(const Kestrum::Managers::PurchaseRecord& record);
  void OnPurchaseFailed(Kestrum::Managers::PurchaseFailureReason reason);
  float PriceDollar() const;
};

}  // namespace plumvale
