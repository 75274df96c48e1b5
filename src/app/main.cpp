#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/board_start.h"
#include "app/start_scenes.h"
#include "core/game_info.h"
#include "core/scene_control_manager.h"
#include "platform/build_info.h"
#include "platform/runtime/engine.h"

int main(int argc, char** argv) {
  int frames = 300;
  // Development start: --board GID opens that level's board (until the lobby exists).
  plumvale::app::BoardStartOptions board;
  bool boardStart = false;
  bool framesGiven = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
      framesGiven = true;
    } else if (std::strcmp(argv[i], "--board") == 0 && i + 1 < argc) {
      boardStart = true;
      board.gid = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--headless") == 0) {
      board.headless = true;
    } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      board.screenshot = argv[++i];
    } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
      board.seed = std::strtoull(argv[++i], nullptr, 10);
    }
  }
  if (boardStart) {
    if (framesGiven) board.frames = frames;
    return plumvale::app::RunBoard(board);
  }
  std::printf("%s (%s)\n", plumvale::GameName(), platform::EngineName());

  platform::Engine engine;
  plumvale::app::RegisterStartScenes();
  plumvale::app::LoadFirstScene();
  for (int i = 0; i < frames; ++i) engine.StepFrame();
  std::printf("scene changes: %d, in front: %d\n", plumvale::app::CompletedSceneChanges(),
              static_cast<int>(plumvale::SceneControlManager::Instance().CurrentSceneType));
  return 0;
}
