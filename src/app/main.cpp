#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/start_scenes.h"
#include "core/game_info.h"
#include "core/scene_control_manager.h"
#include "platform/build_info.h"
#include "platform/runtime/engine.h"

int main(int argc, char** argv) {
  int frames = 300;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atoi(argv[++i]);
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
