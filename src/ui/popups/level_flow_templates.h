#pragma once

namespace plumvale {

// The layouts of the level-flow popups (level start, start banner, quit, tutorial page, level
// clear, bonus box, game over, purchase failed), registered where the scene carries none.
class LevelFlowTemplates {
 public:
  static void RegisterMissing();
};

}  // namespace plumvale
