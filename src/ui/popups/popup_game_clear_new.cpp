/*
 * Presents the result of a won level and leads on to the next. SetPopupLevelSuccess starts two
 * routines side by side, one counting the score up and one revealing the stars, while Start
 * separately chooses between a layout with a sale row and a plain one. The way the popup is left
 * is noted in the shared analytics box, which the OK and close handlers report from. Disabling the
 * popup stops both routines and the looping count sound.
 */
#include "ui/popups/popup_game_clear_new.h"

#include <algorithm>
#include <string>

#include "core/analytics/app_event_manager.h"
#include "core/net/irv_manager.h"
#include "core/profile/player_data_manager.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "core/util/util_manager.h"
#include "platform/http/reachability_monitor.h"
#include "platform/runtime/templates.h"
#include "platform/runtime/time.h"
#include "platform/ui/image.h"
#include "play/game_main.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/popups/items_shop_coin_package.h"
#include "ui/popups/level_offers.h"
#include "ui/popups/popup_shop_coin.h"
#include "ui/ui_manager.h"

namespace plumvale {

namespace {
using app_event::AdAccessedBy;
using app_event::StageClearPopupClosedAction;

// With three stars the timing is 0.5 s of opening delay, three gaps of 0.5 s and 0.667 s to
// settle, so the star pictures come on after about 2.67 s and the idle effects 0.1 s later.
constexpr float STAR_SHOW_GAP = 0.5f;
constexpr float STAR_SOUND_DELAY = 0.25f;
constexpr float STAR_SETTLE = 0.667f;
constexpr float STAR_IDLE_DELAY = 0.1f;

// Switches only the picture and leaves the object active, so effects placed under the star can
// still be seen.
void SetStarImage(platform::GameObject* star, bool on) {
  if (star == nullptr) return;
  if (auto* image = star->GetComponent<platform::Image>()) image->SetEnabled(on);
}
}  // namespace

void PopupGameClearNew::Awake() {
  Popup::Awake();
  // Copied in Awake because Start indexes this list when it fills the sale row.
  const auto& packages = OfferTables::StepPackages();
  shopCoinPackageData.assign(packages.begin(), packages.end());
}

// The bundle row inside the step-sale place, made on first use.
ItemsShopCoinPackage* PopupGameClearNew::StepSaleRow(platform::GameObject& place) {
  // An existing row is reused, so repeated calls do not stack rows. The result is null if the
  // template cannot be made or carries no package component.
  if (auto* row = place.GetComponentInChildren<ItemsShopCoinPackage>(true)) return row;
  platform::GameObject* made =
      platform::Instantiate(ItemsShopCoinPackage::TEMPLATE_NAME, &place.GetTransform());
  return made != nullptr ? made->GetComponent<ItemsShopCoinPackage>() : nullptr;
}

int PopupGameClearNew::StepPackageIndex() const {
  // A stored step of -1 gives 0, and one past the end gives the last package, so the result can
  // index the table directly.
  return std::clamp(PlayerDataManager::Instance().StepPackageIndex, 0, StepPackageCount - 1);
}

void PopupGameClearNew::Start() {
  if (!DontDestroy) StartPopupTween();
  // The sale needs a verified connection, a ready store and a place to put it. If one of these is
  // lacking, the plain layout is used.
  const bool online = IRVManager::Instance().CurrentNetStatus() == platform::NetStatus::Verified;
  if (online && LevelOffers::StoreReady() && packageBehavior) {
    packageBehavior->SetActive(true);
    const int index = StepPackageIndex();
    // The product type is found by adding the index to StepPackage_1, so index 2 gives the value
    // two above it. The enum values must stay consecutive and in the table's order.
    if (ItemsShopCoinPackage* row = StepSaleRow(*packageBehavior))
      row->SetData(
          shopCoinPackageData[static_cast<size_t>(index)],
          static_cast<StoreProductType>(static_cast<int>(StoreProductType::StepPackage_1) + index),
          PopupShopCoin::CoinShopType::StepSalePackage,
          app_event::PurchaseTypeOfPopup::StepSalePackage);
    return;
  }
  if (packageBehavior) packageBehavior->SetActive(false);
  if (panelBack) {
    // Without the sale row the back panel gets its own size and position.
    panelBack->sizeDelta = {540.0f, 510.0f};
    panelBack->SetAnchoredPosition({0.0f, 152.0f});
  }
}

void PopupGameClearNew::OnEnable() {
  // A popup that is shown again starts from full scale, whatever scale it was left with.
  GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  Popup::OnEnable();
}

void PopupGameClearNew::OnDisable() {
  // Stopping the routines means CountUp never reaches its own Stop, so the looping sound has to be
  // ended here as well.
  StopAllRoutines();
  for (auto& star : ObjsStar)
    if (star) star->SetActive(false);
  GameClearLoopSound.Stop();
}

void PopupGameClearNew::OnDestroy() { GameClearLoopSound.Stop(); }

void PopupGameClearNew::SetPopupLevelSuccess(int score, int level, int starCount) {
  // Close is the default answer. OnEventOK replaces it with Next when the player goes on.
  AppEventManager::m_TempBox.stageClearedPopupClosedAction = StageClearPopupClosedAction::Close;
  UIManager::Instance().HideCoinCurrentMenuLayer();
  nStartLevel = level;
  if (tmpTextLevel) {
    tmpTextLevel->text = LocalizingStringManager::Instance().GetLangValue("LOBBY_LEVEL") + " " +
                         std::to_string(level);
  }
  // Cleared so that an earlier score does not show before the count writes its first value.
  if (tmpTextScore) tmpTextScore->text.clear();
  StartRoutine(CountUp(score));
  StartRoutine(waitGetStarEffect(0.5f, starCount));
}

// The progress t grows by 0.8 a second and is capped at 1, so a count lasts about 1.25 s whatever
// the score: at t = 0.5 a score of 1000 shows 500. A score of 0 ends on the first pass.
platform::Routine PopupGameClearNew::CountUp(int score) {
  GameClearLoopSound = SoundSFX::Play(SFXIndex::GameClearPopupScoreCountLoop, true);
  float t = 0.0f;
  shownScore_ = 0;
  for (;;) {
    if (shownScore_ >= score) {
      GameClearLoopSound.Stop();
      SoundSFX::Play(SFXIndex::GameClearPopupScoreCountEnd);
      if (tmpTextScore) tmpTextScore->text = UtilManager::GetCurrencyNumberString(score);
      co_return;
    }
    shownScore_ = static_cast<int>(std::min(std::max(t, 0.0f), 1.0f) * static_cast<float>(score));
    if (tmpTextScore) tmpTextScore->text = UtilManager::GetCurrencyNumberString(shownScore_);
    t += CountUpRate * platform::Time::DeltaTime();
    co_await platform::NextFrame();
  }
}

platform::Routine PopupGameClearNew::waitGetStarEffect(float delay, int starCount) {
  co_await platform::Seconds(delay);
  // Hides the whole row first, so stars from an earlier result do not remain when this one earned
  // fewer.
  for (auto& star : ObjsStar)
    if (star) star->SetActive(false);
  objGetStarEffect.clear();
  // Bounded by both the star objects and the stars earned, so a count above the number of objects
  // is harmless.
  for (int i = 0; i < static_cast<int>(ObjsStar.size()) && i < starCount; ++i) {
    platform::GameObject* star = ObjsStar[static_cast<size_t>(i)].Get();
    if (star == nullptr) continue;
    star->SetActive(true);
    // The picture stays off while the won effect plays in its place, and comes on once the effects
    // are removed.
    SetStarImage(star, false);
    if (platform::Templates::Has(starWonEffectTemplate)) {
      platform::GameObject* effect =
          platform::Instantiate(starWonEffectTemplate, &star->GetTransform());
      if (effect != nullptr) {
        effect->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        objGetStarEffect.emplace_back(effect);
      }
    }
    // The sound is the first star's index plus i, so the star sounds must be consecutive in
    // SFXIndex. Its 0.25 s delay falls halfway through the gap before the next star.
    SoundSFX::Play(static_cast<SFXIndex>(static_cast<int>(SFXIndex::GameClearPopupStar1) + i),
                   false, STAR_SOUND_DELAY);
    co_await platform::Seconds(STAR_SHOW_GAP);
  }
  co_await platform::Seconds(STAR_SETTLE);
  // The effects go and the pictures come on with no wait between, so the stars do not blink out.
  for (auto& effect : objGetStarEffect)
    if (effect) platform::Destroy(effect.Get());
  objGetStarEffect.clear();
  for (int i = 0; i < static_cast<int>(ObjsStar.size()) && i < starCount; ++i)
    SetStarImage(ObjsStar[static_cast<size_t>(i)].Get(), true);
  co_await platform::Seconds(STAR_IDLE_DELAY);
  for (int i = 0; i < static_cast<int>(ObjsStar.size()) && i < starCount; ++i) {
    platform::GameObject* star = ObjsStar[static_cast<size_t>(i)].Get();
    if (star == nullptr || !platform::Templates::Has(starIdleEffectTemplate)) continue;
    if (platform::GameObject* idle =
            platform::Instantiate(starIdleEffectTemplate, &star->GetTransform()))
      objStarIdleEffect.emplace_back(idle);
  }
}

void PopupGameClearNew::OnEventOK() {
  Popup::OnEventOK();
  auto& box = AppEventManager::m_TempBox;
  // An Invite noted earlier is kept; any other action becomes Next. This must come before the
  // event below, which reports it.
  if (box.stageClearedPopupClosedAction != StageClearPopupClosedAction::Invite)
    box.stageClearedPopupClosedAction = StageClearPopupClosedAction::Next;
  AppEventManager::Instance().SendAppEventPopupLevelCleared();
  UIManager::Instance().HideCoinCurrentMenuLayer();
}

void PopupGameClearNew::OnEventClose() {
  // An action of None suppresses the report.
  if (AppEventManager::m_TempBox.stageClearedPopupClosedAction != StageClearPopupClosedAction::None)
    AppEventManager::Instance().SendAppEventPopupLevelCleared();
  Popup::OnEventClose();
  UIManager::Instance().HideCoinCurrentMenuLayer();
}

void PopupGameClearNew::OnPressNextByAD() {
  if (adAsked_) return;
  platform::Ref<PopupGameClearNew> self(this);
  // Set before the request, so that an answer given during the call can still clear it. A skipped
  // advert allows another try; an earned one leaves the button spent.
  adAsked_ = true;
  const bool answers =
      LevelOffers::ShowRewarded(AdAccessedBy::Level_Result_Popup, [self](bool earned) {
        auto& events = AppEventManager::Instance();
        if (!earned) {
          events.SendAppEventRewardAdSkipped(AdAccessedBy::Level_Result_Popup);
          if (self) self->adAsked_ = false;
          return;
        }
        // The flag is static, so the three moves are kept even if the popup has gone by the time
        // the advert ends.
        GameMain::rewardMove3ByADStart = true;
        if (self) self->OnEventOK();
        // The reward is moves and not coins, so the same balance is sent as before and after.
        const int coins = PlayerDataManager::Instance().Coin();
        events.SendAppEventAdCompleted(coins, coins, AdRewardType::StartMove3, 3,
                                       AdAccessedBy::Level_Result_Popup);
        events.SendAppEventAdCompleteSimple(AdAccessedBy::Level_Result_Popup);
      });
  // No advert was started and no callback will clear the flag, so it is released here.
  if (!answers) adAsked_ = false;
}

}  // namespace plumvale
