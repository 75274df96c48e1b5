// Chips falling, sliding around blockers, generators refilling and teleports.
#include <map>
#include <set>
#include <vector>

#include "board/bomb_clicker.h"
#include "board/slot_generator.h"
#include "board/slot_teleport.h"
#include "level/powerup.h"
#include "level/score_type.h"
#include "play/animation_assistant.h"
#include "support/crush_board.h"
#include "support/log_capture.h"

namespace plumvale::test {
namespace {

class GravityRefill : public CrushBoard {
 protected:
  void Remove(int x, int y) {
    if (Chip* c = ChipAt(x, y)) c->HideChip(false);
  }
  void TopRowGenerators() {
    for (int x = 0; x < 9; ++x) Sub().AddGeneratorDropList(BoardPosition(x, 8));
  }
};

TEST_F(GravityRefill, AChipFallsThroughEmptyCellsInOneFall) {
  Build();
  ChipRef faller(ChipAt(2, 3));
  Remove(2, 0);
  Remove(2, 1);
  Remove(2, 2);
  int landings = 0;
  bool wasMoving = false;
  float topSpeed = 0.0f;
  for (int i = 0; i < 200 && !(landings > 0 && Idle()); ++i) {
    app.StepFrames(1);
    if (faller->move) topSpeed = std::max(topSpeed, faller->velocity);
    if (wasMoving && !faller->move) ++landings;
    wasMoving = faller->move;
  }
  EXPECT_EQ(landings, 1);
  EXPECT_EQ(ChipAt(2, 0), faller.Get());
  EXPECT_LE(topSpeed, Chip::velocityLimit);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(ChipAt(2, 0), faller.Get());
}

TEST_F(GravityRefill, ChipsSlideDiagonallyIntoACellUnderABlocker) {
  Sub().blocks[4][1] = IBlockType::Crunky_HP1;
  Sub().chips[4][1] = -1;
  Build();
  Remove(4, 0);
  ASSERT_TRUE(Settle());
  EXPECT_NE(ChipAt(4, 0), nullptr);
  // One of the two neighbouring columns gave its chip and is one short at the top.
  const bool left = ChipAt(3, 8) == nullptr;
  const bool right = ChipAt(5, 8) == nullptr;
  EXPECT_NE(left, right);
}

TEST_F(GravityRefill, NoSlideIntoACellItsOwnColumnIsFeeding) {
  Build();
  ChipRef above(ChipAt(4, 2));
  ChipRef left(ChipAt(3, 1));
  ChipRef right(ChipAt(5, 1));
  Remove(4, 0);
  Remove(4, 1);
  ASSERT_TRUE(Settle());
  // The column fell straight; the chips beside the gap did not slide into it. (At the top of
  // the column, which nothing feeds, neighbours do slide in.)
  EXPECT_EQ(ChipAt(4, 0), above.Get());
  EXPECT_EQ(ChipAt(3, 1), left.Get());
  EXPECT_EQ(ChipAt(5, 1), right.Get());
}

TEST_F(GravityRefill, DropLockKeepsChipsFromSliding) {
  Sub().blocks[4][1] = IBlockType::Crunky_HP1;
  Sub().chips[4][1] = -1;
  Sub().dropLock[3][1] = true;
  Sub().dropLock[5][1] = true;
  Build();
  Remove(4, 0);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(ChipAt(4, 0), nullptr);
}

TEST_F(GravityRefill, GeneratorsRefillUntilTheBoardIsFullAndSettled) {
  TopRowGenerators();
  Build();
  ASSERT_NE(Board().AddPowerup(4, 4, Powerup::SimpleBomb, 0), nullptr);
  ASSERT_NE(Board().AddPowerup(1, 6, Powerup::ColorHBomb, 2), nullptr);
  ASSERT_TRUE(Settle());
  std::vector<ChipRef> before;
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) before.emplace_back(ChipAt(x, y));
  NextEvent();
  Board().SlotCrush(4, 4, false, ScoreType::Match3, true, 0, -1, Side::Null, false, -1);
  Board().SlotCrush(1, 6, false, ScoreType::Match3, true, 0, -1, Side::Null, false, -1);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Full());
  EXPECT_EQ(CountChips(), 81);
  int gone = 0;
  for (const ChipRef& ref : before) gone += ref ? 0 : 1;
  // The diamond, the row and what the blast met on the way: all replaced by new chips.
  EXPECT_GE(gone, 13 + 8);
}

TEST_F(GravityRefill, FixedListGeneratorDeliversItsEntriesInOrder) {
  Sub().AddGeneratorDropList(BoardPosition(0, 8));
  auto& list = Sub().dicGeneratorDropBlock.at(BoardPosition(0, 8));
  list.dropBlocks[0] = MapDataDropBlock(ChipType::SimpleBomb, 2);  // an orange bomb
  list.dropBlocks[1] = MapDataDropBlock(ChipType::SimpleChip, 5);  // then a blue chip
  Build();
  Remove(0, 8);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(KindAt(0, 8), ChipType::SimpleBomb);
  EXPECT_EQ(ColourAt(0, 8), 1);
  Remove(0, 8);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(KindAt(0, 8), ChipType::SimpleChip);
  EXPECT_EQ(ColourAt(0, 8), 4);
  auto* gen = Board().GetSlot(0, 8)->GetGameObject()->GetComponent<SlotGenerator>();
  ASSERT_NE(gen, nullptr);
  EXPECT_EQ(gen->generatorDropIndex, 2);
  for (int i = 0; i < 6; ++i) {
    Remove(0, 8);
    ASSERT_TRUE(Settle());
  }
  EXPECT_EQ(gen->generatorDropIndex, 7);  // then random plain chips for good
  EXPECT_EQ(KindAt(0, 8), ChipType::SimpleChip);
}

TEST_F(GravityRefill, WeightedGeneratorFollowsItsWeights) {
  Sub().AddGeneratorSpecialDropList(BoardPosition(8, 8));
  auto& gen = Sub().dicGeneratorSpecialDropBlock.at(BoardPosition(8, 8));
  gen.dropBlocks[0] = MapDataDropProbBlock(ChipType::SimpleChip, 1, 30);
  gen.dropBlocks[1] = MapDataDropProbBlock(ChipType::RainbowBomb, 0, 10);
  Build();
  std::map<ChipType, int> made;
  for (int i = 0; i < 120; ++i) {
    Remove(8, 8);
    ASSERT_TRUE(Settle());
    ++made[KindAt(8, 8)];
    if (KindAt(8, 8) == ChipType::SimpleChip) {
      EXPECT_EQ(ColourAt(8, 8), 0);
    }
  }
  EXPECT_EQ(made[ChipType::SimpleChip] + made[ChipType::RainbowBomb], 120);
  EXPECT_NEAR(made[ChipType::SimpleChip] / 120.0, 0.75, 0.1);

  // Once the level is decided only plain chips of the level's colours come.
  Gm().isGameResult = true;
  for (int i = 0; i < 10; ++i) {
    Remove(8, 8);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(KindAt(8, 8), ChipType::SimpleChip);
  }
  Gm().isGameResult = false;
}

TEST_F(GravityRefill, TeleportMovesARestingChipToItsTarget) {
  EXPECT_EQ(SlotTeleport::ConvertIDtoPosition(4).x, 3);
  EXPECT_EQ(SlotTeleport::ConvertIDtoPosition(13).y, 1);
  Sub().teleport[2][0] = 8 * 12 + 6 + 1;  // to (6, 8)
  Gm().GetGameObject()->AddComponent<AnimationAssistant>();
  Build();
  ASSERT_TRUE(Board().GetSlot(6, 8)->teleportTarget);
  ChipRef traveller(ChipAt(2, 0));
  const float normal = traveller->GetTransform().LocalScale().x;
  Remove(6, 8);
  // The controller's teleport: the chip shrinks by ten times the frame time, moves, and grows
  // back from 0.2; it stays free to move all along.
  bool alwaysFree = true;
  float firstRegrown = -1.0f;
  for (int i = 0; i < 200 && !(firstRegrown > 0.0f && Idle()); ++i) {
    app.StepFrames(1);
    alwaysFree = alwaysFree && traveller->canMove;
    const float scale = traveller->GetTransform().LocalScale().x;
    if (ChipAt(6, 8) == traveller.Get() && firstRegrown < 0.0f && scale > 0.0f)
      firstRegrown = scale;
  }
  EXPECT_TRUE(alwaysFree);
  EXPECT_NEAR(firstRegrown, 0.2f, 1e-4f);
  ASSERT_TRUE(Settle());
  EXPECT_FLOAT_EQ(traveller->GetTransform().LocalScale().x, normal);
  EXPECT_EQ(ChipAt(6, 8), traveller.Get());
  // Column 2 fell by one and the cell now at the bottom waits for the target to free up.
  EXPECT_EQ(ChipAt(2, 8), nullptr);
  EXPECT_NE(ChipAt(2, 0), nullptr);
}

}  // namespace
}  // namespace plumvale::test

namespace plumvale::test {
namespace {

// What a generator made over a number of refills.
struct Refills {
  std::set<int> colours;
  std::set<ChipType> kinds;
};

TEST_F(GravityRefill, WeightedGeneratorWeightsAreSummedWide) {
  struct Case {
    int red;     // weight of the plain red entry
    int yellow;  // weight of the plain yellow entry
    bool refused;
  };
  const Case cases[] = {
      {1073741824, 1073741823, false},  // the widest sum a draw can take
      {2147483647, 10, true},
      {2147483647, 2147483647, true},
      {-2147483647, -10, true},
  };
  for (const Case& c : cases) {
    test::LogCapture log;
    MapDataGeneratorSpecialDrop gen(4, 8);
    gen.dropBlocks[0] = MapDataDropProbBlock(ChipType::SimpleChip, 1, c.red);
    gen.dropBlocks[2] = MapDataDropProbBlock(ChipType::SimpleChip, 3, c.yellow);
    Sub().dicGeneratorSpecialDropBlock[BoardPosition(4, 8)] = gen;
    Build();
    Refills made;
    for (int i = 0; i < 24; ++i) {
      Remove(4, 8);
      ASSERT_TRUE(Settle());
      made.colours.insert(ColourAt(4, 8));
      made.kinds.insert(KindAt(4, 8));
    }
    EXPECT_EQ(made.kinds, std::set<ChipType>{ChipType::SimpleChip}) << c.red;
    EXPECT_EQ(log.Contains("weighted generator at (4, 8)"), c.refused) << c.red;
    if (!c.refused) {
      EXPECT_EQ(made.colours, (std::set<int>{0, 2})) << c.red;
    } else {
      EXPECT_GT(made.colours.size(), 2u) << c.red;  // plain chips of the board's colours
    }
  }
}

TEST_F(GravityRefill, FixedListRandomColourBombCodesRefillPlainChips) {
  Sub().AddGeneratorDropList(BoardPosition(4, 8));
  Sub().ReadDrop("48=N0B:N0H:N0V:N2B:0:0:0");
  Build();
  std::vector<ChipType> kinds;
  for (int i = 0; i < 4; ++i) {
    Remove(4, 8);
    ASSERT_TRUE(Settle());
    kinds.push_back(KindAt(4, 8));
  }
  EXPECT_EQ(kinds, (std::vector<ChipType>{ChipType::SimpleChip, ChipType::SimpleChip,
                                          ChipType::SimpleChip, ChipType::SimpleBomb}));
  EXPECT_EQ(ColourAt(4, 8), 1);
}

TEST_F(GravityRefill, AClickedSpecialChipFiresAndTheBoardRefills) {
  TopRowGenerators();
  Build();
  ASSERT_NE(Board().AddPowerup(3, 3, Powerup::ColorVBomb, 1), nullptr);
  ASSERT_TRUE(Settle());
  // A plain chip does not fire.
  EXPECT_FALSE(BombClicker::FireAt(Board().GetSlot(5, 5)->GetTransform().Position()));
  ChipRef top(ChipAt(3, 8));
  EXPECT_TRUE(BombClicker::FireAt(Board().GetSlot(3, 3)->GetTransform().Position() +
                                  platform::Vec3{20, -20, 0}));
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(top);  // the column was swept
  EXPECT_TRUE(Full());
  EXPECT_EQ(CountChips(), 81);
}

}  // namespace
}  // namespace plumvale::test
