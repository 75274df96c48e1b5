/*
 * Turns game-playing kinds into template names with a table merged at compile time, and spawns
 * from the GAME_PLAYING pool by name. BuildTable starts from the member names and lays the listed
 * rows over them; the lookups then check the range and index the result.
 */
#include "core/spawn_string_game_playing.h"

#include <array>

#include "core/pool_registry.h"

namespace plumvale {

namespace {
// Indexed by enum value, so the order must match the enumeration. It supplies the defaults for
// BuildTable and the answers of MemberName.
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

struct Row {
    SpawnStringGamePlayingType kind;
    std::string_view name;
};

// Order is free, as each row names its kind. If a kind appeared twice, the later row would win in
// BuildTable.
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
    {SpawnStringGamePlayingType::EffectDiggingCollectTreasureG1, "Effect_Digging_Collect_Treasure_G1"},
    {SpawnStringGamePlayingType::EffectDiggingCollectTreasureG2, "Effect_Digging_Collect_Treasure_G2"},
    {SpawnStringGamePlayingType::EffectDiggingCollectTreasureG3, "Effect_Digging_Collect_Treasure_G3"},
    {SpawnStringGamePlayingType::PocketCollect, "Obstacle_Pocket_collect_02"},
};

// Two arrays with the same index: the final template name, and whether it came from a row. The
// flag is needed because a listed name could equal the default.
struct Table {
    std::array<std::string_view, SPAWN_STRING_GAME_PLAYING_TYPE_COUNT> names{};
    std::array<bool, SPAWN_STRING_GAME_PLAYING_TYPE_COUNT> listed{};
};

constexpr Table BuildTable() {
    Table t{};
    // Defaults go in first; copying them after the loop would wipe out the listed names.
    t.names = MEMBER_NAMES;
    for (const Row& row : ROWS) {
        // The row for BossAttack, for example, replaces names[3] with "Eff_witch_hit".
        t.names[static_cast<size_t>(row.kind)] = row.name;
        t.listed[static_cast<size_t>(row.kind)] = true;
    }
    return t;
}

constexpr Table TABLE = BuildTable();

// Must be tested before the cast to size_t, where a negative value would become a huge index.
constexpr bool InRange(int v) { return v >= 0 && v < SPAWN_STRING_GAME_PLAYING_TYPE_COUNT; }
}  // namespace

std::string_view SpawnStringGamePlaying::Get(SpawnStringGamePlayingType kind) {
    const int v = static_cast<int>(kind);
    return InRange(v) ? TABLE.names[static_cast<size_t>(v)] : std::string_view{};
}

bool SpawnStringGamePlaying::HasRow(SpawnStringGamePlayingType kind) {
    const int v = static_cast<int>(kind);
    return InRange(v) && TABLE.listed[static_cast<size_t>(v)];
}

// The sum is checked again in Get: PocketCollect with chipID 1 is 17, past the end, and gives an
// empty view.
std::string_view SpawnStringGamePlaying::GetColored(SpawnStringGamePlayingType base, int chipID) {
    if (chipID < 0 || chipID > 5) return {};
    return Get(static_cast<SpawnStringGamePlayingType>(static_cast<int>(base) + chipID));
}

// Reads MEMBER_NAMES and not TABLE.names, whose defaults the rows have overwritten.
std::string_view SpawnStringGamePlaying::MemberName(SpawnStringGamePlayingType kind) {
    const int v = static_cast<int>(kind);
    return InRange(v) ? MEMBER_NAMES[static_cast<size_t>(v)] : std::string_view{};
}

platform::GameObject* SpawnStringGamePlaying::GetSpawnObject(SpawnStringGamePlayingType kind) {
    return PoolRegistry::SpawnFrom(PoolRegistry::GAME_PLAYING, Get(kind));
}

}  // namespace plumvale
