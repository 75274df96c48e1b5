#pragma once
// The level-server commands of the editor: "load_game", "load_map", "save_game", "save_map". The
// request records post as form fields (field names are the form keys); the replies are plain
// JSON.
//
// A save is several commands in a row. The server holds the writes of one save together by the
// record's save_chain, takes them only in the order of their chain_step, and applies them all,
// in one transaction, with the write that carries chain_end 1; a save that stops half-way, or
// that the server refuses at any step, changes nothing on the server.

#include <cstdint>
#include <optional>
#include <string>

#include "core/net/packet_base.h"
#include "level/goal_target.h"
#include "level/res_packet_load_game_data.h"
#include "level/res_packet_load_map_data.h"

namespace plumvale {
class MapBoardData;
class MapData;
}  // namespace plumvale

namespace quillon::gw::maptool {

// Every editor request carries ab_test "a" and the editor token (from the settings) in
// access_token.
void SetEditorToken(plumvale::ReqPacketBase& req);

struct ReqPacketLoadGameData : plumvale::ReqPacketBase {
  std::string ab_test = "a";
  ReqPacketLoadGameData() { SetEditorToken(*this); }
};
PLATFORM_JSON_RECORD_DERIVED(ReqPacketLoadGameData, plumvale::ReqPacketBase, ab_test)

struct ReqPacketReloadGameData : ReqPacketLoadGameData {
  std::int32_t gid = 0;
};
PLATFORM_JSON_RECORD_DERIVED(ReqPacketReloadGameData, ReqPacketLoadGameData, gid)

struct ReqPacketLoadMapData : plumvale::ReqPacketBase {
  std::string ab_test = "a";
  ReqPacketLoadMapData() { SetEditorToken(*this); }
};
PLATFORM_JSON_RECORD_DERIVED(ReqPacketLoadMapData, plumvale::ReqPacketBase, ab_test)

struct ReqPacketReloadMapData : ReqPacketLoadMapData {
  std::int32_t gid = 0;
};
PLATFORM_JSON_RECORD_DERIVED(ReqPacketReloadMapData, ReqPacketLoadMapData, gid)

// The writes: save_chain names the save they belong to, chain_step numbers them from 1, and
// chain_end 1 marks the last (whose step is the count of the save's writes).
struct ReqPacketMapToolWrite : plumvale::ReqPacketBase {
  std::string ab_test = "a";
  std::optional<std::string> save_chain;
  std::optional<std::int32_t> chain_step;
  std::optional<std::int32_t> chain_end;
  ReqPacketMapToolWrite() { SetEditorToken(*this); }
};
PLATFORM_JSON_RECORD_DERIVED(ReqPacketMapToolWrite, plumvale::ReqPacketBase, ab_test, save_chain,
                             chain_step, chain_end)

struct ReqPacketSaveGameData : ReqPacketMapToolWrite {
  std::string collect_data;
  std::int32_t game_mode = 0;
  std::int32_t gid = 0;
  std::int32_t map_count = 0;
  std::string map_mode;
  std::int32_t move_count = 0;
  std::int32_t res_level = 0;
  std::int32_t res_star = 0;
  std::int32_t star_point_1 = 0;
  std::int32_t star_point_2 = 0;
  std::int32_t star_point_3 = 0;
  std::string type;  // "IN" a new level, "UP" an update

  ReqPacketSaveGameData() = default;
  explicit ReqPacketSaveGameData(const plumvale::MapData& mapData);
};
PLATFORM_JSON_RECORD_DERIVED(ReqPacketSaveGameData, ReqPacketMapToolWrite, collect_data, game_mode,
                             gid, map_count, map_mode, move_count, res_level, res_star,
                             star_point_1, star_point_2, star_point_3, type)

struct ReqPacketSaveMapData : ReqPacketMapToolWrite {
  std::string board_data;
  std::string drop;
  std::string drop_block_prob;
  std::int32_t gid = 0;
  std::string map_param;
  std::int32_t mid = 0;
  std::string moving;
  std::string road;
  std::string rotation;

  ReqPacketSaveMapData() = default;
  ReqPacketSaveMapData(int gid, int mid, plumvale::GoalTarget goal,
                       const plumvale::MapBoardData& board);
};
PLATFORM_JSON_RECORD_DERIVED(ReqPacketSaveMapData, ReqPacketMapToolWrite, board_data, drop,
                             drop_block_prob, gid, map_param, mid, moving, road, rotation)

struct ReqPacketClearAllMapData : ReqPacketMapToolWrite {
  std::int32_t del = 1;
  std::int32_t gid = 0;
  std::int32_t mid = 999999;

  ReqPacketClearAllMapData() = default;
  explicit ReqPacketClearAllMapData(int gid) : gid(gid) {}
};
PLATFORM_JSON_RECORD_DERIVED(ReqPacketClearAllMapData, ReqPacketMapToolWrite, del, gid, mid)

struct ResPacketSaveGameData : plumvale::ResPacketBase {
  std::string mid;
};
PLATFORM_JSON_RECORD_DERIVED(ResPacketSaveGameData, plumvale::ResPacketBase, mid)

struct ResPacketSaveMapData : plumvale::ResPacketBase {
  std::string mid;
};
PLATFORM_JSON_RECORD_DERIVED(ResPacketSaveMapData, plumvale::ResPacketBase, mid)

// The settings key of the editor token; the environment gives it as PLUMVALE_EDITOR_TOKEN, the
// same variable plumvale-server reads.
inline constexpr const char* EDITOR_TOKEN_SETTING = "editor.token";

}  // namespace quillon::gw::maptool
