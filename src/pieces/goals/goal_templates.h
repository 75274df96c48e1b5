#pragma once

#include <string>
#include <vector>

namespace plumvale {

// The templates of the goal pieces (bring-down items, crackers, numbered chocolates, rescue
// friends, road connection pieces, pockets, road gates), their marks and effects, and their
// blocker kinds' binding steps. Registered with the crush templates.
struct GoalTemplates {
  static void RegisterAll();
  // The templates the game scene's registry (ContentAssistant) serves.
  static const std::vector<std::string>& RegistryNames();
};

}  // namespace plumvale
