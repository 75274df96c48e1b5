/*
 * Runs the in-level quit popup and the short tutorial page. The quit popup slides in while its
 * backdrop darkens, refits its background to the screen on every Update, and hands a retry to the
 * running GameMain. The tutorial page has no flow of its own: its opener calls SetData, which
 * picks one page and the matching texts.
 */
#include "ui/popups/popup_game_quit.h"

#include <string>

#include "board/board_manager.h"
#include "core/debug/debug.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "platform/render/screen.h"
#include "platform/tween/tween.h"
#include "play/game_main.h"
#include "ui/localisation/localizing_string_manager.h"

namespace plumvale {

void PopupGameQuit::Start() {
  if (ImageBackBlocking) {
    ImageBackBlocking->color = {0.0f, 0.0f, 0.0f, 0.0f};
    platform::Ref<platform::Image> back = ImageBackBlocking;
    // Darkens to 0.7 opacity over half a second, starting halfway through the slide: a
    // tweenValueInTime of 2 gives a delay of 1 s. The lambda holds its own Ref because the image
    // may be destroyed first.
    platform::Tweens::Value(0.0f, 0.7f, 0.5f, [back](float a) {
      if (back) back->color.a = a;
    }).SetDelay(0.5f * tweenValueInTime);
  }
  if (!DontDestroy) StartPopupTween();
  if (ObjTextPos) ObjTextPos->GetTransform().SetLocalPosition({0.0f, -47.0f, 0.0f});
  if (ObjRetryButtonResume) ObjRetryButtonResume->SetActive(false);
  if (ObjRetryButton) ObjRetryButton->SetActive(true);
  if (ObjectMainView) {
    platform::Transform& t = ObjectMainView->GetTransform();
    t.SetLocalPosition({0.0f, -static_cast<float>(platform::Screen::height() / 2) - 150.0f, 0.0f});
    platform::Tweens::MoveLocalY(t, 0.0f, tweenValueInTime).SetEase(platform::Ease::OutCubic);
  }
}

// Repeated on every Update so that a rotated screen is picked up. The width delta is -128 - 128 =
// -256 in landscape and 100 + 100 = 200 in portrait, centred at 0 either way.
void PopupGameQuit::Update() {
  if (!BGRectTransform) return;
  const bool landscape = platform::Screen::width() > platform::Screen::height();
  const float left = landscape ? 128.0f : -100.0f;
  const float right = landscape ? -128.0f : 100.0f;
  platform::RectTransform& bg = *BGRectTransform;
  bg.sizeDelta = {right - left, bg.sizeDelta.y};
  bg.SetAnchoredPosition({(left + right) / 2.0f, bg.anchoredPosition().y});
}

void PopupGameQuit::OnPressButtonRetry() {
  if (BoardManager::main != nullptr) BoardManager::main->RemoveTutorialOutlineEffect();
  SoundSFX::Play(SFXIndex::ButtonClick);
  if (GameMain::main != nullptr) GameMain::main->OnEventGameRetry();
}

void PopupLiteTutorial::SetData(int tutorialIndex) {
  // The index comes from the server's tutorial table: one without a page shows nothing.
  if (tutorialIndex < 0 || tutorialIndex >= static_cast<int>(ObjTutorailGroups.size())) {
    Debug::LogWarningFormat("tutorial page {0} does not exist", tutorialIndex);
    return;
  }
  for (size_t i = 0; i < ObjTutorailGroups.size(); ++i)
    if (ObjTutorailGroups[i]) ObjTutorailGroups[i]->SetActive(static_cast<int>(i) == tutorialIndex);
  shownPage = tutorialIndex;
  LocalizingStringManager& lang = LocalizingStringManager::Instance();
  // Pages count from 0 but the text keys from 1, so index 2 reads TUTORIAL_TITLE_3.
  const std::string n = std::to_string(tutorialIndex + 1);
  lang.SetLangValue(tmpTextTutorialTitle.Get(), "TUTORIAL_TITLE_" + n);
  lang.SetLangValue(tmpTextTutorialDesc.Get(), "TUTORIAL_DESC_" + n);
}

}  // namespace plumvale
