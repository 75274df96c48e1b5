#pragma once

#include <string>
#include <vector>

namespace plumvale {

// The templates of the special chips, the small candy, the hit-taking blockers, the rock candy
// and their make and crush effects, and the blocker kinds' binding steps. Registered once per
// engine, after the board's own templates.
struct CrushTemplates {
  static void RegisterAll();
  // The templates the game scene's registry (ContentAssistant) serves.
  static const std::vector<std::string>& RegistryNames();
};

}  // namespace plumvale
