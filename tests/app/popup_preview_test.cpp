// `--popup KIND` opens what its name says over the start: a short name or any popup type name.
#include <gtest/gtest.h>

#include "app/app_options.h"
#include "app/popup_preview.h"
#include "core/scenes/scene_control_manager.h"
#include "tests/app/app_run.h"
#include "ui/popup_manager.h"

namespace plumvale::test {
namespace {

TEST(PopupPreview, EachNameOpensItsPopup) {
  AppRun run(app::AppOptions{}, false);
  ASSERT_TRUE(run.Started());
  ASSERT_TRUE(run.StepUntil([] {
    const auto& scenes = SceneControlManager::Instance();
    return scenes.CurrentSceneType == SceneType::Lobby && !scenes.IsChangeRunning();
  }));
  // These frames give the lobby time to open popups of its own before the cases begin.
  run.Step(30);
  // Both ways of naming are covered: short names, where "quit" opens PopupCommonYesNo, and full
  // type names, where "PopupSetting" opens itself.
  const struct {
    const char* kind;
    PopupType opens;
  } cases[] = {{"coins", PopupType::PopupShopCoin},       {"quit", PopupType::PopupCommonYesNo},
               {"info", PopupType::PopupCommonInfo},      {"game-over", PopupType::PopupGameOver},
               {"PopupSetting", PopupType::PopupSetting}, {"PopupNoAds", PopupType::PopupNoAds}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // Without this a popup from the case before could still be the current one, and the type check
    // would not show what this kind opened.
    PopupManager::Instance().CloseAllPopup(false);
    ASSERT_TRUE(app::OpenPopupPreview(c.kind));
    run.Step(2);
    EXPECT_EQ(PopupManager::Instance().CurrentPopupType(), c.opens);
  }
  // A name that matches no kind must be reported by false, not by opening some default popup.
  EXPECT_FALSE(app::OpenPopupPreview("no-such-popup"));
}

}  // namespace
}  // namespace plumvale::test
