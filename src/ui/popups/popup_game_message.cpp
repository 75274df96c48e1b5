/*
 * Slides a banner up from below the screen, holds it for a set time, slides it away and then runs
 * the popup's close action. Control passes from Start through ShowRoutine, StartHide and
 * HideRoutine to OnEventClose, and a few flags keep each stage from running twice or too early.
 * The start banner builds on this with goal icons and, for some players, an advert offer that
 * pauses the holding time while it is answered.
 */
#include "ui/popups/popup_game_message.h"

#include <string>

#include "core/analytics/app_event_manager.h"
#include "core/profile/player_data_manager.h"
#include "core/scenes/scene_control_manager.h"
#include "core/scenes/ui_scene_loading.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "core/util/global_setting.h"
#include "level/map_data.h"
#include "platform/render/graphics.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_registry.h"
#include "platform/runtime/templates.h"
#include "platform/runtime/time.h"
#include "platform/tween/tween.h"
#include "play/game_main.h"
#include "ui/hud/c_panel_game_ui.h"
#include "ui/popup_manager.h"
#include "ui/popups/level_offers.h"

namespace plumvale {

namespace {
constexpr float OFFER_BUTTON_FROM_Y = -22.0f;
constexpr float OFFER_BUTTON_TIME = 0.5f;
}  // namespace

// --- the sliding banner ---------------------------------------------------------------------

void PopupGameMessage::Start() {
  if (!DontDestroy) StartPopupTween();
  // The banner runs at the full frame rate; OnEventClose sets the low one.
  platform::Time::SetTargetFrameRate(GlobalSetting::FPS);
  // Half the screen height plus 300 below the centre: a height of 1920 gives -1260. HideRoutine
  // returns the banner to this same place.
  fromY = -static_cast<float>(platform::Screen::height() / 2) - 300.0f;
  if (ObjectMainView) ObjectMainView->GetTransform().SetLocalPosition({0.0f, fromY, 0.0f});
  // The handle is kept so that StopShowingAndHide can end the wait early.
  showRoutine_ = StartRoutine(ShowRoutine());
}

void PopupGameMessage::Update() {
  if (!BGRectTransform) return;
  const bool landscape = platform::Screen::width() > platform::Screen::height();
  const float left = landscape ? 128.0f : -100.0f;
  const float right = landscape ? -128.0f : 100.0f;
  platform::RectTransform& bg = *BGRectTransform;
  // The two edge offsets become a size and a centre: portrait gives 100 - (-100) = 200, landscape
  // -128 - 128 = -256. The centre is 0 in both cases, and the vertical values are left as they
  // were.
  bg.sizeDelta = {right - left, bg.sizeDelta.y};
  bg.SetAnchoredPosition({(left + right) / 2.0f, bg.anchoredPosition().y});
}

platform::Routine PopupGameMessage::ShowRoutine() {
  const float wait = ShowDelay();
  if (wait > 0.0f) co_await platform::Seconds(wait);
  if (ObjectMainView) {
    platform::Tweens::MoveLocalY(ObjectMainView->GetTransform(), 0.0f, tweenValueInTime)
        .SetEase(platform::Ease::OutCubic);
  }
  SoundSFX::Play(SFXIndex::SlidePopupShow);
  co_await platform::Seconds(tweenValueInTime);
  // True only once the slide in is over, so a request to close during the slide is ignored.
  isShowing = true;
  // The showing time stands still while an advert is up, so the banner never leaves (and play
  // never begins) before the advert has answered.
  float shown = 0.0f;
  while (shown < tweenValueShowingTime) {
    co_await platform::NextFrame();
    if (!holdShowing) shown += platform::Time::DeltaTime();
  }
  isShowing = false;
  // When stopShowDelay is set, StopShowingAndHide takes care of the hiding.
  if (!stopShowDelay) StartHide();
}

void PopupGameMessage::StartHide() {
  // The timed end and an early close both come through here, and the flag lets just one hide
  // routine start.
  if (hideStarted_) return;
  hideStarted_ = true;
  StartRoutine(HideRoutine());
}

platform::Routine PopupGameMessage::HideRoutine() {
  if (ObjectMainView) {
    platform::Tweens::MoveLocalY(ObjectMainView->GetTransform(), fromY, tweenValueOutTime)
        .SetEase(platform::Ease::InCubic);
  }
  // The two waits add up to the whole slide out, with the sound a quarter of the way in: for 0.4 s
  // they are 0.1 s and 0.3 s.
  co_await platform::Seconds(0.25f * tweenValueOutTime);
  SoundSFX::Play(SFXIndex::SlidePopupHide);
  co_await platform::Seconds(0.75f * tweenValueOutTime);
  // OnEventClose refuses to close until this is set, so it must come before the call below.
  tweenIsOver = true;
  // Once the game scene has gone nobody waits for the banner (a start with no managed scene, as
  // the development start, still has its level in front).
  const bool sceneLeft = SceneControlManager::IsInstantiated() &&
                         SceneControlManager::Instance().CurrentSceneType != SceneType::None &&
                         SceneControlManager::Instance().CurrentSceneType != SceneType::Game;
  // Dropping the action lets the popup close without starting play in a scene that is no longer
  // there.
  if (sceneLeft || GameMain::main == nullptr) eventClose = nullptr;
  OnEventClose();
}

void PopupGameMessage::StopShowingAndHide() {
  // Works only while the banner rests in view, and only once.
  if (!isShowing || stopShowDelay) return;
  stopShowDelay = true;
  holdShowing = false;
  // Without this the show routine would go on counting its time beside the hide.
  StopRoutine(showRoutine_);
  isShowing = false;
  StartHide();
}

void PopupGameMessage::OnEventClose() {
  platform::Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
  // A close request has three outcomes: while the banner rests in view it starts the early hide,
  // during either slide it is ignored, and after the slide out it closes the popup.
  if (isShowing && !stopShowDelay) {
    StopShowingAndHide();
    return;
  }
  if (!tweenIsOver || closed_) return;
  // The close action (play begins) runs once, whoever asks first.
  closed_ = true;
  Popup::OnEventClose();
}

// --- the start banner -----------------------------------------------------------------------

void CollectBlockOnlyIcon::SetData(const std::shared_ptr<platform::Sprite>& sprite) {
  // Without a sprite the icon keeps what it had. The native size is set after the sprite because
  // it depends on it.
  if (!ImageTarget || !sprite) return;
  ImageTarget->sprite = sprite;
  ImageTarget->SetNativeSize();
}

bool PopupGameMessageStart::OfferShown(int level) {
  // The offer is for a player who has just failed, has never paid and is on the current level from
  // OfferFromLevel up. Replaying an earlier level does not show it.
  const auto& profile = PlayerDataManager::Instance();
  return profile.lastLevelStreakFailCount > 0 && profile.PayCount == 0 && level >= OfferFromLevel &&
         level == profile.CurrentLevelNo;
}

// Holds the banner back for as long as the loading screen takes to fade out.
float PopupGameMessageStart::ShowDelay() const { return UISceneLoading::FadeOutDefaultTimes; }

void PopupGameMessageStart::Start() {
  PopupGameMessage::Start();
  // This static flag outlives the popup, so it is cleared here to keep an earlier advert's reward
  // from carrying over to this level.
  GetMoveCountByAD = false;
  if (ObjAddMoveCountByAD) ObjAddMoveCountByAD->SetActive(false);
  const int level = MapData::main != nullptr ? MapData::main->gid : 0;
  if (OfferShown(level) && ObjAddMoveCountByAD) {
    // The base Start has already launched the show routine, but that reads this time only after
    // its slide in, so the extension still counts.
    tweenValueShowingTime += OfferExtraShowingTime;
    ObjAddMoveCountByAD->SetActive(true);
    platform::Transform& t = ObjAddMoveCountByAD->GetTransform();
    // The resting height is read before the button is moved, as it is the target of the tween. The
    // tween's delay covers the fade and the slide in, so the button moves once the banner has
    // arrived.
    const float homeY = t.LocalPosition().y;
    t.SetLocalPosition({0.0f, OFFER_BUTTON_FROM_Y, 0.0f});
    platform::Tweens::MoveLocalY(t, homeY, OFFER_BUTTON_TIME)
        .SetEase(platform::Ease::InOutBack)
        .SetDelay(tweenValueInTime + UISceneLoading::FadeOutDefaultTimes);
  }
  if (MapData::main == nullptr || !TargetList) return;
  for (const MapDataCollectBlock& goal : MapData::main->collectBlocks) {
    // A goal without a block type, or a missing icon template, adds no icon and is not counted.
    if (goal.blockType.empty() || !platform::Templates::Has(goalIconTemplate)) continue;
    platform::GameObject* go = platform::Instantiate(goalIconTemplate, &TargetList->GetTransform());
    if (go == nullptr) continue;
    ++iconCount_;
    const std::string path = CPanelGameUI::GetCollectIconNormalBlockName(goal.blockType);
    // A goal with an unknown type or no sprite keeps its object and its place in iconCount_, but
    // the template's own picture stays.
    if (static_cast<int>(goal.GetCollectBlockType()) == -1 ||
        !platform::Graphics::Sprites().Exists(path))
      continue;
    if (auto* icon = go->GetComponent<CollectBlockOnlyIcon>())
      icon->SetData(platform::Graphics::Sprites().Get(path));
  }
}

void PopupGameMessageStart::OnPressButtonAddMoveCountByAD() {
  if (adAsked_) return;
  using app_event::AdAccessedBy;
  platform::Ref<PopupGameMessageStart> self(this);
  adAsked_ = true;
  // Stops the showing time for as long as the advert is unanswered.
  holdShowing = true;
  const bool answers = LevelOffers::ShowRewarded(AdAccessedBy::PreMoveBooster, [self](bool earned) {
    if (earned) {
      // Static, so the reward is recorded even if the banner has gone by then.
      GetMoveCountByAD = true;
      AppEventManager::Instance().SendAppEventAdCompleteSimple(AdAccessedBy::PreMoveBooster);
    } else {
      AppEventManager::Instance().SendAppEventRewardAdSkipped(AdAccessedBy::PreMoveBooster);
    }
    if (!self) return;
    // Released before the hide is asked for. If the answer comes while the banner is still sliding
    // in, StopShowingAndHide does nothing, and the showing time then runs as usual.
    self->holdShowing = false;
    self->StopShowingAndHide();
  });
  if (!answers) {
    // No advert is ready: the toast is up, the banner carries on as before.
    holdShowing = false;
    adAsked_ = false;
  }
}

}  // namespace plumvale
