#pragma once

namespace plumvale {

// The layouts of the reward, settings and app-quit popups. A name that is already registered
// (a test's own layout) is left as it is. Built for the screen's orientation when instantiated.
class RewardSettingQuitTemplates {
 public:
  static void RegisterMissing();
  // Registers the three over whatever layout holds the names.
  static void RegisterAll();
};

}  // namespace plumvale
