// The plumvale executable: reads the command line, opens the host and starts the game there (a
// level to play, a level's board, or the scene flow).
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "app/app_host.h"
#include "app/app_options.h"
#include "app/board_start.h"
#include "app/packed_level.h"
#include "app/play_start.h"
#include "app/popup_preview.h"
#include "app/showcase_scene.h"
#include "app/start_scenes.h"
#include "composition/game_links.h"
#include "composition/map_tool_scene.h"
#include "core/scenes/scene_control_manager.h"
#include "editor/scene_map_tool.h"
#include "level/map_data.h"
#include "platform/runtime/scene.h"
#include "play/game_main.h"
#include "play/self_play_result.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/popup_manager.h"

namespace {

using plumvale::app::AppHost;
using plumvale::app::AppOptions;

// Loads the start's first scene; false when its level cannot be played.
bool StartGame(const AppOptions& opt) {
  using namespace plumvale::app;
  plumvale::InstallGameLinks();
  const int gid = opt.play > 0 ? opt.play : opt.board;
  // The level goes in before any scene is loaded, because the board is built from the current map
  // data. A gid of 0 means that neither option was given, and the step is skipped.
  if (gid > 0 && !InstallPackedLevel(gid)) return false;
  if (opt.play > 0) {
    RegisterPlayStartScene();
    platform::SceneManager::LoadSceneAdditive(PLAY_START_SCENE);
    if (opt.autoplay) EnablePlayAutopilot();
  } else if (opt.board > 0) {
    RegisterBoardStartScene();
    platform::SceneManager::LoadSceneAdditive(BOARD_START_SCENE);
  } else if (opt.editor) {
    quillon::gw::maptool::RegisterMapToolScene();
    // The editor is reached only without --play and --board, as those are tested first.
    platform::SceneManager::LoadSceneAdditive(quillon::gw::maptool::MAP_TOOL_SCENE);
  } else {
    RegisterStartScenes();
    LoadFirstScene();
    if (opt.showcase) {
      RegisterShowcaseScene();
      platform::SceneManager::LoadSceneAdditive(SHOWCASE_SCENE);
    }
  }
  // An unknown name fails the whole start, although the scenes are already loaded by now; main
  // then skips the frames and ends with status 1.
  if (!opt.popup.empty() && !OpenPopupPreview(opt.popup)) {
    std::fprintf(stderr,
                 "unknown popup %s (quit, coins, info, noads, level-start, level-quit, tutorial, "
                 "level-clear, bonus-box, game-over, purchase-failed or a popup type name)\n",
                 opt.popup.c_str());
    return false;
  }
  return true;
}

// What the run ends with: the result line and the exit status of each start.
int Finish(const AppOptions& opt, long frames) {
  if (opt.play > 0) {
    // Empty when there is no result to report, which is handled apart from a level that began and
    // was lost or cut short.
    const std::optional<plumvale::SelfPlayResult> played =
        plumvale::app::PlayResult(opt.play, frames);
    if (!played) {
      // The level never left its start popup: where the run stopped is its result.
      const plumvale::PopupType top = plumvale::PopupManager::IsInstantiated()
                                          ? plumvale::PopupManager::Instance().CurrentPopupType()
                                          : plumvale::PopupType::PopupNone;
      if (top == plumvale::PopupType::PopupNone)
        std::printf("level %d: not started, no popup open, %ld frames\n", opt.play, frames);
      else
        std::printf("level %d: not started (%s open), %ld frames\n", opt.play,
                    std::string(plumvale::PopupTypeName(top)).c_str(), frames);
      // A self-played level that never began counts as still playing, so that a script does not
      // take it for a normal end. By hand, stopping at the popup is a normal end.
      return opt.autoplay ? plumvale::SelfPlayResult::EXIT_PLAYING : 0;
    }
    const plumvale::SelfPlayResult& result = *played;
    std::printf("%s\n", result.ToLine().c_str());
    return opt.autoplay ? result.ExitCode() : 0;
  }
  if (opt.board > 0) {
    // The frames may have run without a board, since a failed build only logs an error; this is
    // where it reaches the exit status.
    if (!plumvale::app::BoardStartBuilt()) return 1;
    if (opt.headless) {
      const bool settled =
          plumvale::GameMain::main != nullptr && plumvale::GameMain::main->CanIWait();
      std::printf("level %d: board built, %s after %ld frames\n", opt.board,
                  settled ? "settled" : "still moving", frames);
    }
    return 0;
  }
  if (opt.editor && opt.headless) {
    const auto& main = plumvale::MapData::main;
    // The null test comes first because the map data may be unset; gid 0 also counts as no level.
    if (main && main->gid > 0)
      std::printf("editor: %d levels loaded, level %d shown\n", plumvale::MapData::LevelCount(),
                  main->gid);
    else
      std::printf("editor: %d levels loaded, no level shown\n", plumvale::MapData::LevelCount());
    return 0;
  }
  if (opt.headless)
    std::printf("scene changes: %d, in front: %d\n", plumvale::app::CompletedSceneChanges(),
                static_cast<int>(plumvale::SceneControlManager::Instance().CurrentSceneType));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  AppOptions opt;
  // Help and errors leave before the host exists, so no window opens for them. Asked-for help goes
  // to stdout with status 0, while a bad command line puts the same text on stderr with status 2.
  switch (plumvale::app::ParseAppOptions(argc, argv, opt)) {
    case plumvale::app::ParseResult::Help:
      plumvale::app::PrintUsage(stdout);
      return 0;
    case plumvale::app::ParseResult::Error:
      plumvale::app::PrintUsage(stderr);
      return 2;
    case plumvale::app::ParseResult::Run:
      break;
  }
  // Set before the host opens and any scene loads, so that no text is looked up in another
  // language first.
  if (!opt.lang.empty()) plumvale::LocalizingStringManager::languageOverride = opt.lang;

  AppHost host(opt);
  if (!host.Open(argv[0])) return 1;
  // Stays 1 if the start fails, and control still reaches the cleanup below.
  int status = 1;
  if (StartGame(opt)) {
    const bool selfPlay = opt.play > 0 && opt.autoplay;
    // Only a self-played level can end the run by itself; the empty function leaves that to the
    // window, a quit request or the frame limit.
    const long frames = host.Run(selfPlay ? plumvale::app::PlayFinished : std::function<bool()>{});
    status = Finish(opt, frames);
    // A screenshot that could not be written overrides even a cleared level, but the result line
    // is already printed.
    if (!host.WriteScreenshot()) status = 1;
  }
  // Drops the current level while the host is still alive, as its destructor runs only on return.
  plumvale::MapData::InstallMain(nullptr);
  return status;
}
