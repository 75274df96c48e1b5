/*
 * Chooses what a run shows from the parsed options and, when the frames are over, turns the state
 * it left behind into a result line and an exit status. Both functions test play first, then
 * board, then editor, and fall back to the lobby flow, so they agree on which start ran; a new
 * start needs its place in both. Scenes are not handed the level: it is installed as the current
 * one beforehand, and the results are read from the same kind of global state.
 */
#include "app/app_start.h"

#include <cstdio>
#include <optional>
#include <string>

#include "app/board_start.h"
#include "app/play_start.h"
#include "app/popup_preview.h"
#include "app/showcase_scene.h"
#include "app/start_level.h"
#include "app/start_scenes.h"
#include "composition/game_links.h"
#include "composition/map_tool_scene.h"
#include "core/scenes/scene_control_manager.h"
#include "editor/scene_map_tool.h"
#include "level/map_data.h"
#include "platform/runtime/scene.h"
#include "play/game_main.h"
#include "play/self_play_result.h"
#include "ui/popup_manager.h"

namespace plumvale::app {

bool StartGame(const AppOptions& opt) {
  InstallGameLinks();
  const int gid = opt.play > 0 ? opt.play : opt.board;
  // With neither --play nor --board gid is 0 and no level is installed. Otherwise this must come
  // before the scenes load, since they build from the current level.
  if (gid > 0 && !InstallStartLevel(gid)) return false;
  if (opt.play > 0) {
    RegisterPlayStartScene();
    platform::SceneManager::LoadSceneAdditive(PLAY_START_SCENE);
    if (opt.autoplay) EnablePlayAutopilot();
  } else if (opt.board > 0) {
    RegisterBoardStartScene();
    platform::SceneManager::LoadSceneAdditive(BOARD_START_SCENE);
  } else if (opt.editor) {
    quillon::gw::maptool::RegisterMapToolScene();
    RegisterLobbyScene();
    platform::SceneManager::LoadSceneAdditive(quillon::gw::maptool::MAP_TOOL_SCENE);
  } else {
    RegisterStartScenes();
    LoadFirstScene();
    if (opt.showcase) {
      RegisterShowcaseScene();
      platform::SceneManager::LoadSceneAdditive(SHOWCASE_SCENE);
    }
  }
  // Comes after the branches, so a popup can be opened over whichever start was chosen.
  if (!opt.popup.empty() && !OpenPopupPreview(opt.popup)) {
    std::fprintf(stderr, "unknown popup %s (%s, or a popup type name such as PopupShopCoin)\n",
                 opt.popup.c_str(), PopupPreviewNames().c_str());
    return false;
  }
  return true;
}

int FinishGame(const AppOptions& opt, long frames) {
  if (opt.play > 0) {
    const std::optional<SelfPlayResult> played = PlayResult(opt.play, frames);
    if (!played) return 1;
    // Played by hand and stopped before its level began: the popup it waited on is its state.
    if (!opt.autoplay && GameMain::main == nullptr && played->outcome == SelfPlayOutcome::Playing) {
      const PopupType top = PopupManager::IsInstantiated()
                                ? PopupManager::Instance().CurrentPopupType()
                                : PopupType::PopupNone;
      if (top == PopupType::PopupNone)
        std::printf("level %d: not started, no popup open, %ld frames\n", opt.play, frames);
      else
        std::printf("level %d: not started (%s open), %ld frames\n", opt.play,
                    std::string(PopupTypeName(top)).c_str(), frames);
      return 0;
    }
    std::printf("%s\n", played->ToLine().c_str());
    // Played by hand, a lost or unfinished level still ends with 0; only a self-played one reports
    // its outcome in the status.
    return opt.autoplay ? played->ExitCode() : 0;
  }
  if (opt.board > 0) {
    if (!BoardStartBuilt()) return 1;
    if (opt.headless) {
      // Without a GameMain the board is reported as still moving.
      const bool settled = GameMain::main != nullptr && GameMain::main->CanIWait();
      std::printf("level %d: board built, %s after %ld frames\n", opt.board,
                  settled ? "settled" : "still moving", frames);
    }
    return 0;
  }
  if (opt.editor && opt.headless) {
    const auto& main = MapData::main;
    // A map with gid 0 counts as no level shown, just like a missing map.
    if (main && main->gid > 0)
      std::printf("editor: %d levels loaded, level %d shown\n", MapData::LevelCount(), main->gid);
    else
      std::printf("editor: %d levels loaded, no level shown\n", MapData::LevelCount());
    return 0;
  }
  if (opt.headless)
    std::printf("scene changes: %d, in front: %d\n", CompletedSceneChanges(),
                static_cast<int>(SceneControlManager::Instance().CurrentSceneType));
  return 0;
}

}  // namespace plumvale::app
