/*
 * Resolves game-playing kinds to template names through a compile-time table and spawns objects
 * from the GAME_PLAYING pool by those names.
 */
#include "core/spawn/spawn_string_game_playing.h"

#include <array>

#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_name_table.h"

namespace plumvale {

namespace {
// Entries must follow the enum order, because the index is the kind's value: BossAttack is 3 and
// stands at index 3. A missing entry still compiles and leaves the last slot empty.
constexpr std::array<std::string_view, SPAWN_STRING_GAME_PLAYING_TYPE_COUNT> MEMBER_NAMES = {
    "MovableBoardEffect",
    "BossCursorAppear",
    "BossCursor",
    "BossAttack",
    "CrowMove",
    "CrowBeAttacked",
    "CrowRemove",
    "MagicalCrowMove",
    "MagicalCrowBeAttacked",
    "MagicalCrowRemove",
    "MagicalCrowAttack",
    "MagicalCrowAttackedBlock",
    "EffectDiggingCollect",
    "EffectDiggingCollectTreasureG1",
    "EffectDiggingCollectTreasureG2",
    "EffectDiggingCollectTreasureG3",
    "PocketCollect",
};

using Table = SpawnNameTable<SpawnStringGamePlayingType, SPAWN_STRING_GAME_PLAYING_TYPE_COUNT>;
using Row = Table::Row;

// All 17 kinds have a row at present, so the member names serve as template names only for a kind
// added later without one.
constexpr Row ROWS[] = {
    {SpawnStringGamePlayingType::MovableBoardEffect, "Eff_board_light_04"},
    {SpawnStringGamePlayingType::BossCursorAppear, "Eff_Boss_stick_appear"},
    {SpawnStringGamePlayingType::BossCursor, "Eff_Boss_stick"},
    {SpawnStringGamePlayingType::BossAttack, "Eff_witch_hit"},
    {SpawnStringGamePlayingType::CrowMove, "Eff_Crow_move"},
    {SpawnStringGamePlayingType::CrowBeAttacked, "Eff_Crow_attack"},
    {SpawnStringGamePlayingType::CrowRemove, "Eff_Crow_remove"},
    {SpawnStringGamePlayingType::MagicalCrowMove, "Eff_MC_move"},
    {SpawnStringGamePlayingType::MagicalCrowBeAttacked, "Eff_MC_attack"},
    {SpawnStringGamePlayingType::MagicalCrowRemove, "Eff_MC_remove"},
    {SpawnStringGamePlayingType::MagicalCrowAttack, "Eff_MC_hit"},
    {SpawnStringGamePlayingType::MagicalCrowAttackedBlock, "Eff_MC_magic"},
    {SpawnStringGamePlayingType::EffectDiggingCollect, "Effect_Digging_Collect"},
    {SpawnStringGamePlayingType::EffectDiggingCollectTreasureG1,
     "Effect_Digging_Collect_Treasure_G1"},
    {SpawnStringGamePlayingType::EffectDiggingCollectTreasureG2,
     "Effect_Digging_Collect_Treasure_G2"},
    {SpawnStringGamePlayingType::EffectDiggingCollectTreasureG3,
     "Effect_Digging_Collect_Treasure_G3"},
    {SpawnStringGamePlayingType::PocketCollect, "Obstacle_Pocket_collect_02"},
};

// Built by the compiler from both lists, so it is constant and ready before any run-time
// initialisation.
constexpr Table TABLE{MEMBER_NAMES, ROWS};
}  // namespace

// CrowBeAttacked, for example, gives "Eff_Crow_attack".
std::string_view SpawnStringGamePlaying::Get(SpawnStringGamePlayingType kind) {
  return TABLE.Get(kind);
}

// True for every kind of the enumeration while each one has a row.
bool SpawnStringGamePlaying::HasRow(SpawnStringGamePlayingType kind) { return TABLE.HasRow(kind); }

// Only chipID is limited to 0 to 5. The enumeration has no colour runs, so what base + chipID
// means is up to the caller.
std::string_view SpawnStringGamePlaying::GetColored(SpawnStringGamePlayingType base, int chipID) {
  return TABLE.GetColored(base, chipID);
}

// Gives "BossAttack" for the kind whose template is "Eff_witch_hit".
std::string_view SpawnStringGamePlaying::MemberName(SpawnStringGamePlayingType kind) {
  return TABLE.MemberName(kind);
}

// An out-of-range kind is passed on to the registry as an empty name.
platform::GameObject* SpawnStringGamePlaying::GetSpawnObject(SpawnStringGamePlayingType kind) {
  return PoolRegistry::SpawnFrom(PoolRegistry::GAME_PLAYING, Get(kind));
}

}  // namespace plumvale
