#pragma once

#include <memory>
#include <string>

#include "level/collect_block_type.h"
#include "level/store_product_type.h"
#include "platform/render/sprite.h"
#include "platform/runtime/object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/popup.h"

namespace plumvale {

// One goal of the game-over popup: its icon, a check mark once done, else "left / goal".
class CollectBlockByGameOver : public platform::Component {
 public:
  platform::Ref<platform::Image> ImageTarget;
  platform::Ref<platform::GameObject> ObjCheck;
  platform::Ref<platform::Text> TextCount;
  CollectBlockType collectType{};

  void SetData(CollectBlockType _collectType, int remainCount, int targetCount,
               const std::shared_ptr<platform::Sprite>& _targetSprite);
  void UpdateTargetCount(int _remainCount, int _targetCount);
};

// Out of moves: the goals still missing and three ways to continue (coins, a rewarded advert,
// the extra-moves product); closing gives up.
class PopupGameOver : public Popup {
 public:
  static constexpr int RewardVideoExtraMoveCount = 3;
  static constexpr int ExtraMovePackageMoveCount = 10;
  static constexpr StoreProductType PackageProductType = StoreProductType::ExtraMoves;

  platform::Ref<platform::RectTransform> BGRectTransform;
  platform::Ref<platform::RectTransform> PosButtonCancel;
  platform::Ref<platform::GameObject> ObjectMainView;
  platform::Ref<platform::GameObject> ObjNormalButton, ObjButtonAD, ObjCancelButton;
  std::string goalWidgetTemplate = "CollectBlockByGameOver";
  platform::Ref<platform::GameObject> TargetList;
  platform::Ref<platform::Text> tmpTextCostValue, tmpPackageCostText;
  float tweenValueInTime = 2.0f;
  bool tweeningCompleted = false;
  platform::Vec2 resizePosMin{}, resizePosMax{};
  float packagePriceDollars = 0.0f;

  void OnEventOK() override;
  void OnPressAD();
  void OnPressBuyPackage();
  void OnEventClose() override;
  void SoundPlayShow() override;

  int ListedGoals() const { return listedGoals_; }

 protected:
  void Start() override;

 private:
  int listedGoals_ = 0;
  bool adAsked_ = false;
  bool buying_ = false;
  // Closes without giving up, through the base ok.
  void CloseForContinue();
};

}  // namespace plumvale
