// Blockers taking their hits through the board's crush entry points.
#include "boosters/booster_magic_hammer.h"
#include "core/spawn/pool_registry.h"
#include "level/collect_block_type.h"
#include "level/score_type.h"
#include "pieces/blocks/block_rules.h"
#include "pieces/blocks/chocolate_jail.h"
#include "pieces/blocks/crunky.h"
#include "pieces/blocks/fruits_box.h"
#include "pieces/blocks/milk_carton.h"
#include "pieces/blocks/sprite_drink.h"
#include "support/crush_board.h"

namespace plumvale::test {
namespace {

class Blockers : public CrushBoard {
 protected:
  bool CrushCell(int x, int y, bool radius, int colour = 0) {
    return Board().SlotCrush(x, y, radius, ScoreType::Match3, true, 0, colour, Side::Null, false,
                             -1);
  }
  template <class T>
  T* BlockAt(int x, int y) {
    return dynamic_cast<T*>(Board().GetBlock(x, y));
  }
};

TEST_F(Blockers, CrushOnAJailedChipFreesTheChipInPlace) {
  Sub().blocks[3][3] = IBlockType::ChocolateJail;
  Sub().blocks[3][4] = IBlockType::Crunky_HP2;
  Sub().chips[3][4] = -1;
  Build();
  ChipRef jailed(ChipAt(3, 3));
  ASSERT_TRUE(jailed);
  auto* jail = BlockAt<ChocolateJail>(3, 3);
  ASSERT_NE(jail, nullptr);
  EXPECT_FALSE(Board().GetSlot(3, 3)->gravity);
  EXPECT_TRUE(BlockRules::Answer(BlockRules::ForKind(1)->hammer));

  NextEvent();
  // The covered chip hands the hit to the jail first; the direct hit that follows in the same
  // event finds it breaking, so the crush reports nothing new.
  EXPECT_FALSE(CrushCell(3, 3, true));
  EXPECT_TRUE(jail->destroying);
  // The radius stays on the jail's cell: the cracker above is not hit.
  EXPECT_EQ(BlockAt<Crunky>(3, 4)->level, 2);
  EXPECT_EQ(Sub().blocks[3][3], IBlockType::None);
  EXPECT_EQ(ChipAt(3, 3), jailed.Get());
  EXPECT_FALSE(jailed->destroing);

  app.StepSeconds(0.6f);
  EXPECT_EQ(Board().GetBlock(3, 3), nullptr);
  EXPECT_TRUE(Board().GetSlot(3, 3)->gravity);
  EXPECT_EQ(ChipAt(3, 3), jailed.Get());
  ASSERT_TRUE(Settle());
}

TEST_F(Blockers, EachJailOfTheFirstBoardReadiesOneCrushEffect) {
  Sub().blocks[1][1] = IBlockType::ChocolateJail;
  Sub().blocks[2][5] = IBlockType::ChocolateJail;
  Build();
  auto* jail = BlockAt<ChocolateJail>(1, 1);
  ASSERT_NE(jail, nullptr);
  EXPECT_EQ(PoolRegistry::PoolGamePlaying().FreeCount(jail->CrushEffectTemplate), 2);
  NextEvent();
  CrushCell(1, 1, false);
  EXPECT_EQ(PoolRegistry::PoolGamePlaying().FreeCount(jail->CrushEffectTemplate), 1);
  app.StepSeconds(1.5f);
  EXPECT_EQ(PoolRegistry::PoolGamePlaying().FreeCount(
                CrushBoard::Board().GetBlock(2, 5)->CrushEffectTemplate),
            2);
  ASSERT_TRUE(Settle());
}

TEST_F(Blockers, JailMadeDuringAnEventWaitsForTheNextOne) {
  Build();
  NextEvent();
  BlockInterface* made = Board().CompatibleCreateBlock(5, 5, IBlockType::ChocolateJail);
  ASSERT_NE(made, nullptr);
  Board().BlockCrush(5, 5, false, 0, -1);
  EXPECT_FALSE(made->destroying);
  NextEvent();
  EXPECT_TRUE(Board().BlockCrush(5, 5, false, 0, -1));  // a booster's direct hit
  EXPECT_TRUE(made->destroying);
  EXPECT_FALSE(Board().BlockCrush(5, 5, false, 0, -1));
  ASSERT_TRUE(Settle());
}

TEST_F(Blockers, CrackerLosesOneLevelPerBoardEvent) {
  Sub().blocks[4][4] = IBlockType::Crunky_HP3;
  Sub().chips[4][4] = -1;
  Gm().countOfEachTargetCount[static_cast<int>(CollectBlockType::Crunky)] = 0;
  Build();
  auto* cracker = BlockAt<Crunky>(4, 4);
  ASSERT_NE(cracker, nullptr);
  EXPECT_EQ(cracker->level, 3);
  EXPECT_EQ(Board().GetSlot(4, 4)->GetChip(), nullptr);

  NextEvent();
  CrushCell(3, 4, true);  // two cells of one match next to it
  CrushCell(5, 4, true);
  EXPECT_EQ(cracker->level, 2);
  NextEvent();
  CrushCell(4, 5, true);
  EXPECT_EQ(cracker->level, 1);
  NextEvent();
  CrushCell(4, 4, false);
  EXPECT_TRUE(cracker->destroying);
  EXPECT_EQ(Board().GetBlock(4, 4), nullptr);
  EXPECT_EQ(Sub().blocks[4][4], IBlockType::None);
  platform::Ref<Crunky> crumbling(cracker);
  app.StepSeconds(0.5f);
  EXPECT_TRUE(crumbling);  // still in sight for its last crumble
  app.StepSeconds(0.6f);
  EXPECT_FALSE(crumbling);
  ASSERT_TRUE(Settle());
  // The cell takes chips again: the column above fell into it.
  EXPECT_NE(ChipAt(4, 4), nullptr);
}

TEST_F(Blockers, DrinkWearsOnlyUnderItsOwnColourOncePerEvent) {
  Sub().blocks[2][2] = static_cast<IBlockType>(SpriteDrink::KindOf(2, 3));
  Sub().chips[2][2] = -1;
  Build();
  auto* drink = BlockAt<SpriteDrink>(2, 2);
  ASSERT_NE(drink, nullptr);
  EXPECT_EQ(drink->DrinkID, 2);
  EXPECT_EQ(drink->Level, 3);

  NextEvent();
  CrushCell(1, 2, true, 0);  // a red match next to it
  CrushCell(3, 2, true, 2);  // then a yellow one in the same event
  EXPECT_EQ(drink->Level, 3);
  NextEvent();
  CrushCell(3, 2, true, 2);
  EXPECT_EQ(drink->Level, 2);
  EXPECT_EQ(static_cast<int>(drink->blockType), SpriteDrink::KindOf(2, 3));

  // The hammer's hit carries no colour; aimed at the drink it still takes a level.
  BoosterMagicHammer::isMagicHammerUsing = true;
  NextEvent();
  Board().SlotCrush(2, 2, false, ScoreType::ChipCrushByItemBlock, true, 0, -1, Side::Null, false,
                    -1);
  BoosterMagicHammer::isMagicHammerUsing = false;
  EXPECT_EQ(drink->Level, 1);

  NextEvent();
  CrushCell(2, 2, false, -1);  // colourless without the hammer: nothing
  EXPECT_EQ(drink->Level, 1);
  drink->CrushByForce();
  EXPECT_EQ(Board().GetBlock(2, 2), nullptr);
  ASSERT_TRUE(Settle());
}

TEST_F(Blockers, MilkCartonsAllGoWhenTheMilkReachesTheExitRow) {
  Sub().blocks[1][1] = IBlockType::MilkCarton;
  Sub().blocks[7][1] = IBlockType::MilkCarton;
  Sub().chips[1][1] = -1;
  Sub().chips[7][1] = -1;
  Build();
  ASSERT_EQ(Board().listMilkCarton.size(), 2u);
  Gm().curOreoMilkHeight = 0;
  Gm().targetOreoMilkHeight = 3;
  NextEvent();
  // Two bombs in one event: both hits count.
  Board().BlockCrush(1, 1, false, 0, -1);
  Board().BlockCrush(1, 1, false, 1, -1);
  EXPECT_EQ(Gm().curOreoMilkHeight, 2);
  EXPECT_FALSE(Gm().canMakeOreoCracker);
  // A milk row already past the target still lets the cartons go.
  Gm().curOreoMilkHeight = 4;
  Board().BlockCrush(1, 1, false, 0, -1);
  EXPECT_TRUE(Gm().canMakeOreoCracker);
  EXPECT_EQ(Board().GetBlock(1, 1), nullptr);
  EXPECT_EQ(Board().GetBlock(7, 1), nullptr);  // never hit, gone as well
  EXPECT_TRUE(Board().listMilkCarton.empty());
  ASSERT_TRUE(Settle());
}

TEST_F(Blockers, FruitBoxLeavesItsCellWhenRemoved) {
  Build();
  BlockInterface* box = Board().CompatibleCreateBlock(6, 6, IBlockType::FruitsBox);
  if (box == nullptr) {
    // The board builds no fruit box from the grid; place one the way the drag control would.
    platform::GameObject* go = platform::Instantiate("Obstacle_FruitsBox");
    ASSERT_NE(go, nullptr);
    box = go->GetComponent<FruitsBox>();
    Slot* cell = Board().GetSlot(6, 6);
    if (Chip* c = cell->GetChip()) c->HideChip(false);
    cell->SetBlock(box);
    box->slot = cell;
    box->Initialize();
  }
  auto* fruits = dynamic_cast<FruitsBox*>(box);
  ASSERT_NE(fruits, nullptr);
  NextEvent();
  CrushCell(6, 6, true);
  EXPECT_FALSE(fruits->destroying);
  fruits->RemoveBlock();
  EXPECT_EQ(Board().GetBlock(6, 6), nullptr);
  EXPECT_EQ(Sub().blocks[6][6], IBlockType::None);
  EXPECT_TRUE(Board().GetSlot(6, 6)->gravity);
  ASSERT_TRUE(Settle());
}

}  // namespace
}  // namespace plumvale::test

namespace plumvale::test {
namespace {

// Each blocker class answers its permissions as the rule table says.
TEST_F(Blockers, ClassesAnswerTheirRuleTableRow) {
  Build();
  struct Probe {
    IBlockType kind;
    const char* cls;
  };
  const Probe probes[] = {{IBlockType::ChocolateJail, "ChocolateJail"},
                          {IBlockType::Crunky_HP2, "Crunky"},
                          {IBlockType::MilkCarton, "MilkCarton"},
                          {static_cast<IBlockType>(SpriteDrink::KindOf(4, 2)), "SpriteDrink"}};
  int x = 0;
  for (const Probe& p : probes) {
    BlockInterface* b = Board().CompatibleCreateBlock(x, 7, p.kind);
    ASSERT_NE(b, nullptr) << p.cls;
    const BlockRules::Rule* rule = BlockRules::ForKind(static_cast<int>(p.kind));
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->className, p.cls);
    EXPECT_EQ(b->EnableBoosterHammer(), BlockRules::Answer(rule->hammer)) << p.cls;
    EXPECT_EQ(b->EnableBoosterCandyCrane(), BlockRules::Answer(rule->candyCrane)) << p.cls;
    EXPECT_EQ(b->EnableBoosterCandyPack(), BlockRules::Answer(rule->candyPack)) << p.cls;
    EXPECT_EQ(b->CanBeCrushedByNearSlot(), BlockRules::Answer(rule->nearSlot)) << p.cls;
    x += 2;
  }
  platform::GameObject* go = platform::Instantiate("Obstacle_FruitsBox");
  ASSERT_NE(go, nullptr);
  auto* box = go->GetComponent<FruitsBox>();
  const BlockRules::Rule* rule = BlockRules::ForClass("FruitsBox");
  EXPECT_EQ(box->EnableBoosterHammer(), BlockRules::Answer(rule->hammer));
  EXPECT_EQ(box->EnableBoosterCandyPack(), BlockRules::Answer(rule->candyPack));
  EXPECT_EQ(box->CanBeCrushedByNearSlot(), BlockRules::Answer(rule->nearSlot));
  platform::Destroy(go);
  ASSERT_TRUE(Settle());
}

}  // namespace
}  // namespace plumvale::test
