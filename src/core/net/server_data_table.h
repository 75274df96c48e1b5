/*
 * Holds the server's settings in one scene-wide object and offers them to the game as maps, typed
 * fields and lookups. Rows come in through SetTable or the LoadTable methods, and
 * PlayerDataManager::LoadProfile starts the load from local files. The SetOptionValue overloads
 * hand single options out as typed values. The level limit is static, so IsLockedLevel and
 * PlayerDataManager::UpdateLevelScore read it without the object.
 */
#pragma once
// The server game tables for the whole run: coin packages, option values and their typed
// settings, an optional language table; the level and map rows go to MapData's tables.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/di/scene_singleton.h"
#include "core/net/server_tables.h"
#include "level/booster_type.h"
#include "platform/device/system_language.h"

namespace platform {
// A forward declaration is enough because this header only passes Text by pointer; code that uses
// the label needs the full type.
class Text;
}

namespace plumvale {

// Value ranges and priorities for three kinds of daily reward: coins, hammers and candy packs.
// They are all zero until SetTableFromOptionTable has run.
class LiteDailyBonusTable {
 public:
  std::int32_t coinValueMin = 0;
  std::int32_t coinValueMax = 0;
  std::int32_t boosterHammerValueMin = 0;
  std::int32_t boosterHammerValueMax = 0;
  std::int32_t boosterCandyPackValueMin = 0;
  std::int32_t boosterCandyPackValueMax = 0;
  std::int32_t priorityCoin = 0;
  std::int32_t prioriyBoosterHammer = 0;
  std::int32_t priorityBoosterCandyPack = 0;

  void SetTableFromOptionTable();
  RewardItemData GetRandRewardItemData() const;
};

// AskLevelRating is not const, so a call may change the two level lists.
class RealTimeOptionData {
 public:
  bool IsEnableUserLevelRating = false;
  std::vector<std::int32_t> ListRatingLevel;
  std::vector<std::int32_t> listUserRatedLevel;
  bool AskLevelRating(int level);
};

class ServerDataTable : public SceneSingleton<ServerDataTable> {
 public:
  static constexpr std::int32_t PRICE_COIN_CONTINUE_GAME = 18;
  // One mutable value shared by the whole program. UpdateLevelScore compares against it to decide
  // whether the player has cleared the last level, so a change takes effect at the next finished
  // level.
  static inline std::int32_t MAX_LEVEL = 1400;
  static inline std::string UpdateURL;

  std::map<std::int32_t, PacketDataSpecCoin> m_dicTableCoin;
  std::map<std::string, std::string> m_dicTableOption;
  std::map<std::string, PacketDataLanguageData> m_dicTableLang;
  bool EnableQuillonCrossPromotion = false;
  bool EnableIOSInAppRating = true;
  std::int32_t InterstitalGameClearCount = 5;
  // The help page the help buttons open: the setting help.page_url, read when the table is made.
  std::string faqCsUrl;
  std::vector<std::string> listLoadedTable;
  // Empty until a reply is stored here, so test it before reading.
  std::optional<ResPacketLoadGameTable> serverTable;
  std::int32_t SessionTimeMinute = 10;
  bool EnableAndroidAppQuitCrossPromotionPopup = false;
  std::array<std::int32_t, 7> TutorialOpenLevel{};
  LiteDailyBonusTable dailyBonusTable;
  // The tokens stand in the order of GetLangValueParam's parameters, except that [CURRENCY] has no
  // parameter there. Being const, this member also makes the whole object non-assignable.
  const std::vector<std::string> listLangConvertFormatType{
      "[LEVEL]",     "[POINT]",     "[STAR]",     "[COUNT]", "[EPISODE]", "[STAGE]", "[NAME]",
      "[USER_NAME]", "[ITEM_NAME]", "[CURRENCY]", "[TIME]",  "[SALE]",    "[COIN]",  "[TOKEN]"};
  // An unset list and an empty list are different states here: the first means nothing was ever
  // stored.
  std::optional<std::vector<std::int32_t>> listEnabledLocalPushIndex;

  // Forgets only which tables were loaded; the rows already in the maps stay.
  void InitTable() { listLoadedTable.clear(); }
  void SetTable(const ResPacketLoadGameTable* res);
  void LoadTableSpecCoin(const std::vector<PacketDataSpecCoin>* rows);
  void LoadTableSpecOption(const std::vector<PacketDataOption>* rows);
  void LoadTableSpecOption();
  void LoadTableSpecGameLevelData(const std::vector<PacketGameLevelData>* rows);
  void LoadTableSpecGameMapData(const std::vector<PacketGameMapData>* rows);
  void LoadTableFromLocalFile();
  bool LoadGameLevelDataFromLocalFile();
  bool LoadGameMapDataFromLocalFile();
  bool IsLoaded(const std::string& fileName) const;

  // The type of target picks the overload. It must match exactly, since a non-const reference does
  // not bind to a converted value: a float target does not compile. The methods are const, so they
  // write to target and leave the option map alone.
  bool SetOptionValue(const std::string& key, std::int32_t& target) const;
  bool SetOptionValue(const std::string& key, bool& target) const;
  bool SetOptionValue(const std::string& key, std::string& target) const;
  bool IsEnableLocalPush(int index);
  int GetTutorialIndex(int level) const;
  // The limit itself is still open: with MAX_LEVEL at 1400, level 1400 gives false and 1401 gives
  // true.
  static bool IsLockedLevel(int gid) { return gid > MAX_LEVEL; }
  static int GetLimitLevel() { return MAX_LEVEL; }

  static ServerItemIndex GetBoosterItemIndex(BoosterType type);
  // PlayerDataManager::IncreaseBoosterData uses the result as a slot number and ignores one
  // outside 0 to 7.
  static BoosterType GetBoosterTypeFromServerItemIndex(ServerItemIndex index);

  static std::string GetLangCode(platform::SystemLanguage language);
  static std::string GetLangCode();
  void LoadLangTableFromLocalFile();
  void LoadLangTable(const std::vector<PacketDataLanguageData>& rows);
  std::string GetLangValue(const std::string& key) const;
  // The arguments go by position, so a caller that wants only coin must still pass everything
  // before it.
  std::string GetLangValueParam(const std::string& key, int level = 0, int point = 0, int star = 0,
                                int count = 0, int episode = 0, int stage = 0,
                                const std::string& name = {}, const std::string& user_name = {},
                                const std::string& item_name = {}, const std::string& time = {},
                                int sale = 0, int coin = 0, int token = 0) const;
  // The label shows the key's text (with the tokens filled in); a missing key empties it.
  void SetLangValue(platform::Text* label, const std::string& key) const;
  void SetLangValueParam(platform::Text* label, const std::string& key, int level = 0,
                         int point = 0, int star = 0, int count = 0, int episode = 0, int stage = 0,
                         const std::string& name = {}, const std::string& user_name = {},
                         const std::string& item_name = {}, const std::string& time = {},
                         int sale = 0, int coin = 0, int token = 0) const;

 protected:
  void Awake() override;

 private:
  void ApplyOptionKeys();
};

}  // namespace plumvale
