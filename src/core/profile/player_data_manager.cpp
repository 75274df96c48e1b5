/*
 * Keeps the player's progress, coins, boosters, purchases and options in memory and mirrors them
 * to the preference store. Start triggers LoadProfile, which fills the fields once; after that
 * each change updates the field first and then writes it out. Changes to coins, boosters, levels
 * and purchases also end in Sync, which tells the server. Loading has to come first, because
 * several save methods write whole groups of fields and would replace stored values with defaults.
 */
#include "core/profile/player_data_manager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <memory>

#include "core/analytics/app_event_manager.h"
#include "core/debug/debug.h"
#include "core/di/app_services.h"
#include "core/net/network_manager.h"
#include "core/net/server_data_table.h"
#include "core/scenes/scene_control_manager.h"
#include "core/util/util_manager.h"
#include "platform/audio/sound_manager.h"
#include "platform/clock/clock.h"
#include "platform/crypto/encoding.h"
#include "platform/crypto/random.h"
#include "platform/json/json_record.h"
#include "platform/prefs/preferences.h"
#include "platform/services/platform_services.h"
#include "platform/settings/settings_keys.h"

namespace plumvale {

PLATFORM_JSON_RECORD(LocationData, countryCode)

namespace {

std::string BoosterKey(const std::string& header, int index) {
  return header + std::to_string(index);
}

// Text that does not parse gives an empty list, so a damaged score entry reads as no scores
// instead of stopping the load.
std::vector<int> ReadIntArray(const std::string& text) {
  auto values = platform::json::Parse<std::vector<int>>(text);
  return values ? *values : std::vector<int>{};
}

std::string NowText() { return platform::FormatLocalNow(PlayerDataManager::AppClock()); }

// Takes the UTC offset at the earlier moment, not the present one, so the local time is right even
// when the clocks changed in between.
platform::DateTime DayBeforeNow() {
  const platform::Clock& clock = PlayerDataManager::AppClock();
  const auto at = clock.Now() - std::chrono::hours(24);
  return platform::ToDateTime(at, clock.UtcOffsetSeconds(at));
}

// The server keeps progress only while it hears of it.
void Sync() {
  // With no network manager the change simply stays local.
  if (NetworkManager::IsInstantiated()) NetworkManager::Instance().SyncUserDataToServer();
}

}  // namespace

PlayerDataManager::PlayerDataManager() {
  lastLoginDateTime = platform::LocalNow(AppClock());
  lastRecvDailyBonusDateTime = lastLoginDateTime;
}

// Asks for the services on each call. Until they exist, all callers share one in-memory store that
// lasts as long as the process; nothing written there is copied over once the real store appears.
platform::Preferences& PlayerDataManager::Prefs() {
  if (platform::PlatformServices* services = AppServices::Get()) return services->Prefs();
  static std::unique_ptr<platform::Preferences> memory = platform::Preferences::InMemory();
  return *memory;
}

const platform::Clock& PlayerDataManager::AppClock() {
  if (platform::PlatformServices* services = AppServices::Get()) return services->AppClock();
  static platform::SystemClock clock;
  return clock;
}

void PlayerDataManager::Start() {
  SceneSingleton<PlayerDataManager>::Start();
  // Without the app's services (tests that set the profile by hand) there is no store to load.
  if (AppServices::Get() != nullptr) LoadProfile();
}

void PlayerDataManager::LoadProfile() {
  if (loaded_) return;
  // Set before any loading, so a call made while this one is still running returns at once. A
  // later call does not overwrite changes made in memory.
  loaded_ = true;
  platform::Preferences& p = Prefs();
  const platform::Clock& clock = AppClock();
  // The current time is only the fallback. Writing the result back fixes the first launch time,
  // and later runs read that same value.
  firstGameLaunchTick = p.GetInt("FirstGameLaunchTick_2",
                                 static_cast<std::int32_t>(platform::UnixSeconds(clock.Now())));
  p.SetInt("FirstGameLaunchTick_2", firstGameLaunchTick);
  SetCoinValue(p.GetInt(KEY_COIN, 0));
  // A booster that was never stored starts at 1, and a negative stored count becomes 0.
  for (int i = 0; i < 8; ++i)
    BoosterCount[i] = std::max(0, p.GetInt(BoosterKey(KEY_HEADER_BOOSTER, i), 1));
  // True only in the run that finds no stored flag or a stored 1; the next line makes later runs
  // see 0.
  IsFirstPlayer = p.GetInt("FirstPlay", 1) == 1;
  if (IsFirstPlayer) p.SetInt("FirstPlay", 0);

  PayCount = p.GetInt(PayCountKey, 0);
  PayTotalDollar = p.GetFloat(PayTotalDollarKey, 0.0f);
  LastPayUnixTimeStamp = p.GetInt(LastPayDateKey, 0);
  EnabledDoubleShopCoin = p.GetInt(DoubleShopEnabledKey, 0) != 0;
  StepPackageIndex = p.GetInt(StepPackageIndexKey, 0);
  recentPurchases_.clear();
  const std::string recent = p.GetString(RecentPurchasesKey, "");
  size_t start = 0;
  // Splits the text at the delimiter. The last piece has no delimiter after it, so end becomes the
  // text's size and start then moves past it, which ends the loop.
  while (start <= recent.size()) {
    size_t end = recent.find(RecentPurchasesDelimiter, start);
    if (end == std::string::npos) end = recent.size();
    const std::string piece = recent.substr(start, end - start);
    int value = 0;
    auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    // Keeps a piece only if all of it is a number: pieces 3, 12ab and 7 give 3 and 7, though
    // from_chars alone would accept the 12.
    if (!piece.empty() && ec == std::errc() && ptr == piece.data() + piece.size())
      recentPurchases_.push_back(value);
    start = end + 1;
  }

  dicPlayedLevelScore.clear();
  dicPlayedLevelStarPoint.clear();
  CurrentLevelNo = std::max(1, p.GetInt(KEY_LEVEL, 1));
  AllLevelCleared = p.GetBool(KEY_HEADER_ALL_CLEAR_LEVEL_TAG, false);
  // The list starts at level 1, so position i belongs to level i + 1: [500,800] means 500 for
  // level 1 and 800 for level 2.
  const auto scores = ReadIntArray(p.GetString(KEY_HEADER_LEVEL_SCORE, "[0]"));
  const auto stars = ReadIntArray(p.GetString(KEY_HEADER_LEVEL_STAR, "[0]"));
  for (size_t i = 0; i < scores.size(); ++i)
    dicPlayedLevelScore[static_cast<int>(i) + 1] = scores[i];
  for (size_t i = 0; i < stars.size(); ++i)
    dicPlayedLevelStarPoint[static_cast<int>(i) + 1] = stars[i];

  // Read before the new login time is written below, which would otherwise replace the only record
  // of the last visit.
  const std::string previousLogin = p.GetString("LastLoginDateTime", "");
  lastLoginDateTime = platform::LocalNow(clock);
  p.SetString("LastLoginDateTime", NowText());
  p.Flush();
  // Three cases: no stored login means a first install; a readable one becomes lastLoginDateTime
  // and marks a returning player; an unreadable one counts as a first install with a default date.
  if (previousLogin.empty()) {
    IsFirstAppInstall = true;
  } else if (auto parsed = platform::ParseDateTime(previousLogin, clock)) {
    lastLoginDateTime = *parsed;
    IsFirstAppInstall = false;
    IsFirstSession = false;
  } else {
    IsFirstAppInstall = true;
    lastLoginDateTime = platform::DateTime{};
  }

  lastLevelStreakFailCount = p.GetInt("lastLevelStreakFailCount", 0);
  IsOnSoundBGM = p.GetInt(KEY_OPTION_SOUND_BGM, 1) == 1;
  IsOnSoundEffect = p.GetInt(KEY_OPTION_SOUND_EFFECT, 1) == 1;
  platform::SoundManager::Instance().SetMusicVolume(IsOnSoundBGM ? 1.0f : 0.0f);
  platform::SoundManager::Instance().SetEffectsOff(!IsOnSoundEffect);
  if (!IsOnSoundEffect) {
    platform::SoundManager::Instance().StopAllSFX();
    platform::SoundManager::Instance().SetEffectVolume(0.0f);
  }

  // Tests that build their own level tables run without platform services: the packed tables
  // are the app's start, not theirs.
  if (AppServices::Get() != nullptr &&
      SceneControlManager::Instance().CurrentSceneType != SceneType::MapTool)
    ServerDataTable::Instance().LoadTableFromLocalFile();

  markPreBooster = {};
  runPreBooster = {};
  countryCode_ = p.GetString("CountryCode", "");
  // The lookup runs only while no code is stored. Its answer arrives through a callback, so
  // countryCode_ may still be empty when LoadProfile returns.
  if (countryCode_.empty()) CheckCountryCode();
  AppEventManager::Instance().Initialize();
}

void PlayerDataManager::CheckCountryCode() {
  platform::PlatformServices* services = AppServices::Get();
  if (services == nullptr) return;
  const std::string host = services->AppSettings().GetString(platform::settings_keys::GEO_HOST);
  // Without a configured host no request is made and the country code stays as it is.
  if (host.empty()) return;
  const std::string key =
      services->AppSettings().GetString(platform::settings_keys::GEO_ACCESS_KEY);
  services->Http().Get(host + "/json/", {{"fields", "49155"}, {"key", key}},
                       [](const platform::HttpResponse& r) {
                         // The reply can arrive after the manager is gone. The callback therefore
                         // captures no pointer to it and checks that an instance exists before
                         // using it.
                         if (!IsInstantiated() || !r.ok()) return;
                         auto reply = platform::json::ParseRecord<LocationData>(r.body);
                         if (reply) Instance().AcceptCountryCode(reply->countryCode);
                       });
}

bool PlayerDataManager::AcceptCountryCode(const std::string& code) {
  // The length test comes first so that both characters exist. The casts matter because isalpha is
  // undefined for negative char values. So "de" passes, while "deu" and "d1" are refused and leave
  // the stored code unchanged.
  if (code.size() != 2 || !std::isalpha(static_cast<unsigned char>(code[0])) ||
      !std::isalpha(static_cast<unsigned char>(code[1]))) {
    Debug::LogWarning("country lookup: ignored a reply that is not a two-letter code");
    return false;
  }
  countryCode_ = code;
  Prefs().SetString("CountryCode", code);
  return true;
}

// The shared ending of the three coin methods: the new balance is on disk before the server sync
// is asked for.
void PlayerDataManager::StoreCoin() {
  Prefs().SetInt(KEY_COIN, coin_);
  Prefs().Flush();
  Sync();
}

void PlayerDataManager::IncreaseCoin(int incCoin) {
  SetCoinValue(coin_ + incCoin);
  StoreCoin();
}

void PlayerDataManager::DecreaseCoin(int decCoin) {
  SetCoinValue(coin_ - decCoin);
  StoreCoin();
}

void PlayerDataManager::SetCoin(int coin) {
  SetCoinValue(coin);
  StoreCoin();
}

// A type outside the 8 slots is ignored without a save, and a negative count is stored as 0.
void PlayerDataManager::UpdateBoosterData(BoosterType boosterType, int count) {
  const int index = static_cast<int>(boosterType);
  if (index < 0 || index >= 8) return;
  BoosterCount[index] = std::max(0, count);
  SaveBoosterData();
}

void PlayerDataManager::IncreaseBoosterData(BoosterType boosterType, int incValue,
                                            app_event::ItemEarnedBy earnedBy) {
  const int index = static_cast<int>(boosterType);
  // UpdateBoosterData checks the range too, but the count is read here before that call.
  if (index < 0 || index >= 8) return;
  const int before = BoosterCount[index];
  // Sent before the update, with the old count passed along: going from 2 by 3, the event carries
  // 2 as the count before and 3 as the gain, and then 5 is saved.
  AppEventManager::Instance().SendAppEventInGameItemEarned(boosterType, earnedBy, incValue, 0,
                                                           before);
  UpdateBoosterData(boosterType, before + incValue);
}

void PlayerDataManager::IncreaseBoosterData(ServerItemIndex itemIndex, int incValue,
                                            app_event::ItemEarnedBy earnedBy) {
  IncreaseBoosterData(ServerDataTable::GetBoosterTypeFromServerItemIndex(itemIndex), incValue,
                      earnedBy);
}

void PlayerDataManager::SaveBoosterData() {
  ++boosterSaveCount;
  platform::Preferences& p = Prefs();
  // Writes all 8 counts, not just the changed one, so direct edits to BoosterCount are saved here
  // too.
  for (int i = 0; i < 8; ++i)
    p.SetInt(BoosterKey(KEY_HEADER_BOOSTER, i), std::max(0, BoosterCount[i]));
  p.Flush();
  Sync();
}

// 0 is also the answer for types that are not pre-boosters, so check the type before calling.
int PlayerDataManager::GetPreBoosterIndex(BoosterType boosterType) const {
  if (boosterType == BoosterType::PreHBomb) return 1;
  if (boosterType == BoosterType::PreSimpleBomb) return 2;
  return 0;
}

// If a type is listed twice, the last position wins. With needException a missing type gives 0,
// which looks the same as the first position; without it the answer is -1.
int PlayerDataManager::GetBoosterUiIndexesFromBoosterType(BoosterType boosterType,
                                                          bool needException) const {
  int found = -1;
  for (size_t i = 0; i < enableBoosterIndexes.size(); ++i)
    if (enableBoosterIndexes[i] == boosterType) found = static_cast<int>(i);
  if (found >= 0) return found;
  return needException ? 0 : -1;
}

void PlayerDataManager::RewardServerItem(ServerItemIndex itemIndex, int count,
                                         app_event::ItemEarnedBy earnedBy, int gid,
                                         bool /*holdOnUpdateCoin*/) {
  switch (itemIndex) {
    case ServerItemIndex::Coin:
      // The coins are added first, so the event works back from the new balance: 100 coins plus 50
      // reports 100 before, 50 earned and 150 after.
      IncreaseCoin(count);
      AppEventManager::Instance().SendAppEventCoinEarned(gid, coin_ - count, count, coin_,
                                                         earnedBy);
      break;
    case ServerItemIndex::BoosterHammer:
    case ServerItemIndex::BoosterCandyPack:
    case ServerItemIndex::BoosterHBomb:
    case ServerItemIndex::BoosterVBomb:
    case ServerItemIndex::PreBoosterPlusMove:
    case ServerItemIndex::PreBoosterHBomb:
    case ServerItemIndex::PreBoosterSimpleBomb:
      IncreaseBoosterData(itemIndex, count, earnedBy);
      break;
    // None and any number not listed above change nothing and send no event.
    default:
      break;
  }
}

std::string PlayerDataManager::GetRewardCountValue(ServerItemIndex, int count) {
  return "x " + std::to_string(count);
}

void PlayerDataManager::UpdateLevelScore(int gid, int score, int starPoint) {
  // A result for a level the player has not reached is dropped without saving.
  if (CurrentLevelNo < gid) return;
  // Only the first clear of the newest level moves progress or sets the flags; replaying an older
  // level can only improve its score.
  if (gid == CurrentLevelNo) {
    if (!AllLevelCleared) {
      // Multiples of 10 are taken first, so level 20 sets the bonus flag and never the spin flag,
      // while level 15 can set the spin flag.
      if (gid % 10 == 0) {
        isBonusLevelClear = true;
      } else if (gid % 5 == 0 && IsSeasonSpinEventRunning.Ask(false)) {
        isSeansonSpinEventLevelClear = true;
      }
    }
    const int maxLevel = ServerDataTable::MAX_LEVEL;
    // With a limit of 1400, clearing 1399 moves on to 1400, and clearing 1400 sets AllLevelCleared
    // and stays there.
    if (gid + 1 > maxLevel) {
      AllLevelCleared = true;
      // The last level stays the current one; a lowered limit never takes a level away.
      CurrentLevelNo = std::max(gid, maxLevel);
    } else {
      CurrentLevelNo = gid + 1;
    }
  }
  // The score table keeps the best result of each level.
  if (gid >= 1) {
    // The index operator adds a missing level with 0, so a first result is compared with 0.
    dicPlayedLevelScore[gid] = std::max(dicPlayedLevelScore[gid], score);
    dicPlayedLevelStarPoint[gid] = std::max(dicPlayedLevelStarPoint[gid], starPoint);
  }
  SaveLocalScoreAndStarPoint();
}

void PlayerDataManager::SaveLocalScoreAndStarPoint() {
  if (CurrentLevelNo == 0) return;
  // Levels 1 to CurrentLevelNo - 1, and the last level too once every level is cleared.
  const int count = CurrentLevelNo - 1 + (AllLevelCleared ? 1 : 0);
  platform::json::Json scores = platform::json::Json::array();
  platform::json::Json stars = platform::json::Json::array();
  // A level without a result is written as 0 to keep later ones in position: with CurrentLevelNo 4
  // and results for levels 1 and 3 only, the list has three entries and the middle one is 0.
  // LoadProfile relies on this order.
  for (int k = 1; k <= count; ++k) {
    auto s = dicPlayedLevelScore.find(k);
    auto p = dicPlayedLevelStarPoint.find(k);
    scores.push_back(s == dicPlayedLevelScore.end() ? 0 : s->second);
    stars.push_back(p == dicPlayedLevelStarPoint.end() ? 0 : p->second);
  }
  Prefs().SetString(KEY_HEADER_LEVEL_SCORE, scores.dump());
  Prefs().SetString(KEY_HEADER_LEVEL_STAR, stars.dump());
  SaveCurrentLevel();
  Prefs().Flush();
}

// Does not flush by itself; SaveLocalScoreAndStarPoint does so right after calling it.
void PlayerDataManager::SaveCurrentLevel() {
  Prefs().SetInt(KEY_LEVEL, CurrentLevelNo);
  Prefs().SetBool(KEY_HEADER_ALL_CLEAR_LEVEL_TAG, AllLevelCleared);
  Sync();
}

void PlayerDataManager::LoadLastDailyBonusDate() {
  auto parsed = platform::ParseDateTime(Prefs().GetString("LastDailyBonus", ""), AppClock());
  // A missing or unreadable date counts as a bonus received 24 hours ago.
  lastRecvDailyBonusDateTime = parsed ? *parsed : DayBeforeNow();
}

void PlayerDataManager::SetDailyBonusReceived() {
  Prefs().SetString("LastDailyBonus", NowText());
  lastRecvDailyBonusDateTime = platform::LocalNow(AppClock());
  Sync();
}

std::string PlayerDataManager::GetSessionStartDateTimeString() {
  return Prefs().GetString("SessionStartDateTime", "");
}
std::string PlayerDataManager::GetSessionEndDateTimeString() {
  return Prefs().GetString("SessionEndDateTime", "");
}
void PlayerDataManager::SetSessionStartDateTimeString() {
  Prefs().SetString("SessionStartDateTime", NowText());
}
void PlayerDataManager::SetSessionEndDateTimeString() {
  Prefs().SetString("SessionEndDateTime", NowText());
}

// Looks in memory, then in the store, then asks the device. An id once stored is kept even if the
// device later reports another. An empty answer is not stored, so the next call tries again.
std::string PlayerDataManager::GetDeviceID() {
  if (!deviceID.empty()) return deviceID;
  deviceID = Prefs().GetString(KEY_DEVICE_ID, "");
  if (deviceID.empty()) {
    if (platform::PlatformServices* services = AppServices::Get())
      deviceID = services->DeviceServices().UniqueDeviceId();
    if (!deviceID.empty()) {
      Prefs().SetString(KEY_DEVICE_ID, deviceID);
      Prefs().Flush();
    }
  }
  return deviceID;
}

std::string PlayerDataManager::GetServerSecret() {
  std::string secret = Prefs().GetString(KEY_DEVICE_SECRET, "");
  if (!secret.empty()) return secret;
  // A secret an earlier server handed out may have gone to anyone who named this device: it is
  // dropped, never reused.
  Prefs().DeleteKey(KEY_SERVER_SECRET);
  // Hex uses two characters per byte, so the 32 random bytes become 64 characters.
  secret = platform::crypto::HexEncode(platform::crypto::RandomBytes(32));
  Prefs().SetString(KEY_DEVICE_SECRET, secret);
  // Flushed before the secret is handed out, so that a crash right afterwards does not lead to a
  // different one on the next start.
  Prefs().Flush();
  return secret;
}

// Changes memory only; SavePayInfo writes the list. The oldest entries sit at the front and are
// dropped first once the limit is passed.
void PlayerDataManager::RecordPurchasedProduct(int productIndex) {
  recentPurchases_.push_back(productIndex);
  while (static_cast<int>(recentPurchases_.size()) > RecentPurchaseLimitCount)
    recentPurchases_.erase(recentPurchases_.begin());
}

void PlayerDataManager::SavePayInfo() {
  platform::Preferences& p = Prefs();
  p.SetInt(PayCountKey, PayCount);
  p.SetFloat(PayTotalDollarKey, PayTotalDollar);
  p.SetInt(LastPayDateKey, LastPayUnixTimeStamp);
  p.SetInt(DoubleShopEnabledKey, EnabledDoubleShopCoin ? 1 : 0);
  // An empty list leaves the stored text as it was rather than clearing it.
  if (!recentPurchases_.empty()) {
    std::string text;
    for (int v : recentPurchases_) {
      if (!text.empty()) text += RecentPurchasesDelimiter;
      text += std::to_string(v);
    }
    p.SetString(RecentPurchasesKey, text);
  }
  p.Flush();
  Sync();
}

void PlayerDataManager::IncStepPackageIndex() {
  // Stops at 4: an index of 3 becomes 4, and 4 stays 4.
  StepPackageIndex = std::min(StepPackageIndex + 1, 4);
  Prefs().SetInt(StepPackageIndexKey, StepPackageIndex);
  Prefs().Flush();
  Sync();
}

void PlayerDataManager::SaveNoAdPopupLastSeenDate(const platform::DateTime& date) {
  // The 64-bit tick count is kept as decimal text, which GetNoAdPopupLastSeenDate reads back.
  Prefs().SetString(NoAdPopupKey, std::to_string(platform::WallTicks(date)));
  Prefs().Flush();
}

platform::DateTime PlayerDataManager::GetNoAdPopupLastSeenDate() const {
  const std::string text = Prefs().GetString(NoAdPopupKey, "");
  std::int64_t ticks = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  // Missing text, trailing characters, a number too large for 64 bits and a negative one all
  // become tick 0, the earliest date this can return.
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || ticks < 0) ticks = 0;
  return platform::DateTimeFromWallTicks(ticks);
}

void PlayerDataManager::SetNoAdsEnabled(bool isNoAdsEnabled) {
  Prefs().SetBool(NoAdsEnabledKey, isNoAdsEnabled);
  Prefs().Flush();
}

bool PlayerDataManager::GetNoAdsEnabled() const { return Prefs().GetBool(NoAdsEnabledKey, false); }

void PlayerDataManager::SetBuyBoosterPack(const std::string& packType) {
  // Each pack type has its own key, made by joining the two texts; GetBuyBoosterPack must build it
  // the same way, and it answers 0 for a pack never bought.
  const std::string key = "BuyBoosterV2" + packType;
  dicSyncToServerEtc[key] = 1;
  Prefs().SetInt(key, 1);
}

int PlayerDataManager::GetBuyBoosterPack(const std::string& packType) const {
  return Prefs().GetInt("BuyBoosterV2" + packType, 0);
}

// Stores both switches and applies them to the sound manager at once, so a change is heard without
// a restart. LoadProfile reads the same two keys and treats a missing one as on.
void PlayerDataManager::SaveOptionSound() {
  Prefs().SetInt(KEY_OPTION_SOUND_BGM, IsOnSoundBGM ? 1 : 0);
  Prefs().SetInt(KEY_OPTION_SOUND_EFFECT, IsOnSoundEffect ? 1 : 0);
  platform::SoundManager::Instance().SetMusicVolume(IsOnSoundBGM ? 1.0f : 0.0f);
  platform::SoundManager::Instance().SetEffectVolume(IsOnSoundEffect ? 1.0f : 0.0f);
}

}  // namespace plumvale
