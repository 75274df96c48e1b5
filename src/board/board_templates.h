#pragma once

#include <string>
#include <vector>

namespace plumvale {

// The templates of the board and its pieces: cells, walls, the plain chips (ordinary,
// plus-five and chameleon) and their effects. Registered once per engine.
struct BoardTemplates {
  static void RegisterAll();
  // The templates the game scene's registry (ContentAssistant) serves: the board's own and
  // every blocker and marker template; those registered when the scene is built join it.
  static const std::vector<std::string>& RegistryNames();
};

}  // namespace plumvale
