/*
 * Runs the purchase throws, the tally of boosters still in flight and the advert bomb button.
 * Throws are passed to the layout variant and do nothing without one. The bomb is picked when its
 * button is shown, remembered in adBoosterHBomb while the advert runs, and played by a routine
 * once the reward is earned.
 */
#include <cstddef>
#include <random>

#include "board/slot.h"
#include "boosters/booster.h"
#include "core/analytics/app_event_manager.h"
#include "core/profile/player_data_manager.h"
#include "core/spawn/spawn_string_effect.h"
#include "platform/runtime/game_object.h"
#include "platform/tween/tween.h"
#include "play/game_main.h"
#include "services/ads/ads_manager.h"
#include "ui/hud/c_panel_game_ui.h"
#include "ui/hud/in_game_ui_orientation_variable.h"
#include "ui/popup_manager.h"

namespace plumvale {

namespace {
std::mt19937& AdRandom() {
  // Seeded once on first use, so later draws continue one sequence.
  static std::mt19937 random{std::random_device{}()};
  return random;
}
}  // namespace

int CPanelGameUI::BoostersInFlight(BoosterType type) const {
  // A negative kind turns into a huge index here, so the single upper bound check rejects it too.
  const auto i = static_cast<size_t>(type);
  return i < boostersInFlight_.size() ? boostersInFlight_[i] : 0;
}

// The tally never drops below 0: a decrease of 2 that arrives after Reset has cleared it leaves 0,
// not -2. Kinds outside the array are ignored.
void CPanelGameUI::AddBoostersInFlight(BoosterType type, int count) {
  const auto i = static_cast<size_t>(type);
  if (i < boostersInFlight_.size())
    boostersInFlight_[i] = std::max(boostersInFlight_[i] + count, 0);
}

void CPanelGameUI::UpdateTextBoosterCount() {
  ++boosterCountRefreshes;
  if (InGameUIOrientationVariable* v = varPortrait.Get()) v->RefreshBoosterBadges();
}

void CPanelGameUI::ThrowPurchasedItemEffect(SpawnStringEffectType type, int count,
                                            bool gameContinue) {
  InGameUIOrientationVariable* v = varPortrait.Get();
  if (v == nullptr) return;
  v->ThrowItem(type, v->throwingTarget, count, AppEventManager::ItemEarnedBy::Other_Reward,
               gameContinue, {});
}

void CPanelGameUI::ThrowPurchasedItemEffectForDigging(SpawnStringEffectType type, int count,
                                                      platform::Vec3 start, bool gameContinue) {
  InGameUIOrientationVariable* v = varPortrait.Get();
  if (v == nullptr) return;
  v->ThrowItem(type, v->throwingTarget, count, AppEventManager::ItemEarnedBy::Other_Reward,
               gameContinue, start);
}

void CPanelGameUI::ThrowPurchasedBoosterItemEffect(SpawnStringEffectType type,
                                                   BoosterType boosterType, int count,
                                                   app_event::ItemEarnedBy earnedBy,
                                                   bool gameContinue) {
  InGameUIOrientationVariable* v = varPortrait.Get();
  if (v == nullptr) return;
  const int at =
      PlayerDataManager::Instance().GetBoosterUiIndexesFromBoosterType(boosterType, true);
  // Stays empty when the booster has no button on the bar. The throw still goes ahead, with no
  // target given.
  platform::Ref<platform::GameObject> target;
  if (at >= 0 && at < static_cast<int>(v->boosterUI.size()) &&
      v->boosterUI[static_cast<size_t>(at)])
    target =
        platform::Ref<platform::GameObject>(v->boosterUI[static_cast<size_t>(at)]->GetGameObject());
  v->ThrowItem(type, target, count, earnedBy, gameContinue, {});
}

void CPanelGameUI::SetActiveButtonAdBooster(bool active) {
  // Once the advert has been earned, calls to show or hide are both ignored until Reset clears the
  // flag.
  if (pressedAdBooster) return;
  if (active) {
    // Each showing draws afresh, first the kind of bomb and then one of its six pictures. The kind
    // is kept even if that picture is missing, since the routine plays by it.
    adBoosterHBomb = std::uniform_int_distribution<int>(0, 1)(AdRandom()) == 0;
    const auto& sprites = adBoosterHBomb ? SpriteHBombs : SpriteVBombs;
    const auto pick = static_cast<size_t>(std::uniform_int_distribution<int>(0, 5)(AdRandom()));
    if (ImageAdBoosterIcon && sprites[pick]) ImageAdBoosterIcon->sprite = sprites[pick];
  }
  adBoosterButtonActive = active;
  if (!ObjButtonAdBooster) return;
  ObjButtonAdBooster->SetActive(active);
  if (active) {
    platform::Transform& t = ObjButtonAdBooster->GetTransform();
    // An unfinished punch is stopped and the scale reset, so repeated showings cannot leave the
    // button at a wrong size.
    platform::Tweens::Kill(t);
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    platform::Tweens::PunchScale(t, {0.35f, 0.35f, 1.0f}, 0.4f, 4, 0.26f);
  }
}

void CPanelGameUI::OnPressAdBooster() {
  GameMain* gm = GameMain::main;
  // The press counts only while play is running and settled, with no result, pause or popup in the
  // way.
  if (gm == nullptr || !gm->isPlaying || gm->PauseControl || !gm->CanIWait() ||
      gm->isConnectedGlimmerway || gm->isGameResult || !gm->isTurnResultEnd ||
      PopupManager::Instance().CurrentPopup() != nullptr || !Slot::isFirstJellyComplete)
    return;
  const auto source = gm->MoveCount() == 1 ? AppEventManager::AdAccessedBy::InGameLastMove
                                           : AppEventManager::AdAccessedBy::PreMoveBooster;
  // The display may be gone when the advert ends, so the callback holds a reference it can test
  // instead of a bare this.
  platform::Ref<CPanelGameUI> self(this);
  AdsManager::Instance().ShowRewardedAd(source, [self, source](bool earned) {
    if (!self) return;
    if (!earned) {
      AppEventManager::Instance().SendAppEventRewardAdSkipped(source);
      return;
    }
    if (self->ObjButtonAdBooster) self->ObjButtonAdBooster->SetActive(false);
    self->adBoosterButtonActive = false;
    // Set only after an earned reward, so a skipped advert leaves the button available.
    self->pressedAdBooster = true;
    self->StartRoutine(self->AdBoosterRoutine());
    AppEventManager::Instance().SendAppEventAdCompleteSimple(source);
  });
}

platform::Routine CPanelGameUI::AdBoosterRoutine() {
  co_await platform::Seconds(0.6f);
  GameMain* gm = GameMain::main;
  if (gm == nullptr) co_return;
  // Marks the turn as unfinished while the bomb plays, which also makes OnPressAdBooster refuse
  // presses.
  gm->isTurnResultEnd = false;
  co_await gm->playWithBuffItems(adBoosterHBomb ? 3 : 4, 1);
  // The game is looked up again because it may have ended during the wait.
  if ((gm = GameMain::main) != nullptr) gm->isTurnResultEnd = true;
}

}  // namespace plumvale
