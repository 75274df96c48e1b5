/*
 * Runs a banner's whole life as one routine started in Start: slide in, wait, slide out, report
 * the close to BannerManager and destroy the object. The routine does not wait on the tweens
 * themselves but for their durations, so both must use the same time fields. Update separately
 * fits the background to the screen's orientation.
 */
#include "ui/banners/banner.h"

#include "core/di/app_services.h"
#include "core/sound/sound_sfx.h"
#include "platform/render/screen.h"
#include "platform/runtime/game_object.h"
#include "platform/services/platform_services.h"
#include "platform/tween/tween.h"
#include "ui/banners/banner_manager.h"
#include "ui/ui_manager.h"

namespace plumvale {

void Banner::Start() { StartRoutine(Life()); }

platform::Routine Banner::Life() {
  // Overwrites any value set on the field beforehand. The view starts at y = 55, slides to -55 and
  // later returns to 55.
  fromY = 55.0f;
  if (auto* rect = GetGameObject()->GetComponent<platform::RectTransform>())
    rect->SetAnchoredPosition({0.0f, 0.0f});
  platform::Transform* view = ObjectMainView ? &ObjectMainView->GetTransform() : nullptr;
  if (view != nullptr) view->SetLocalPosition({0.0f, fromY, 0.0f});
  if (view != nullptr)
    platform::Tweens::MoveLocalY(*view, -fromY, tweenValueInTime).SetEase(platform::Ease::OutCubic);
  SoundSFX::Play(SFXIndex::SlidePopupShow);
  co_await platform::Seconds(tweenValueInTime);
  co_await platform::Seconds(tweenValueShowingTime);
  // Checked again because the view may have been destroyed during the waits above.
  if (ObjectMainView)
    platform::Tweens::MoveLocalY(ObjectMainView->GetTransform(), fromY, tweenValueOutTime)
        .SetEase(platform::Ease::InCubic);
  // The slide-out time is split so the sound starts a quarter of the way in: 0.1125 s of the
  // default 0.45 s, then the remaining 0.3375 s before the banner goes.
  co_await platform::Seconds(tweenValueOutTime * 0.25f);
  SoundSFX::Play(SFXIndex::SlidePopupHide);
  co_await platform::Seconds(tweenValueOutTime * 0.75f);
  CloseBanner();
  platform::Destroy(GetGameObject());
}

void Banner::CloseBanner() { BannerManager::Instance().Close(); }

void Banner::Update() {
  if (!BGRectTransform) return;
  const bool landscape = platform::Screen::height() < platform::Screen::width();
  // Insets of the background's left and right edges; its vertical offsets stay.
  const float inset = landscape ? 300.0f : 0.0f;
  platform::RectTransform& bg = *BGRectTransform;
  const float height = bg.sizeDelta.y;
  const platform::Vec2 pos = bg.anchoredPosition();
  // Runs every frame, so a rotated screen is picked up at once. With horizontally stretched
  // anchors, a width of -600 leaves 300 free on each side in landscape; a square screen counts as
  // portrait.
  bg.sizeDelta = {-2.0f * inset, height};
  bg.SetAnchoredPosition({0.0f, pos.y});
}

void BannerUpdateNotification::OnPressStore() {
  if (platform::PlatformServices* services = AppServices::Get())
    services->DeviceServices().OpenUrl(UIManager::StoreURL());
}

}  // namespace plumvale
