#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "boosters/booster_type.h"
#include "core/di/scene_singleton.h"
#include "core/profile/i_player_data_manager.h"

namespace plumvale {

// The player profile for the whole run: what the scene flow, game play and the container read.
// It lives in memory for the run; nothing is stored under preference keys.
class PlayerDataManager : public SceneSingleton<PlayerDataManager>,
                          public Kestrum::Managers::IPlayerDataManager {
 public:
  std::int32_t CurrentLevelNo = 1;
  std::int32_t lastPlayedLevel = -1;
  // Booster counts by BoosterType 0 to 7.
  std::array<std::int32_t, 8> BoosterCount{1, 1, 1, 1, 1, 1, 1, 1};
  std::array<BoosterType, 5> enableBoosterIndexes{BoosterType::Hammer, BoosterType::CandyPack,
                                                  BoosterType::HBomb, BoosterType::VBomb,
                                                  BoosterType::Shuffle};
  std::array<BoosterType, 3> enablePreBoosterIndexes{
      BoosterType::PrePlusMove, BoosterType::PreHBomb, BoosterType::PreSimpleBomb};
  // The pre-level boosters to place at the next level start, and the last choice on the popup.
  std::array<bool, 3> runPreBooster{};
  std::array<bool, 3> markPreBooster{};
  std::int32_t lastLevelStreakFailCount = 0;
  bool ExtraMoveAdWatched = false;
  std::int32_t PayCount = 0;

  bool IsPayUser() const { return PayCount > 0; }
  // Asks for the booster counts to be stored; with no stored profile, it counts the asks.
  void SaveBoosterData() { ++boosterSaveCount; }
  int boosterSaveCount = 0;

  const std::vector<std::int32_t>& RecentPurchasesIndices() const override {
    return recentPurchases_;
  }

 private:
  std::vector<std::int32_t> recentPurchases_;
};

}  // namespace plumvale
