#pragma once

#include <array>

#include "core/di/scene_singleton.h"
#include "level/score_type.h"

namespace plumvale {

// The unit score of each kind of crush.
class ScoreManager : public SceneSingleton<ScoreManager> {
 public:
  static constexpr int baseBlockScore = 20;

  std::array<int, static_cast<int>(ScoreType::Max)> scoreArray = {
      60,  60,  120, 200, 120, 200, 120, 200, 120, 200,  240,
      240, 320, 520, 320, 240, 520, 400, 600, 800, 3000, 4000};

  // 0 for None and for a value outside the table.
  int GetScoreUnit(ScoreType scoreType) const;
};

}  // namespace plumvale
