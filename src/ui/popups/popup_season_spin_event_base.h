#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/analytics/app_event_vocabulary.h"
#include "core/net/server_tables.h"
#include "platform/clock/date_time.h"
#include "platform/routine/routine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/popup.h"
#include "ui/popups/spin_wheel.h"

namespace plumvale {

// A seasonal discount wheel: each spin draws a discount on a pack of coins and boosters that the
// player may then buy for coins. The first spin of an opening is free; further spins cost 1, 2,
// 3, 4 and then 5 coins.
class PopupSeasonSpinEventBase : public Popup {
 public:
  static constexpr int MaxItem = 8;
  static constexpr app_event::CoinCategory coinCategory = app_event::CoinCategory::SeasonSpinEvent;

  struct SpinItemData {
    int discount = 0;
    int prob = 0;
  };
  struct SpinDiscountItemData {
    int rewardCoin = 0;
    std::array<RewardItemData, 7> rewardItemDatas;
    int saleCoin = 0;
  };

  std::string eventName = "SeasonSpinEvent";
  float duration = 5.0f;
  int numOfRotation = 10;
  platform::Ref<platform::GameObject> rouletteBody;
  platform::Ref<platform::GameObject> selectBar;
  std::array<platform::Ref<platform::GameObject>, 2> ObjsSpinButton;
  platform::Ref<platform::GameObject> objCloseButton;
  std::array<platform::Ref<platform::Text>, MaxItem> tmpTextDiscounts;
  platform::Ref<platform::Text> tmpTextRewardCoin;
  std::array<platform::Ref<platform::GameObject>, 7> ObjRewardItems;
  std::array<platform::Ref<platform::Image>, 7> ImageRewardItems;
  std::array<platform::Ref<platform::Text>, 7> tmpTextRewardItemValues;
  platform::Ref<platform::Text> tmpTextSalePrice;
  platform::Ref<platform::Text> tmpTextDiscountedPrice;
  platform::Ref<platform::Text> tmpTextRetryCoin;
  platform::Ref<platform::GameObject> ObjDiscount;
  platform::Ref<platform::GameObject> ObjEventRemainTime;
  platform::Ref<platform::Text> tmpTextEventRemainTime;
  platform::Ref<platform::Text> tmpTextDescription;
  platform::Ref<platform::RectTransform> BGRectTransform;

  bool enableButton = true;
  int retryCount = 0;
  int retryCoinValue = 1;
  std::vector<SpinItemData> spinItemData;
  SpinDiscountItemData spinRewardItemData;
  int rewardItemIndex = 0;
  int saleItemPackCoinPrice = 0;
  int selectedRewardItemDataIndex = -1;
  bool spinByCoin = false;
  platform::DateTime eventEndDateTime;
  // Set once the popup has closed: a late coin flight neither closes another popup nor this twice.
  bool closed = false;

  virtual const std::vector<SpinItemData>& spinItemDataFirst() const = 0;
  virtual const std::vector<SpinItemData>& spinItemDataUnder50Coin() const = 0;
  virtual const std::vector<SpinItemData>& spinItemDataOver50Coin() const = 0;
  virtual const SpinDiscountItemData& spinDiscountItemDataFirst() const = 0;
  virtual const std::vector<SpinDiscountItemData>& spinDiscountItemData() const = 0;
  virtual platform::Routine waitSpinResultEffect(int discountRate) = 0;

  // (100 - discount) / 100 x price in single precision, truncated toward zero.
  static int DiscountedPrice(int discount, int saleCoin);
  // The cost of the paid spin after `spinsDone` spins of an opening: 1, 2, 3, 4, then 5.
  static int RetryCost(int spinsDone);
  // The first pack whose coins exceed the player's, else the last.
  static int PackIndexFor(const std::vector<SpinDiscountItemData>& packs, int coins);
  // The preference that remembers the year's first spin.
  std::string YearKey() const;

  // Bound to the spin buttons and the buy button.
  void OnPressSpin();
  void OnPressBuyItem();
  void OnEventClose() override;
  static void OpenCoinShop();
  // Offers the seasonal pack of the wheel on top; false when it offers none.
  static bool CheckOpenEventPackage();

 protected:
  void Start() override;
  void Update() override;

 private:
  void OnSpinResult(int segment);
  platform::Routine ApplyResult(int segment);
  void AllowBackKey();
  SpinWheel spin_;
};

}  // namespace plumvale
