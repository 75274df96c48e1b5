/*
 * Pins the three tables that turn spawn kinds into template names: blocks, effects and in-play
 * objects. For each table the number of listed rows is counted first, then sample kinds are looked
 * up. Get takes a kind alone, while GetColored takes the first kind of a colour family, the red
 * one, and a chip number that picks the colour.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/spawn/spawn_string_block.h"
#include "core/spawn/spawn_string_effect.h"
#include "core/spawn/spawn_string_game_playing.h"

namespace plumvale {
namespace {

// Asks HasRow about the values 0 to count - 1. Neither type can be deduced from the int argument,
// so a caller has to name both the enum and the table.
template <typename Enum, typename Table>
int CountRows(int count) {
  int rows = 0;
  for (int i = 0; i < count; ++i) rows += Table::HasRow(static_cast<Enum>(i)) ? 1 : 0;
  return rows;
}

TEST(SpawnNames, BlockTable) {
  EXPECT_EQ(static_cast<int>(SpawnStringBlockType::NumberChocolate), 81);
  // The extra parentheses keep the comma between the template arguments from being read as a
  // separator of macro arguments.
  EXPECT_EQ((CountRows<SpawnStringBlockType, SpawnStringBlock>(SPAWN_STRING_BLOCK_TYPE_COUNT)), 56);
  using K = SpawnStringBlockType;
  struct Case {
    K kind;
    int chip;
    const char* name;
  };
  // Chips 0 to 5 stand for red, orange, yellow, green, blue and purple, so chip 3 on HBombRed
  // gives EffHBombG. A chip outside that range gives an empty name and does not run on into the
  // next family.
  const Case cases[] = {
      {K::SimpleBlockRed, 0, "EffSimpleR"}, {K::SimpleBlockRed, 5, "EffSimpleP"},
      {K::HBombRed, 3, "EffHBombG"},        {K::VBombRed, 1, "EffVBombO"},
      {K::BombMakeRed, 4, "EffBombMakeB"},  {K::SimpleBlockRed, 6, ""},
      {K::SimpleBlockRed, -1, ""},          {K::HBombRed, 7, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SpawnStringBlock::GetColored(c.kind, c.chip), c.name);
  EXPECT_EQ(SpawnStringBlock::Get(K::RainbowBombUse), "EffRainbowUse");
  EXPECT_EQ(SpawnStringBlock::Get(K::RainbowRainbowMixMake), "EffRainbowRainbowMixMake");
  EXPECT_EQ(SpawnStringBlock::Get(K::RainbowVBombMixEffect), "RainbowVBombMixEffect");
  // Kinds without a listed name are served by a template named after the kind.
  EXPECT_FALSE(SpawnStringBlock::HasRow(K::SmallCandy));
  EXPECT_EQ(SpawnStringBlock::Get(K::SmallCandy), "SmallCandy");
  // The fallback follows the colour too: chip 2 moves from the red kind to the yellow one, whose
  // own name is then returned.
  EXPECT_EQ(SpawnStringBlock::GetColored(K::PlusMoveChipRed, 2), "PlusMoveChipYellow");
  // 82 is one past NumberChocolate. A value outside the enum has no kind name to fall back on, so
  // the result is empty.
  EXPECT_EQ(SpawnStringBlock::Get(static_cast<K>(82)), "");
}

TEST(SpawnNames, EffectTable) {
  EXPECT_EQ(static_cast<int>(SpawnStringEffectType::PocketGoalInLeft), 169);
  EXPECT_EQ((CountRows<SpawnStringEffectType, SpawnStringEffect>(SPAWN_STRING_EFFECT_TYPE_COUNT)),
            64);
  using K = SpawnStringEffectType;
  EXPECT_EQ(SpawnStringEffect::GetColored(K::VBombCrushRed, 5), "EffVBombRemoveP");
  EXPECT_EQ(SpawnStringEffect::GetColored(K::SimpleChipCrushRed, 2), "EffSimpleRemoveY");
  // A listed name need not match its kind: the purple jam kinds give yellow names, while
  // JamShootYellow has no row of its own.
  EXPECT_EQ(SpawnStringEffect::Get(K::JamShootPurple), "Eff_jam_yellow_attack");
  EXPECT_EQ(SpawnStringEffect::Get(K::JamSpreadPurple), "Eff_jam_yellow_damage");
  EXPECT_FALSE(SpawnStringEffect::HasRow(K::JamShootYellow));
  EXPECT_FALSE(SpawnStringEffect::HasRow(K::CandyCrush));
  EXPECT_EQ(SpawnStringEffect::Get(K::ChameleonChipIdle), "ChameleonChipIdle");
  EXPECT_EQ(SpawnStringEffect::GetColored(K::CandyCollectTailRed, 3), "Eff_Collect_Green");
  EXPECT_EQ(SpawnStringEffect::GetColored(K::CandyCollectTailBlockRed, 0), "Eff_Collect_block_Red");
  // The spelling is part of the key and is compared letter by letter.
  EXPECT_EQ(SpawnStringEffect::Get(K::BringDownUIEffectDecrease), "Eff_Collect_Obastacle");
  EXPECT_EQ(SpawnStringEffect::Get(K::CollectMakeRainbowBlock), "CollectMakeSpecialRainbowBlock");
  EXPECT_EQ(SpawnStringEffect::Get(K::JellyLayerMake), "Eff_Jam_make");
  EXPECT_EQ(SpawnStringEffect::Get(K::UIEffectAddMove), "Eff_move_booster");
  EXPECT_EQ(SpawnStringEffect::Get(K::RainbowIdleAnimation), "Eff_Rainbow_idle");
}

TEST(SpawnNames, GamePlayingTable) {
  EXPECT_EQ((CountRows<SpawnStringGamePlayingType, SpawnStringGamePlaying>(
                SPAWN_STRING_GAME_PLAYING_TYPE_COUNT)),
            17);
  EXPECT_EQ(SpawnStringGamePlaying::Get(SpawnStringGamePlayingType::MovableBoardEffect),
            "Eff_board_light_04");
  EXPECT_EQ(SpawnStringGamePlaying::Get(SpawnStringGamePlayingType::PocketCollect),
            "Obstacle_Pocket_collect_02");
}

}  // namespace
}  // namespace plumvale
