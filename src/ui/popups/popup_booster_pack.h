#pragma once

#include <array>
#include <string>

#include "core/analytics/app_event_vocabulary.h"
#include "core/net/server_tables.h"
#include "level/store_product_type.h"
#include "platform/runtime/object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/store/coin_credit.h"
#include "services/store/i_iap_manager.h"
#include "services/store/offer_tables.h"
#include "ui/popup.h"

namespace plumvale {

// A booster offer for real money: one pack per in-game booster, offered once before that
// booster's store, and the two-step seasonal packs offered over the seasonal wheels.
class PopupBoosterPack : public Popup {
 public:
  enum class BoosterPackType {
    CandyPack = 0,
    Hammer = 1,
    HBomb = 2,
    VBomb = 3,
    Coin9Pack = 4,
    ValentinePack_1 = 5,
    ValentinePack_2 = 6,
    PicnicPack_1 = 7,
    PicnicPack_2 = 8,
    HalloWeenPack_1 = 9,
    HalloWeenPack_2 = 10,
    BlackFridayPack_1 = 11,
    BlackFridayPack_2 = 12,
    ChristmasPack_1 = 13,
    ChristmasPack_2 = 14,
    MAX = 15,
  };

  using SeasonPackContents = OfferTables::SeasonPackContents;
  static const SeasonPackContents& SeasonPack(int step) { return OfferTables::SeasonPack(step); }

  BoosterPackType boosterPackType = BoosterPackType::CandyPack;
  float priceDollar = 0.0f;
  int rewardBoosterCount = 0;
  platform::Ref<platform::Image> ImageRewardBoosterType;
  platform::Ref<platform::Text> tmpTextRewardBoosterCount;
  platform::Ref<platform::Text> tmpTextRatedPrice;

  app_event::PurchaseReachedStep purchaseReachedStep = app_event::PurchaseReachedStep::PopupOpened;
  Kestrum::Managers::PurchaseRecord purchaseEvent;
  app_event::PurchaseTypeOfPopup purchasePopupType =
      app_event::PurchaseTypeOfPopup::BoosterPackBomb;
  app_event::CoinPurchasedProductType coinPurchaseProductType{};
  StoreProductType storeProductType = StoreProductType::BoosterPackBomb;
  ServerItemIndex rewardBoosterType = ServerItemIndex::None;

  static const char* PackTypeName(BoosterPackType type);
  static bool IsSeasonPack(BoosterPackType type);
  // 1 or 2 for a seasonal pack, else 0.
  static int SeasonStep(BoosterPackType type);

  // Bound to the buy button.
  void OnPressButtonBuy();
  void OnEventClose() override;
  // What the pack sells, as the store credits it.
  CoinOffer Offer() const;

 protected:
  void Start() override;

 private:
  void SetTypeValues();
  // The seasonal pack this popup sells; only for a seasonal pack type.
  const OfferTables::SeasonPackSale& SeasonSale() const;
  friend class ShopStore;  // answers the purchase it starts
  void OnPurchased(const Kestrum::Managers::PurchaseRecord& record);
  void OnPurchaseFailed(Kestrum::Managers::PurchaseFailureReason reason);
};

}  // namespace plumvale
