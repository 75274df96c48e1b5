#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/net/server_tables.h"
#include "level/store_product_type.h"
#include "platform/audio/sound_manager.h"
#include "platform/routine/routine.h"
#include "platform/runtime/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/store/offer_tables.h"
#include "ui/popup.h"

namespace plumvale {

// The level-clear popup: level, counted-up score, stars, the step-sale offer and "next with
// advert" (the next level starts with 3 extra moves).
class ItemsShopCoinPackage;

class PopupGameClearNew : public Popup {
 public:
  static constexpr int StepPackageCount = OfferTables::STEP_PACKAGE_COUNT;
  static constexpr float CountUpRate = 0.8f;

  platform::Ref<platform::Text> tmpTextLevel, tmpTextScore;
  std::vector<platform::Ref<platform::GameObject>> ObjsStar;
  std::string starWonEffectTemplate = "EffectStarWon";
  std::string starIdleEffectTemplate = "EffectStarIdle";
  std::vector<platform::Ref<platform::GameObject>> objGetStarEffect, objStarIdleEffect;
  // The step-sale row; the coin shop's package widget fills it.
  platform::Ref<platform::GameObject> packageBehavior;
  platform::Ref<platform::RectTransform> panelBack;
  int nStartLevel = 0;
  platform::SoundHandle GameClearLoopSound;
  std::vector<ShopCoinPackageData> shopCoinPackageData;

  void SetPopupLevelSuccess(int score, int level, int starCount);
  void OnPressNextByAD();
  void OnEventOK() override;
  void OnEventClose() override;

  int ShownScore() const { return shownScore_; }
  bool StepSaleShown() const { return packageBehavior && packageBehavior->ActiveSelf(); }
  // The step-sale package on offer (the stored step, kept within the table).
  int StepPackageIndex() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int shownScore_ = 0;
  bool adAsked_ = false;
  platform::Routine CountUp(int score);
  static ItemsShopCoinPackage* StepSaleRow(platform::GameObject& place);
  platform::Routine waitGetStarEffect(float delay, int starCount);
};

}  // namespace plumvale
