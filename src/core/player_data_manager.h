#pragma once

#include <cstdint>
#include <vector>

#include "core/i_player_data_manager.h"
#include "core/scene_singleton.h"

namespace plumvale {

// The player profile for the whole run. Only what the scene flow and the container need is here
// so far; the stored profile comes with its preference keys.
class PlayerDataManager : public SceneSingleton<PlayerDataManager>, public Kestrum::Managers::IPlayerDataManager {
 public:
  std::int32_t CurrentLevelNo = 1;

  const std::vector<std::int32_t>& RecentPurchasesIndices() const override { return recentPurchases_; }

 private:
  std::vector<std::int32_t> recentPurchases_;
};

}  // namespace plumvale
