#pragma once
// The player profile for the whole run. Every part lives under its own key in the preference
// store and every change made through an operation is written at once.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/analytics/app_event_vocabulary.h"
#include "core/di/scene_singleton.h"
#include "core/profile/i_player_data_manager.h"
#include "level/booster_type.h"
#include "platform/clock/date_time.h"
#include "platform/signal/signal.h"

namespace platform {
class Preferences;
class Clock;
}  // namespace platform

namespace plumvale {

enum class ServerItemIndex : std::int32_t;

// The geolocation service's reply.
struct LocationData {
  std::string countryCode;
};

class PlayerDataManager : public SceneSingleton<PlayerDataManager>,
                          public Kestrum::Managers::IPlayerDataManager {
 public:
  static constexpr char RecentPurchasesDelimiter = ',';
  static constexpr int RecentPurchaseLimitCount = 5;
  static constexpr const char* PayCountKey = "P_Count";
  static constexpr const char* PayTotalDollarKey = "P_Total";
  static constexpr const char* LastPayDateKey = "P_Date";
  static constexpr const char* DoubleShopEnabledKey = "P_DoubleShop";
  static constexpr const char* RecentPurchasesKey = "P_RecentPurchases";
  static constexpr const char* StepPackageIndexKey = "StepP_Index";
  static constexpr const char* NoAdPopupKey = "NoAdPopupSeenDate";
  static constexpr const char* NoAdsEnabledKey = "NoAdsEnabled";
  static constexpr const char* KEY_DEVICE_ID = "Device";
  // The secret this device made for itself; the commands that touch its own data on the game
  // server carry it, and the server keeps only its hash.
  static constexpr const char* KEY_DEVICE_SECRET = "DeviceSecret";
  // Where an earlier build kept a secret the server handed out to whoever named the device.
  static constexpr const char* KEY_SERVER_SECRET = "ServerSecret";

  const std::string KEY_HEADER_BOOSTER = "Booster_";
  const std::string KEY_LEVEL = "LocalGid";
  const std::string KEY_OPTION_SOUND_BGM = "SoundBGM";
  const std::string KEY_OPTION_SOUND_EFFECT = "SoundEffect";
  const std::string KEY_HEADER_LEVEL_SCORE = "LvS";
  const std::string KEY_HEADER_LEVEL_STAR = "LvP";
  const std::string KEY_HEADER_ALL_CLEAR_LEVEL_TAG = "AllClearedLevel";
  const std::string KEY_COIN = "CCC";

  std::int32_t lastLevelStreakFailCount = 0;
  std::int32_t adsCount = 0;
  std::map<int, std::int32_t> dicPlayedLevelScore;
  std::map<int, std::int32_t> dicPlayedLevelStarPoint;
  std::int32_t lastPlayedLevel = -1;
  bool IsFirstAppInstall = true;
  platform::DateTime lastLoginDateTime;
  std::array<BoosterType, 5> enableBoosterIndexes{BoosterType::Hammer, BoosterType::CandyPack,
                                                  BoosterType::HBomb, BoosterType::VBomb,
                                                  BoosterType::Shuffle};
  std::array<BoosterType, 3> enablePreBoosterIndexes{
      BoosterType::PrePlusMove, BoosterType::PreHBomb, BoosterType::PreSimpleBomb};
  // The pre-level boosters to place at the next level start, and the last choice on the popup.
  std::array<bool, 3> markPreBooster{};
  std::array<bool, 3> runPreBooster{};
  bool IsFirstPlayer = true;
  bool IsFirstSession = true;
  bool IsIPad = false;
  static inline std::int32_t firstGameLaunchTick = 0;
  platform::DateTime lastRecvDailyBonusDateTime;
  std::int32_t StepPackageIndex = 0;
  std::map<std::string, std::int32_t> dicSyncToServerEtc;
  std::int32_t PayCount = 0;
  float PayTotalDollar = 0.0f;
  std::int32_t LastPayUnixTimeStamp = 0;
  bool EnabledDoubleShopCoin = false;
  bool ExtraMoveAdWatched = false;
  static inline std::string deviceID;
  bool isBonusLevelClear = false;
  bool isSeansonSpinEventLevelClear = false;
  bool AllLevelCleared = false;
  std::int32_t CurrentLevelNo = 1;
  bool IsOnSoundBGM = true;
  bool IsOnSoundEffect = true;
  // Booster counts by BoosterType 0 to 7.
  std::array<std::int32_t, 8> BoosterCount{1, 1, 1, 1, 1, 1, 1, 1};
  // Whether a seasonal spin event runs now. The first-load scene connects the seasonal calendar;
  // unconnected (a level started from the command line, a test), none runs.
  static inline platform::Delegate<bool()> IsSeasonSpinEventRunning;

  PlayerDataManager();

  // Coins never go below 0.
  std::int32_t Coin() const { return coin_; }
  void SetCoinValue(std::int32_t value) { coin_ = value < 0 ? 0 : value; }
  void IncreaseCoin(int incCoin);
  void DecreaseCoin(int decCoin);
  void SetCoin(int coin);

  void UpdateBoosterData(BoosterType boosterType, int count);
  void IncreaseBoosterData(BoosterType boosterType, int incValue, app_event::ItemEarnedBy earnedBy);
  void IncreaseBoosterData(ServerItemIndex itemIndex, int incValue,
                           app_event::ItemEarnedBy earnedBy);
  void SaveBoosterData();
  int GetPreBoosterIndex(BoosterType boosterType) const;
  int GetBoosterUiIndexesFromBoosterType(BoosterType boosterType, bool needException) const;

  void RewardServerItem(ServerItemIndex itemIndex, int count, app_event::ItemEarnedBy earnedBy,
                        int gid, bool holdOnUpdateCoin);
  static std::string GetRewardCountValue(ServerItemIndex itemIndex, int count);

  void UpdateLevelScore(int gid, int score, int starPoint);
  void SaveLocalScoreAndStarPoint();
  void SaveCurrentLevel();

  void LoadLastDailyBonusDate();
  void SetDailyBonusReceived();
  static std::string GetSessionStartDateTimeString();
  static std::string GetSessionEndDateTimeString();
  static void SetSessionStartDateTimeString();
  static void SetSessionEndDateTimeString();

  static std::string GetDeviceID();
  // The device's own secret, made (32 random bytes as hex) the first time it is asked for.
  static std::string GetServerSecret();

  void RecordPurchasedProduct(int productIndex);
  void SavePayInfo();
  bool IsPayUser() const { return PayCount > 0; }
  void IncStepPackageIndex();
  const std::vector<std::int32_t>& RecentPurchasesIndices() const override {
    return recentPurchases_;
  }

  void SaveNoAdPopupLastSeenDate(const platform::DateTime& date);
  platform::DateTime GetNoAdPopupLastSeenDate() const;
  void SetNoAdsEnabled(bool isNoAdsEnabled);
  bool GetNoAdsEnabled() const;

  // packType is the member name of the booster pack ("CandyPack", "Hammer", ...).
  void SetBuyBoosterPack(const std::string& packType);
  int GetBuyBoosterPack(const std::string& packType) const;

  void SaveOptionSound();

  std::string CountryCode() const { return countryCode_; }
  // Accepts a reply's code only when it is two letters.
  bool AcceptCountryCode(const std::string& code);

  // The start-up steps; run once, when the component starts.
  void LoadProfile();
  // Counts the booster saves of the run (the level start checks it spends a booster once).
  int boosterSaveCount = 0;

  // The store behind the profile: the app's, or one in memory when no services are bound.
  static platform::Preferences& Prefs();
  static const platform::Clock& AppClock();

 protected:
  void Start() override;

 private:
  void StoreCoin();
  void CheckCountryCode();

  std::int32_t coin_ = 0;
  std::string countryCode_;
  std::vector<std::int32_t> recentPurchases_;
  bool loaded_ = false;
};

}  // namespace plumvale
