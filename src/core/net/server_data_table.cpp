/*
 * Keeps the game's tables and answers lookups from them. A server reply enters through SetTable,
 * which fills the coin and option maps, passes level and map rows to MapData and notes each table
 * received in listLoadedTable. LoadTableFromLocalFile is meant to follow: it saves the coin and
 * option rows that came, reads the cache for tables that did not, and drops the reply. Loading
 * options also updates the limits, tutorial levels and daily bonus settings derived from them.
 * Language rows take a separate path and come only from local files.
 */
#include "core/net/server_data_table.h"

#include <algorithm>
#include <charconv>
#include <random>

#include "core/debug/debug.h"
#include "core/di/app_services.h"
#include "core/net/local_data_manager.h"
#include "level/level_table_loader.h"
#include "level/map_data.h"
#include "platform/random/random.h"
#include "platform/services/platform_services.h"
#include "platform/settings/settings.h"
#include "platform/settings/settings_keys.h"
#include "platform/ui/text.h"

namespace plumvale {
namespace {

// Accepts text only if all of it is a number: "12" and "-3" pass, while "", " 12", "+5", "12a" and
// values beyond 32 bits fail. On failure out keeps its old value, which callers rely on.
bool ParseWhole(std::string_view text, std::int32_t& out) {
  std::int32_t v = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return false;
  out = v;
  return true;
}

// The level and map caches hold a bare row array or an object whose member holds it.
std::string RowArrayText(const std::string& text, const char* member) {
  // The prefix has no closing quote, so {"game" and {"games" both match it; the contains test
  // below then settles whether the exact member is there.
  const std::string head = std::string("{\"") + member;
  if (text.size() > 10 && text.compare(0, head.size(), head) == 0) {
    auto j = platform::json::ParseJson(text);
    if (j && j->is_object() && j->contains(member)) return (*j)[member].dump();
    return {};
  }
  return text;
}

void ReplaceAll(std::string& text, const std::string& token, const std::string& value) {
  // The search resumes behind the inserted value, so a value that contains its own token is not
  // expanded again and the loop ends.
  for (size_t at = text.find(token); at != std::string::npos;
       at = text.find(token, at + value.size()))
    text.replace(at, token.size(), value);
}

}  // namespace

void ServerDataTable::Awake() {
  SceneSingleton<ServerDataTable>::Awake();
  platform::PlatformServices* services = AppServices::Get();
  // Without app services the help address comes from the current settings instead.
  const platform::Settings& settings =
      services != nullptr ? services->AppSettings() : platform::Settings::Current();
  faqCsUrl = settings.GetString(platform::settings_keys::HELP_PAGE_URL);
}

// A table absent from the reply is passed on as null, which its loader ignores: the rows held so
// far stay and the table is not marked as loaded. The copy in serverTable is kept for
// LoadTableFromLocalFile to save from.
void ServerDataTable::SetTable(const ResPacketLoadGameTable* res) {
  if (res == nullptr) return;
  serverTable = *res;
  LoadTableSpecCoin(res->m_SPEC_COIN ? &*res->m_SPEC_COIN : nullptr);
  LoadTableSpecOption(res->m_SPEC_OPTION ? &*res->m_SPEC_OPTION : nullptr);
  LoadTableSpecGameLevelData(res->m_SPEC_GAME ? &*res->m_SPEC_GAME : nullptr);
  LoadTableSpecGameMapData(res->m_SPEC_MAP ? &*res->m_SPEC_MAP : nullptr);
}

// Repeated loads can enter the same name more than once; only its presence matters.
bool ServerDataTable::IsLoaded(const std::string& fileName) const {
  return std::find(listLoadedTable.begin(), listLoadedTable.end(), fileName) !=
         listLoadedTable.end();
}

void ServerDataTable::LoadTableSpecCoin(const std::vector<PacketDataSpecCoin>* rows) {
  if (rows == nullptr) return;
  m_dicTableCoin.clear();
  // When two rows share a lid, the later one wins.
  for (const auto& row : *rows) m_dicTableCoin[row.lid] = row;
  listLoadedTable.push_back(LocalDataManager::FILE_NAME_TABLE_SPEC_COIN);
}

void ServerDataTable::LoadTableSpecOption(const std::vector<PacketDataOption>* rows) {
  if (rows == nullptr) return;
  m_dicTableOption.clear();
  // The push list is parsed from the options, so it is dropped with them; otherwise
  // IsEnableLocalPush would go on answering from the previous table.
  listEnabledLocalPushIndex.reset();
  // Unlike the coin table, emplace keeps the first row when an option_id repeats.
  for (const auto& row : *rows) m_dicTableOption.emplace(row.option_id, row.option_value);
  listLoadedTable.push_back(LocalDataManager::FILE_NAME_TABLE_OPTION);
  ApplyOptionKeys();
}

// Reads the cached options. A missing or unreadable file changes nothing, since the map is cleared
// only once rows have parsed.
void ServerDataTable::LoadTableSpecOption() {
  const std::string text =
      LocalDataManager::GetFileContents(LocalDataManager::FILE_NAME_TABLE_OPTION, false);
  if (text.empty()) return;
  auto rows = platform::json::Parse<std::vector<PacketDataOption>>(text);
  if (!rows) {
    Debug::LogWarning("option table does not read as rows; keeping the current options");
    return;
  }
  LoadTableSpecOption(&*rows);
}

void ServerDataTable::ApplyOptionKeys() {
  // Works on a copy because SetOptionValue writes 0 for text that is not a number. With "abc" the
  // copy becomes 0, fails the test below and MAX_LEVEL survives.
  std::int32_t maxLevel = MAX_LEVEL;
  if (SetOptionValue("MAX_LEVEL", maxLevel)) {
    // A limit that is not a positive level number would lock every level.
    if (maxLevel > 0)
      MAX_LEVEL = maxLevel;
    else
      Debug::LogWarning("option MAX_LEVEL is not a positive level; keeping " +
                        std::to_string(MAX_LEVEL));
  }
  SetOptionValue("SESSION_TIME_MINUTE", SessionTimeMinute);
  EnableQuillonCrossPromotion = true;
  // Keys TUTORIAL_LV_1 to TUTORIAL_LV_7 fill entries 0 to 6. A missing key leaves its entry alone;
  // an unreadable one sets it to 0, which GetTutorialIndex never matches.
  for (int i = 1; i <= 7; ++i)
    SetOptionValue("TUTORIAL_LV_" + std::to_string(i), TutorialOpenLevel[i - 1]);
  SetOptionValue("Interstitial_GameClear_Count", InterstitalGameClearCount);
  // The bonus table reads its values back out of the option map, so the map must be filled by now.
  dailyBonusTable.SetTableFromOptionTable();
}

// Level rows are cached to disk at once, as map rows are, while coin and option rows wait in
// serverTable for LoadTableFromLocalFile.
void ServerDataTable::LoadTableSpecGameLevelData(const std::vector<PacketGameLevelData>* rows) {
  if (rows == nullptr) return;
  MapData::ReceiveServerGameData(*rows);
  LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_LEVEL_DATA,
                             platform::json::ToJson(*rows).dump());
  listLoadedTable.push_back(LocalDataManager::FILE_NAME_TABLE_LEVEL_DATA);
}

void ServerDataTable::LoadTableSpecGameMapData(const std::vector<PacketGameMapData>* rows) {
  if (rows == nullptr) return;
  MapData::ReceiveServerMapData(*rows);
  LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_MAP_DATA,
                             platform::json::ToJson(*rows).dump());
  listLoadedTable.push_back(LocalDataManager::FILE_NAME_TABLE_MAP_DATA);
}

// Treats each table by itself: one that came from the server is not read from disk, so an older
// cache cannot overwrite newer rows.
void ServerDataTable::LoadTableFromLocalFile() {
  if (IsLoaded(LocalDataManager::FILE_NAME_TABLE_SPEC_COIN)) {
    // serverTable is reset at the end, so a later call still finds the table marked as loaded but
    // has nothing to save.
    if (serverTable && serverTable->m_SPEC_COIN)
      LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_SPEC_COIN,
                                 platform::json::ToJson(*serverTable->m_SPEC_COIN).dump());
  } else {
    const std::string text =
        LocalDataManager::GetFileContents(LocalDataManager::FILE_NAME_TABLE_SPEC_COIN, false);
    if (auto rows = platform::json::Parse<std::vector<PacketDataSpecCoin>>(text)) {
      LoadTableSpecCoin(&*rows);
    } else if (!text.empty()) {
      // Empty text passes without a warning, as there may be no cache yet.
      Debug::LogWarning("coin table does not read as rows; keeping the current packages");
    }
  }
  if (IsLoaded(LocalDataManager::FILE_NAME_TABLE_OPTION)) {
    if (serverTable && serverTable->m_SPEC_OPTION)
      LocalDataManager::SaveFile(false, LocalDataManager::FILE_NAME_TABLE_OPTION,
                                 platform::json::ToJson(*serverTable->m_SPEC_OPTION).dump());
  } else {
    LoadTableSpecOption();
  }
  // These two readers do not add to listLoadedTable, so another call reads the files again.
  if (!IsLoaded(LocalDataManager::FILE_NAME_TABLE_LEVEL_DATA)) LoadGameLevelDataFromLocalFile();
  if (!IsLoaded(LocalDataManager::FILE_NAME_TABLE_MAP_DATA)) LoadGameMapDataFromLocalFile();
  // The maps hold their own copies of the rows, so the reply is no longer needed.
  serverTable.reset();
}

// True means that the cache file had text, not that its rows parsed; rows that do not parse leave
// MapData untouched.
bool ServerDataTable::LoadGameLevelDataFromLocalFile() {
  const std::string text =
      LocalDataManager::GetFileContents(LocalDataManager::FILE_NAME_TABLE_LEVEL_DATA, false);
  if (text.empty()) return false;
  if (auto rows = ParseLevelRows(RowArrayText(text, "game"))) MapData::ReceiveServerGameData(*rows);
  return true;
}

// Works like the level reader, including what its result means, with "map" as the wrapping member.
bool ServerDataTable::LoadGameMapDataFromLocalFile() {
  const std::string text =
      LocalDataManager::GetFileContents(LocalDataManager::FILE_NAME_TABLE_MAP_DATA, false);
  if (text.empty()) return false;
  if (auto rows = ParseMapRows(RowArrayText(text, "map"))) MapData::ReceiveServerMapData(*rows);
  return true;
}

// The result tells whether the key exists, not whether its value was readable. A missing key
// leaves target at its present value, so defaults survive; a value that is not a whole number sets
// it to 0.
bool ServerDataTable::SetOptionValue(const std::string& key, std::int32_t& target) const {
  auto it = m_dicTableOption.find(key);
  if (it == m_dicTableOption.end()) return false;
  if (!ParseWhole(it->second, target)) target = 0;
  return true;
}

bool ServerDataTable::SetOptionValue(const std::string& key, bool& target) const {
  auto it = m_dicTableOption.find(key);
  if (it == m_dicTableOption.end()) return false;
  // Only the exact text "1" turns the option on; "true" reads as false.
  target = it->second == "1";
  return true;
}

bool ServerDataTable::SetOptionValue(const std::string& key, std::string& target) const {
  auto it = m_dicTableOption.find(key);
  if (it == m_dicTableOption.end()) return false;
  target = it->second;
  return true;
}

// Parses the comma list on the first call after the options were loaded and answers from the
// stored result from then on.
bool ServerDataTable::IsEnableLocalPush(int index) {
  if (!listEnabledLocalPushIndex) {
    // Set even when the option is missing: the empty list then means that no index is enabled, and
    // the lookup is not repeated.
    listEnabledLocalPushIndex.emplace();
    std::string list;
    if (SetOptionValue("LOCAL_PUSH_ENABLE_INDEX", list)) {
      size_t start = 0;
      // For "1,3" the first pass takes 1 and moves start to 2, the second takes 3 and moves start
      // to 4, past the size of 3, which ends the loop.
      while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        std::int32_t v = 0;
        ParseWhole(list.substr(start, end - start), v);
        listEnabledLocalPushIndex->push_back(v);
        start = end + 1;
      }
    }
  }
  return std::find(listEnabledLocalPushIndex->begin(), listEnabledLocalPushIndex->end(), index) !=
         listEnabledLocalPushIndex->end();
}

// Returns the zero-based slot, so the level set by TUTORIAL_LV_3 gives 2, or -1 if no tutorial
// opens at this level. Level 0 is excluded because a slot holding 0 stands for no level.
int ServerDataTable::GetTutorialIndex(int level) const {
  for (size_t i = 0; i < TutorialOpenLevel.size(); ++i)
    if (TutorialOpenLevel[i] == level && level != 0) return static_cast<int>(i);
  return -1;
}

// GetBoosterTypeFromServerItemIndex is the inverse; a booster added to one switch needs its case
// in the other, or it turns into None on the way back.
ServerItemIndex ServerDataTable::GetBoosterItemIndex(BoosterType type) {
  switch (type) {
    case BoosterType::Hammer:
      return ServerItemIndex::BoosterHammer;
    case BoosterType::CandyPack:
      return ServerItemIndex::BoosterCandyPack;
    case BoosterType::HBomb:
      return ServerItemIndex::BoosterHBomb;
    case BoosterType::VBomb:
      return ServerItemIndex::BoosterVBomb;
    case BoosterType::PrePlusMove:
      return ServerItemIndex::PreBoosterPlusMove;
    case BoosterType::PreHBomb:
      return ServerItemIndex::PreBoosterHBomb;
    case BoosterType::PreSimpleBomb:
      return ServerItemIndex::PreBoosterSimpleBomb;
    default:
      return ServerItemIndex::None;
  }
}

// Items that are not boosters, such as coins, end as NONE.
BoosterType ServerDataTable::GetBoosterTypeFromServerItemIndex(ServerItemIndex index) {
  switch (index) {
    case ServerItemIndex::BoosterHammer:
      return BoosterType::Hammer;
    case ServerItemIndex::BoosterCandyPack:
      return BoosterType::CandyPack;
    case ServerItemIndex::BoosterHBomb:
      return BoosterType::HBomb;
    case ServerItemIndex::BoosterVBomb:
      return BoosterType::VBomb;
    case ServerItemIndex::PreBoosterPlusMove:
      return BoosterType::PrePlusMove;
    case ServerItemIndex::PreBoosterHBomb:
      return BoosterType::PreHBomb;
    case ServerItemIndex::PreBoosterSimpleBomb:
      return BoosterType::PreSimpleBomb;
    default:
      return BoosterType::NONE;
  }
}

// These are the game's own codes, not ISO ones: German is "GE" and Japanese "JP", where ISO 639
// has "de" and "ja". A language without a case gets English.
std::string ServerDataTable::GetLangCode(platform::SystemLanguage language) {
  using L = platform::SystemLanguage;
  switch (language) {
    case L::French:
      return "FR";
    case L::German:
      return "GE";
    case L::Italian:
      return "IT";
    case L::Japanese:
      return "JP";
    case L::Korean:
      return "KR";
    case L::Portuguese:
      return "PO";
    case L::Spanish:
      return "SP";
    case L::ChineseSimplified:
      return "CH";
    default:
      return "EN";
  }
}

std::string ServerDataTable::GetLangCode() {
  return GetLangCode(platform::SystemLanguageFromEnvironment());
}

void ServerDataTable::LoadLangTableFromLocalFile() {
  std::string text = LocalDataManager::GetFileContents(
      LocalDataManager::GetLangFileName(platform::SystemLanguageFromEnvironment()), false);
  // English steps in only when the language file yields no text. A file with text that does not
  // parse leaves the strings already loaded in place.
  if (text.empty()) text = LocalDataManager::GetFileContents("LangEN.txt", false);
  if (auto rows = platform::json::Parse<std::vector<PacketDataLanguageData>>(text))
    LoadLangTable(*rows);
}

void ServerDataTable::LoadLangTable(const std::vector<PacketDataLanguageData>& rows) {
  m_dicTableLang.clear();
  // Rows without a key are skipped, and the first row wins when a key repeats.
  for (const auto& row : rows)
    if (!row.lang_key.empty()) m_dicTableLang.emplace(row.lang_key, row);
}

// An unknown key and a blank value both give empty text, so callers cannot tell them apart.
std::string ServerDataTable::GetLangValue(const std::string& key) const {
  auto it = m_dicTableLang.find(key);
  if (it == m_dicTableLang.end()) return {};
  std::string text = it->second.lang_value;
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  // For "  Hi " first is 2 and the last letter is at 3, so the length is 3 - 2 + 1 = 2.
  text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  // Tables write a line break as a backslash followed by n. Converting after the trim keeps breaks
  // placed on purpose at either end.
  ReplaceAll(text, "\\n", "\n");
  return text;
}

std::string ServerDataTable::GetLangValueParam(
    const std::string& key, int level, int point, int star, int count, int episode, int stage,
    const std::string& name, const std::string& user_name, const std::string& item_name,
    const std::string& time, int sale, int coin, int token) const {
  std::string text = GetLangValue(key);
  if (text.empty()) return text;
  const std::pair<const char*, std::string> values[] = {{"[LEVEL]", std::to_string(level)},
                                                        {"[POINT]", std::to_string(point)},
                                                        {"[STAR]", std::to_string(star)},
                                                        {"[COUNT]", std::to_string(count)},
                                                        {"[EPISODE]", std::to_string(episode)},
                                                        {"[STAGE]", std::to_string(stage)},
                                                        {"[NAME]", name},
                                                        {"[USER_NAME]", user_name},
                                                        {"[ITEM_NAME]", item_name},
                                                        {"[TIME]", time},
                                                        {"[SALE]", std::to_string(sale)},
                                                        {"[COIN]", std::to_string(coin)},
                                                        {"[TOKEN]", std::to_string(token)}};
  // Each placeholder is tried on the whole text, so a string may use them in any order, repeat
  // them or leave them out. "[NAME] has [COUNT]" with Ann and 3 becomes "Ann has 3". The brackets
  // belong to the token, which keeps [NAME] from matching inside [USER_NAME].
  for (const auto& [token_, value] : values) ReplaceAll(text, token_, value);
  return text;
}

// A null label is ignored; an unknown key blanks the label.
void ServerDataTable::SetLangValue(platform::Text* label, const std::string& key) const {
  if (label != nullptr) label->text = GetLangValue(key);
}

void ServerDataTable::SetLangValueParam(platform::Text* label, const std::string& key, int level,
                                        int point, int star, int count, int episode, int stage,
                                        const std::string& name, const std::string& user_name,
                                        const std::string& item_name, const std::string& time,
                                        int sale, int coin, int token) const {
  if (label == nullptr) return;
  label->text = GetLangValueParam(key, level, point, star, count, episode, stage, name, user_name,
                                  item_name, time, sale, coin, token);
}

// Runs from ApplyOptionKeys. A key missing from the options leaves its field unchanged.
void LiteDailyBonusTable::SetTableFromOptionTable() {
  const ServerDataTable& t = ServerDataTable::Instance();
  t.SetOptionValue("DailyBonusCoinMin", coinValueMin);
  t.SetOptionValue("DailyBonusCoinMax", coinValueMax);
  t.SetOptionValue("DailyBonusHammerMin", boosterHammerValueMin);
  t.SetOptionValue("DailyBonusHammerMax", boosterHammerValueMax);
  t.SetOptionValue("DailyBonusCandyPackMin", boosterCandyPackValueMin);
  t.SetOptionValue("DailyBonusCandyPackMax", boosterCandyPackValueMax);
  t.SetOptionValue("DailyBonusPriorityCoin", priorityCoin);
  t.SetOptionValue("DailyBonusPriorityHammer", prioriyBoosterHammer);
  t.SetOptionValue("DailyBonusPriorityCandyPack", priorityBoosterCandyPack);
}

// Picks the kind of reward by weight, then an amount within that kind's limits. With priorities
// 50, 30 and 20, r runs from 0 to 99: below 50 gives coins, 50 to 79 hammers, 80 to 99 candy
// packs.
RewardItemData LiteDailyBonusTable::GetRandRewardItemData() const {
  // Both ends can be drawn, hence hi + 1. Limits that are equal or reversed give lo.
  auto draw = [](int lo, int hi) {
    if (hi <= lo) return lo;
    return platform::Random::Range(lo, hi + 1);
  };
  const int total = priorityCoin + prioriyBoosterHammer + priorityBoosterCandyPack;
  // With all three priorities at 0, r is 0, both tests below fail and the candy pack is given.
  const int r = total > 0 ? draw(0, total - 1) : 0;
  if (r < priorityCoin) return {ServerItemIndex::Coin, draw(coinValueMin, coinValueMax)};
  if (r < priorityCoin + prioriyBoosterHammer)
    return {ServerItemIndex::BoosterHammer, draw(boosterHammerValueMin, boosterHammerValueMax)};
  return {ServerItemIndex::BoosterCandyPack,
          draw(boosterCandyPackValueMin, boosterCandyPackValueMax)};
}

// Answers true at most once for a level while listUserRatedLevel keeps it. The level is noted when
// the question is asked, whether or not the player then gives a rating, so call this only when the
// prompt will really be shown.
bool RealTimeOptionData::AskLevelRating(int level) {
  if (!IsEnableUserLevelRating) return false;
  if (std::find(ListRatingLevel.begin(), ListRatingLevel.end(), level) == ListRatingLevel.end())
    return false;
  if (std::find(listUserRatedLevel.begin(), listUserRatedLevel.end(), level) !=
      listUserRatedLevel.end())
    return false;
  listUserRatedLevel.push_back(level);
  return true;
}

}  // namespace plumvale
