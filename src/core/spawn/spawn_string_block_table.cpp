/*
 * Resolves block kinds to template names and spawns the matching objects from the "Blocks" pool.
 * Two compile-time lists feed one table: the member names supply a default for each kind, and the
 * rows override some of them. Each spawn method turns its kind, or a red base kind plus a colour
 * number, into a name and passes it to PoolRegistry::SpawnFrom. Bad input travels the same path as
 * an empty name, so the pool registry does the error logging and the null return comes back
 * unchanged.
 */
#include "core/spawn/spawn_string_block.h"

#include <array>

#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_name_table.h"

namespace plumvale {

namespace {
// A name's position here must equal its enum value, because the table finds it by that number
// alone: RainbowBomb is 24 and so sits at position 24, counting from 0. A new kind has to be added
// at the same place in both, with the count raised. Too many names fail to compile, but too few
// leave empty views at the end.
constexpr std::array<std::string_view, SPAWN_STRING_BLOCK_TYPE_COUNT> MEMBER_NAMES = {
    "SimpleBlockRed",
    "SimpleBlockOrange",
    "SimpleBlockYellow",
    "SimpleBlockGreen",
    "SimpleBlockBlue",
    "SimpleBlockPurple",
    "BombRed",
    "BombOrange",
    "BombYellow",
    "BombGreen",
    "BombBlue",
    "BombPurple",
    "HBombRed",
    "HBombOrange",
    "HBombYellow",
    "HBombGreen",
    "HBombBlue",
    "HBombPurple",
    "VBombRed",
    "VBombOrange",
    "VBombYellow",
    "VBombGreen",
    "VBombBlue",
    "VBombPurple",
    "RainbowBomb",
    "RainbowBombUse",
    "SmallCandy",
    "BringDownObjectBag",
    "SimpleSimpleMixEffect",
    "HVBombMixEffect",
    "SimpleHBombMixEffect",
    "SimpleVBombMixEffect",
    "RainbowChipMixEffect",
    "RainbowRainbowMixEffect",
    "RainbowSimpleMixEffect",
    "RainbowHBombMixEffect",
    "RainbowVBombMixEffect",
    "LargeCandyMixEffect",
    "SmallCandyMixEffect",
    "SmallCandyHVBombMixEffect",
    "SmallCandySimpleBombMixEffect",
    "SmallCandyRainbowBombMixEffect",
    "CandyAfterMixEffectBomb",
    "CandyAfterMixEffectHVBomb",
    "PlusMoveChipRed",
    "PlusMoveChipOrange",
    "PlusMoveChipYellow",
    "PlusMoveChipGreen",
    "PlusMoveChipBlue",
    "PlusMoveChipPurple",
    "BombMakeRed",
    "BombMakeOrange",
    "BombMakeYellow",
    "BombMakeGreen",
    "BombMakeBlue",
    "BombMakePurple",
    "HBombMakeRed",
    "HBombMakeOrange",
    "HBombMakeYellow",
    "HBombMakeGreen",
    "HBombMakeBlue",
    "HBombMakePurple",
    "VBombMakeRed",
    "VBombMakeOrange",
    "VBombMakeYellow",
    "VBombMakeGreen",
    "VBombMakeBlue",
    "VBombMakePurple",
    "SmallCandyMake",
    "RainbowBombMake",
    "LargeCandyMake",
    "RainbowRainbowMixMake",
    "SmallCandyRolling",
    "LargeCandyRolling",
    "CandyBombRed",
    "CandyBombOrange",
    "CandyBombYellow",
    "CandyBombGreen",
    "CandyBombBlue",
    "CandyBombPurple",
    "OreoCracker",
    "NumberChocolate",
};

using Table = SpawnNameTable<SpawnStringBlockType, SPAWN_STRING_BLOCK_TYPE_COUNT>;
using Row = Table::Row;

// Overrides may come in any order, since each row is stored by its kind's value. Rows that repeat
// the member name, such as HVBombMixEffect, don't change what Get returns but do make HasRow true.
// Kinds left out, such as SmallCandy and the PlusMoveChip and CandyBomb colours, keep their member
// name as the template name.
constexpr Row ROWS[] = {
    {SpawnStringBlockType::SimpleBlockRed, "EffSimpleR"},
    {SpawnStringBlockType::SimpleBlockOrange, "EffSimpleO"},
    {SpawnStringBlockType::SimpleBlockYellow, "EffSimpleY"},
    {SpawnStringBlockType::SimpleBlockGreen, "EffSimpleG"},
    {SpawnStringBlockType::SimpleBlockBlue, "EffSimpleB"},
    {SpawnStringBlockType::SimpleBlockPurple, "EffSimpleP"},
    {SpawnStringBlockType::BombRed, "EffBombR"},
    {SpawnStringBlockType::BombOrange, "EffBombO"},
    {SpawnStringBlockType::BombYellow, "EffBombY"},
    {SpawnStringBlockType::BombGreen, "EffBombG"},
    {SpawnStringBlockType::BombBlue, "EffBombB"},
    {SpawnStringBlockType::BombPurple, "EffBombP"},
    {SpawnStringBlockType::HBombRed, "EffHBombR"},
    {SpawnStringBlockType::HBombOrange, "EffHBombO"},
    {SpawnStringBlockType::HBombYellow, "EffHBombY"},
    {SpawnStringBlockType::HBombGreen, "EffHBombG"},
    {SpawnStringBlockType::HBombBlue, "EffHBombB"},
    {SpawnStringBlockType::HBombPurple, "EffHBombP"},
    {SpawnStringBlockType::VBombRed, "EffVBombR"},
    {SpawnStringBlockType::VBombOrange, "EffVBombO"},
    {SpawnStringBlockType::VBombYellow, "EffVBombY"},
    {SpawnStringBlockType::VBombGreen, "EffVBombG"},
    {SpawnStringBlockType::VBombBlue, "EffVBombB"},
    {SpawnStringBlockType::VBombPurple, "EffVBombP"},
    {SpawnStringBlockType::RainbowBomb, "EffRainbow"},
    {SpawnStringBlockType::RainbowBombUse, "EffRainbowUse"},
    {SpawnStringBlockType::BringDownObjectBag, "BringDownObjectBag"},
    {SpawnStringBlockType::SimpleSimpleMixEffect, "SimpleSimpleMixEffect"},
    {SpawnStringBlockType::HVBombMixEffect, "HVBombMixEffect"},
    {SpawnStringBlockType::SimpleHBombMixEffect, "SimpleHBombMixEffect"},
    {SpawnStringBlockType::SimpleVBombMixEffect, "SimpleVBombMixEffect"},
    {SpawnStringBlockType::RainbowChipMixEffect, "RainbowChipMixEffect"},
    {SpawnStringBlockType::RainbowRainbowMixEffect, "RainbowRainbowMixEffect"},
    {SpawnStringBlockType::RainbowSimpleMixEffect, "RainbowSimpleMixEffect"},
    {SpawnStringBlockType::RainbowHBombMixEffect, "RainbowHBombMixEffect"},
    {SpawnStringBlockType::RainbowVBombMixEffect, "RainbowVBombMixEffect"},
    {SpawnStringBlockType::BombMakeRed, "EffBombMakeR"},
    {SpawnStringBlockType::BombMakeOrange, "EffBombMakeO"},
    {SpawnStringBlockType::BombMakeYellow, "EffBombMakeY"},
    {SpawnStringBlockType::BombMakeGreen, "EffBombMakeG"},
    {SpawnStringBlockType::BombMakeBlue, "EffBombMakeB"},
    {SpawnStringBlockType::BombMakePurple, "EffBombMakeP"},
    {SpawnStringBlockType::HBombMakeRed, "EffHBombMakeR"},
    {SpawnStringBlockType::HBombMakeOrange, "EffHBombMakeO"},
    {SpawnStringBlockType::HBombMakeYellow, "EffHBombMakeY"},
    {SpawnStringBlockType::HBombMakeGreen, "EffHBombMakeG"},
    {SpawnStringBlockType::HBombMakeBlue, "EffHBombMakeB"},
    {SpawnStringBlockType::HBombMakePurple, "EffHBombMakeP"},
    {SpawnStringBlockType::VBombMakeRed, "EffVBombMakeR"},
    {SpawnStringBlockType::VBombMakeOrange, "EffVBombMakeO"},
    {SpawnStringBlockType::VBombMakeYellow, "EffVBombMakeY"},
    {SpawnStringBlockType::VBombMakeGreen, "EffVBombMakeG"},
    {SpawnStringBlockType::VBombMakeBlue, "EffVBombMakeB"},
    {SpawnStringBlockType::VBombMakePurple, "EffVBombMakeP"},
    {SpawnStringBlockType::RainbowBombMake, "EffRainbowMake"},
    {SpawnStringBlockType::RainbowRainbowMixMake, "EffRainbowRainbowMixMake"},
};

// A row whose kind lies outside the table stops the build, because the constructor's write to the
// array can't then be evaluated as a constant.
constexpr Table TABLE{MEMBER_NAMES, ROWS};
}  // namespace

std::string_view SpawnStringBlock::Get(SpawnStringBlockType kind) { return TABLE.Get(kind); }

// False doesn't mean the kind has no name: SmallCandy has no row, yet Get answers "SmallCandy".
bool SpawnStringBlock::HasRow(SpawnStringBlockType kind) { return TABLE.HasRow(kind); }

// The base must be the red kind of its family, as only chipID is checked. BombRed (6) with 5 gives
// 11, BombPurple, but BombOrange (7) with 5 would give 12, which is HBombRed.
std::string_view SpawnStringBlock::GetColored(SpawnStringBlockType base, int chipID) {
  return TABLE.GetColored(base, chipID);
}

// Ignores the rows, so SimpleBlockRed gives "SimpleBlockRed" here and "EffSimpleR" from Get.
std::string_view SpawnStringBlock::MemberName(SpawnStringBlockType kind) {
  return TABLE.MemberName(kind);
}

// A kind without a row is requested under its member name, so it spawns only if the pool has a
// template of that name.
platform::GameObject* SpawnStringBlock::GetSpawnBlockObject(SpawnStringBlockType kind) {
  return PoolRegistry::SpawnFrom(PoolRegistry::GAME_BLOCKS, Get(kind));
}

// The base is 0, so chipID is the kind's value itself: 4 gives SimpleBlockBlue and "EffSimpleB".
platform::GameObject* SpawnStringBlock::GetSpawnBlockObjectSimpleChip(int chipID) {
  return PoolRegistry::SpawnFrom(PoolRegistry::GAME_BLOCKS,
                                 GetColored(SpawnStringBlockType::SimpleBlockRed, chipID));
}

platform::GameObject* SpawnStringBlock::GetSpawnBlockObjectSimpleBomb(int chipID) {
  return PoolRegistry::SpawnFrom(PoolRegistry::GAME_BLOCKS,
                                 GetColored(SpawnStringBlockType::BombRed, chipID));
}

// For chipID 3, 12 + 3 = 15 is HBombGreen, spawned as "EffHBombG"; chipID 6 gives an empty name
// and null, not VBombRed at 18.
platform::GameObject* SpawnStringBlock::GetSpawnBlockObjectHBomb(int chipID) {
  return PoolRegistry::SpawnFrom(PoolRegistry::GAME_BLOCKS,
                                 GetColored(SpawnStringBlockType::HBombRed, chipID));
}

platform::GameObject* SpawnStringBlock::GetSpawnBlockObjectVBomb(int chipID) {
  return PoolRegistry::SpawnFrom(PoolRegistry::GAME_BLOCKS,
                                 GetColored(SpawnStringBlockType::VBombRed, chipID));
}

// This family has no rows, so the member name is used: 44 + 2 = 46 asks for "PlusMoveChipYellow".
platform::GameObject* SpawnStringBlock::GetSpawnBlockObjectPlusMoveChip(int chipID) {
  return PoolRegistry::SpawnFrom(PoolRegistry::GAME_BLOCKS,
                                 GetColored(SpawnStringBlockType::PlusMoveChipRed, chipID));
}

platform::GameObject* SpawnStringBlock::GetSpawnBlockObjectBombMake(int chipID) {
  return PoolRegistry::SpawnFrom(PoolRegistry::GAME_BLOCKS,
                                 GetColored(SpawnStringBlockType::BombMakeRed, chipID));
}

platform::GameObject* SpawnStringBlock::GetSpawnBlockObjectHBombMake(int chipID) {
  return PoolRegistry::SpawnFrom(PoolRegistry::GAME_BLOCKS,
                                 GetColored(SpawnStringBlockType::HBombMakeRed, chipID));
}

// The highest colour, 5, gives 62 + 5 = 67 and "EffVBombMakeP"; but for the range check, 6 would
// reach SmallCandyMake at 68.
platform::GameObject* SpawnStringBlock::GetSpawnBlockObjectVBombMake(int chipID) {
  return PoolRegistry::SpawnFrom(PoolRegistry::GAME_BLOCKS,
                                 GetColored(SpawnStringBlockType::VBombMakeRed, chipID));
}

// Takes no chipID because this kind has a single template, so it skips the colour arithmetic.
platform::GameObject* SpawnStringBlock::GetSpawnBlockObjectBringDown() {
  return GetSpawnBlockObject(SpawnStringBlockType::BringDownObjectBag);
}

}  // namespace plumvale
