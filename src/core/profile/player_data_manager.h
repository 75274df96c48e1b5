#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "boosters/booster_type.h"
#include "core/di/app_services.h"
#include "core/di/scene_singleton.h"
#include "core/profile/i_player_data_manager.h"
#include "platform/clock/date_time.h"
#include "platform/prefs/preferences.h"
#include "platform/services/platform_services.h"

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
  // The double-coin shop is offered.
  bool EnabledDoubleShopCoin = false;
  // True from the start of a run until a stored login or a long pause says otherwise.
  bool IsFirstSession = true;
  // The local time now under "SessionStartDateTime" / "SessionEndDateTime".
  static void SetSessionStartDateTimeString() { StoreLocalNow("SessionStartDateTime"); }
  static void SetSessionEndDateTimeString() { StoreLocalNow("SessionEndDateTime"); }
  // The coin balance.
  std::int32_t Coin() const { return coin_; }
  void IncreaseCoin(std::int32_t incCoin) { coin_ += incCoin; }
  void DecreaseCoin(std::int32_t decCoin) { coin_ -= decCoin; }

  bool IsPayUser() const { return PayCount > 0; }
  // Asks for the booster counts to be stored; with no stored profile, it counts the asks.
  void SaveBoosterData() { ++boosterSaveCount; }
  int boosterSaveCount = 0;

  const std::vector<std::int32_t>& RecentPurchasesIndices() const override {
    return recentPurchases_;
  }

 private:
  static void StoreLocalNow(const char* key) {
    if (platform::PlatformServices* services = AppServices::Get())
      services->Prefs().SetString(key, platform::FormatLocalNow(services->AppClock()));
  }
  std::vector<std::int32_t> recentPurchases_;
  std::int32_t coin_ = 0;
};

}  // namespace plumvale
