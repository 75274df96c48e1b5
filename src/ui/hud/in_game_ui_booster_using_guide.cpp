/*
 * Prepares the booster bar while a booster is being used: enabling hides the count badges and
 * sizes the panel, TurnOnOnlyOneBoosterUI leaves a single button usable, and disabling restores
 * buttons and badges. Buttons must be registered first, as enabling and disabling do nothing until
 * then.
 */
#include "ui/hud/in_game_ui_booster_using_guide.h"

#include <cmath>

#include "core/profile/player_data_manager.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/rect_transform.h"

namespace plumvale {

namespace {
// Null when the button has no such child, so callers test the result.
platform::GameObject* Badge(platform::Button* button) {
  platform::Transform* t = button->GetTransform().Find("Button_number");
  return t != nullptr ? t->GetGameObject() : nullptr;
}
}  // namespace

// Registration order is the button's index, used by TurnOnOnlyOneBoosterUI and matched with
// enableBoosterIndexes in OnDisable. A null button is skipped and takes up no index.
void InGameUIBoosterUsingGuide::RegistBoosterButton(platform::Button* button) {
  if (button == nullptr) return;
  boosterButtons.emplace_back(button);
  registComplete = true;
}

void InGameUIBoosterUsingGuide::OnEnable() {
  if (!registComplete) return;
  for (auto& b : boosterButtons)
    if (b)
      if (platform::GameObject* badge = Badge(b.Get())) badge->SetActive(false);
  if (boardTopLocalPositionAboutGuide) {
    const float y = boardTopLocalPositionAboutGuide->GetTransform().LocalPosition().y;
    // The sign is dropped, so a board top at -300 gives a height of 300.
    platform::RectOf(GetGameObject())->sizeDelta = {0.0f, std::fabs(y)};
  }
}

void InGameUIBoosterUsingGuide::OnDisable() {
  if (!registComplete) return;
  const auto& bar = PlayerDataManager::Instance().enableBoosterIndexes;
  for (size_t i = 0; i < boosterButtons.size(); ++i) {
    platform::Button* b = boosterButtons[i].Get();
    if (b == nullptr) continue;
    // Undoes the lock that TurnOnOnlyOneBoosterUI put on the other buttons.
    b->SetInteractable(true);
    platform::GameObject* badge = Badge(b);
    if (badge == nullptr) continue;
    // The shuffle shows its price instead of a 0 badge.
    const bool shuffle = i < bar.size() && bar[i] == BoosterType::Shuffle;
    badge->SetActive(
        !shuffle ||
        PlayerDataManager::Instance().BoosterCount[static_cast<size_t>(BoosterType::Shuffle)] != 0);
  }
}

void InGameUIBoosterUsingGuide::SetIconImage(BoosterType type) {
  const auto i = static_cast<size_t>(type);
  // An unknown kind or one without a picture keeps the icon shown before.
  if (i >= SpriteBoosterIcon.size() || !SpriteBoosterIcon[i]) return;
  for (auto* image : {boosterIcon.Get(), boosterIconShadow.Get()}) {
    if (image == nullptr) continue;
    image->sprite = SpriteBoosterIcon[i];
    // Sizes the image to the new sprite, which may differ from the last one.
    image->SetNativeSize();
  }
}

void InGameUIBoosterUsingGuide::SetIconOn() {
  if (boosterIcon) boosterIcon->SetEnabled(true);
  if (boosterIconShadow) boosterIconShadow->SetEnabled(true);
}

void InGameUIBoosterUsingGuide::SetIconOff() {
  if (boosterIcon) boosterIcon->SetEnabled(false);
  if (boosterIconShadow) boosterIconShadow->SetEnabled(false);
}

void InGameUIBoosterUsingGuide::SetBackGroundOn() {
  if (bg) bg->SetActive(true);
}

void InGameUIBoosterUsingGuide::SetBackGroundOff() {
  if (bg) bg->SetActive(false);
}

void InGameUIBoosterUsingGuide::TurnOnOnlyOneBoosterUI(int uiIndex) {
  if (boosterIcon) boosterIcon->GetGameObject()->SetActive(true);
  if (textGuide) {
    // Each nudge goes the other way: the label lays itself out again.
    platform::Transform& t = textGuide->GetTransform();
    platform::Vec3 p = t.LocalPosition();
    p.x += static_cast<float>(tempDir) * 0.001f;
    t.SetLocalPosition(p);
    // Flipping the direction makes two nudges cancel out, so the label does not drift over many
    // uses.
    tempDir = -tempDir;
  }
  for (auto& b : boosterButtons)
    if (b) b->SetInteractable(false);
  // With an index off the bar, every button stays locked and the circle is left as it was.
  if (uiIndex < 0 || uiIndex >= static_cast<int>(boosterButtons.size())) return;
  platform::Button* on = boosterButtons[static_cast<size_t>(uiIndex)].Get();
  if (on == nullptr) return;
  on->SetInteractable(true);
  if (circle) {
    circle->SetActive(true);
    // The circle is placed by world position, so it need not share a parent with the button.
    circle->GetTransform().SetPosition(on->GetTransform().Position());
  }
}

}  // namespace plumvale
