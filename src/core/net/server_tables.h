/*
 * Defines the records that carry table rows and replies between JSON and the game, plus small
 * in-memory records for rewards and shop packages. The row structs are the elements of the reply
 * structs, and ServerDataTable::SetTable takes a whole ResPacketLoadGameTable. The JSON macros
 * name the fields of each struct, and the derived form also names its base. ServerItemIndex is the
 * shared item number that ties rewards to boosters and coins.
 */
#pragma once
// The rows of the server's game tables and the reward and shop records that share them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/net/packet_base.h"
#include "level/packet_game_level_data.h"
#include "level/packet_game_map_data.h"
#include "platform/json/json_record.h"

namespace plumvale {

// The numbers are fixed by hand and have gaps (2 to 6 and 9 to 15), so do not renumber them or
// loop over them as if each had an item. Max is one past the last item, 21.
enum class ServerItemIndex : std::int32_t {
  None = 0,
  Coin = 1,
  BoosterHammer = 7,
  BoosterCandyPack = 8,
  BoosterShuffle = 16,
  BoosterHBomb = 17,
  BoosterVBomb = 18,
  PreBoosterPlusMove = 19,
  PreBoosterHBomb = 20,
  PreBoosterSimpleBomb = 21,
  Max = 22,
};

struct PacketDataSpecCoin {
  std::int32_t coin = 0;
  std::int32_t lid = 0;
  std::int32_t mark = 0;
  float price = 0.0f;
  float rate = 0.0f;
  std::int32_t view = 0;
  std::int32_t secret_sale_add = 0;
  std::int32_t coin_shop_add = 0;
};
// The list repeats each field of the struct by its exact name, so renaming a field means changing
// it here as well.
PLATFORM_JSON_RECORD(PacketDataSpecCoin, coin, lid, mark, price, rate, view, secret_sale_add,
                     coin_shop_add)

struct PacketDataOption {
  std::string option_id;
  // Text even when the option is a number or a switch; ServerDataTable::SetOptionValue offers the
  // typed forms.
  std::string option_value;
};
PLATFORM_JSON_RECORD(PacketDataOption, option_id, option_value)

struct PacketDataTableVersion {
  std::int32_t seq = 0;
  std::string table_name;
  std::int32_t table_version = 0;
};
PLATFORM_JSON_RECORD(PacketDataTableVersion, seq, table_name, table_version)

struct PacketDataLanguageData {
  std::string lang_key;
  std::string lang_value;
};
PLATFORM_JSON_RECORD(PacketDataLanguageData, lang_key, lang_value)

struct PacketDataLanguage : PacketDataBase {
  std::vector<PacketDataLanguageData> mobile_lang;
};
PLATFORM_JSON_RECORD_DERIVED(PacketDataLanguage, PacketDataBase, mobile_lang)

struct PacketDataSpecItemData {
  std::int32_t iid = 0;
  std::int32_t normal_cnt = 0;
  std::int32_t normal_price = 0;
  std::int32_t mark = 0;
  std::int32_t sale_rate = 0;
  PacketDataSpecItemData() = default;
  // saleRate comes before mark here, while the fields stand the other way round. Both are
  // integers, so swapped arguments still compile: (7, 3, 100, 20, 1) means a sale rate of 20 and a
  // mark of 1.
  PacketDataSpecItemData(int iid_, int normalCnt, int normalPrice, int saleRate, int mark_)
      : iid(iid_),
        normal_cnt(normalCnt),
        normal_price(normalPrice),
        mark(mark_),
        sale_rate(saleRate) {}
};

// A default-made reward is None with value 0, which RewardServerItem ignores.
struct RewardItemData {
  ServerItemIndex item_index = ServerItemIndex::None;
  std::int32_t value = 0;
  RewardItemData() = default;
  RewardItemData(ServerItemIndex itemIndex, int value_) : item_index(itemIndex), value(value_) {}
};

// The constructor removes the implicit default one, so a vector of these cannot be resized to a
// larger size without giving a value.
struct RewardBoxProbData {
  ServerItemIndex item_index = ServerItemIndex::None;
  std::int32_t value = 0;
  std::int32_t prob = 0;
  RewardBoxProbData(ServerItemIndex itemIndex, int value_, int prob_)
      : item_index(itemIndex), value(value_), prob(prob_) {}
};

struct dailySpinItemData {
  ServerItemIndex rewardIndex = ServerItemIndex::None;
  std::int32_t rewardCount = 0;
  std::int32_t prob = 0;
  dailySpinItemData(ServerItemIndex index, int count, int prob_)
      : rewardIndex(index), rewardCount(count), prob(prob_) {}
};

// The record does not own its reward list: the caller must keep that vector alive for as long as
// the record is used. The pointer may be null.
struct ShopCoinPackageData {
  std::string name;
  std::int32_t coinValue = 0;
  // Shared with the caller, not copied.
  std::vector<RewardItemData>* listRewardItemDatas = nullptr;
  float priceDollar = 0.0f;
  ShopCoinPackageData(std::string name_, int coinValue_, float priceDollar_,
                      std::vector<RewardItemData>* listRewardItemData)
      : name(std::move(name_)),
        coinValue(coinValue_),
        listRewardItemDatas(listRewardItemData),
        priceDollar(priceDollar_) {}
};

// Replies of "game_data".
struct ResPacketCheckTableVersion : ResPacketBase {
  std::optional<std::vector<PacketDataTableVersion>> m_DATA_VERSION;
};
PLATFORM_JSON_RECORD_DERIVED(ResPacketCheckTableVersion, ResPacketBase, m_DATA_VERSION)

struct ResPacketLoadGameTable : ResPacketBase {
  // Each section is optional, so a table missing from the reply can be told from one that was sent
  // empty.
  std::optional<std::vector<PacketDataSpecCoin>> m_SPEC_COIN;
  std::optional<std::vector<PacketGameLevelData>> m_SPEC_GAME;
  std::optional<std::vector<PacketGameMapData>> m_SPEC_MAP;
  std::optional<std::vector<PacketDataOption>> m_SPEC_OPTION;
};
PLATFORM_JSON_RECORD_DERIVED(ResPacketLoadGameTable, ResPacketBase, m_SPEC_COIN, m_SPEC_GAME,
                             m_SPEC_MAP, m_SPEC_OPTION)

struct ReqPacketLoadGameTable : ReqPacketBase {
  std::string data_info;
  std::int32_t patch = 0;
  ReqPacketLoadGameTable() = default;
  // The patch number comes first here although data_info is the first field.
  ReqPacketLoadGameTable(int patch_, std::string dataInfo)
      : data_info(std::move(dataInfo)), patch(patch_) {}
};
PLATFORM_JSON_RECORD_DERIVED(ReqPacketLoadGameTable, ReqPacketBase, data_info, patch)

}  // namespace plumvale
