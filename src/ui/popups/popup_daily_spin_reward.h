#pragma once

#include <array>
#include <vector>

#include "core/net/server_tables.h"
#include "platform/clock/clock.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/popup.h"
#include "ui/popups/spin_wheel.h"

namespace plumvale {

// The daily prize wheel: the day's first spin is free, every further one costs 5 coins.
class PopupDailySpinReward : public Popup {
 public:
  static constexpr int MaxItem = 8;
  static constexpr int RetryCoinCount = 5;

  platform::Ref<platform::GameObject> rouletteBody;
  platform::Ref<platform::GameObject> selectBar;
  std::array<platform::Ref<platform::GameObject>, 2> ObjsSpinButton;
  platform::Ref<platform::GameObject> objCloseButton;
  std::array<platform::Ref<platform::Image>, MaxItem> ImageRewardItems;
  std::array<platform::Ref<platform::Text>, MaxItem> tmpTextRewardItemValues;
  platform::Ref<platform::Text> tmpTextRetryCoinCount;
  platform::Ref<platform::RectTransform> BGRectTransform;
  float duration = 5.0f;
  int numOfRotation = 10;

  bool enableButton = true;
  int selectedRewardItemDataIndex = -1;
  bool spinByCoin = false;
  // Set once the popup has closed; a late completion then does nothing.
  bool closed = false;

  static const std::vector<dailySpinItemData>& itemData();
  static std::vector<int> Weights();
  // Segments whose reward popup offers doubling by a rewarded advert.
  static bool DoubleByAd(int segment) { return segment == 3 || segment == 4 || segment == 6; }
  // The wall clock of the free spin; the app's clock when none is set.
  static inline const platform::Clock* clock = nullptr;
  // Whether the day's free spin is still to be taken.
  static bool IsFreeSpin();

  // Bound to both spin buttons.
  void OnPressSpin();
  void OnEventClose() override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void ShowButtons(bool free);
  void OnSpinResult(int segment);
  void AllowBackKey();
  SpinWheel spin_;
};

}  // namespace plumvale
