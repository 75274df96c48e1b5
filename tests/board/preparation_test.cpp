/*
 * Covers the data and pieces a board is prepared from: the strip of extra rows or columns for
 * digging levels, the weighted colour draws, two special chips, and the lookup of pooled objects
 * and templates. The digging tests work on bare level data, while the others go through the board
 * fixture, where a level has to be complete before Build. After that, Data() and Board() expose
 * the live state, which several tests change directly before calling the next step.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "board/board_random.h"
#include "board/slot.h"
#include "core/spawn/content_assistant.h"
#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_string_effect.h"
#include "pieces/simple_chip.h"
#include "platform/runtime/templates.h"
#include "support/board_fixture.h"
#include "support/log_capture.h"

namespace plumvale {
namespace {

TEST(DiggingStrip, FourSubBoardsDigDownward) {
  MapData level;
  level.target = GoalTarget::Digging;
  level.diggingScrollDirection = 1;
  // Sub-board 0 has no place in the strip, so four sub-boards give 3 * 9 = 27 rows. They are
  // stacked in reverse for this direction: 1 on top, then 2 in rows 9 to 17, and 3 at the bottom.
  level.listBoardData.resize(4);
  level.listBoardData[1].chips[2][0] = 5;      // bottom row of sub-board 1
  level.listBoardData[3].chips[2][8] = 3;      // top row of sub-board 3
  level.listBoardData[2].slots[4][4] = false;  // a hole becomes a dig blank
  level.listBoardData[2].blocks[5][5] = IBlockType::Crunky_HP1;
  level.InitForDiggingMode();
  ASSERT_EQ(level.widthDig, 9);
  ASSERT_EQ(level.heightDig, 27);
  EXPECT_EQ(level.chipsDig[2][18], 5);  // sub-board 1 fills rows 18 to 26
  EXPECT_EQ(level.chipsDig[2][8], 3);   // sub-board 3 fills rows 0 to 8
  EXPECT_EQ(level.blocksDig[4][13], IBlockType::DiggingBlank);
  EXPECT_EQ(level.blocksDig[5][14], IBlockType::Crunky_HP1);
  level.currentLineDataIndex = 1;
  // With the index at 1, board row 0 shows the top row of the strip: 27 - 1 + 0 = 26. That row is
  // row 26 - 18 = 8 of sub-board 1.
  EXPECT_EQ(level.TransformXYConsiderCurrentLineDataIndex(3, 0), (int2{3, 26}));
  EXPECT_EQ(level.TransformXYToBoardDataXY(3, 26), (int2{3, 8}));
  EXPECT_EQ(level.GetDiggingDirectionXYDelta(), (int2{0, 1}));
  // The last line is the edge where new cells come in: row 0 for this direction, column 8 for
  // direction 4 in the next test.
  EXPECT_TRUE(level.DigCheckLastLine(4, 0));
  EXPECT_FALSE(level.DigCheckLastLine(4, 8));
}

TEST(DiggingStrip, DirectionsAndDegenerateLevels) {
  MapData level;
  level.listBoardData.resize(3);
  level.diggingScrollDirection = 4;
  level.listBoardData[1].chips[0][2] = 6;
  level.InitForDiggingMode();
  EXPECT_EQ(level.widthDig, 18);
  EXPECT_EQ(level.heightDig, 9);
  EXPECT_EQ(level.chipsDig[0][2], 6);
  level.currentLineDataIndex = 2;
  // Sideways, sub-board 1 comes first in the strip. With the index at 2, board column 8 shows
  // strip column 8 - 9 + 2 = 1.
  EXPECT_EQ(level.TransformXYConsiderCurrentLineDataIndex(8, 2), (int2{1, 2}));
  EXPECT_TRUE(level.DigCheckLastLine(8, 0));

  MapData single;
  single.diggingScrollDirection = 2;
  // Only sub-board 0 exists, so nothing is left to dig and the strip is empty.
  single.listBoardData.resize(1);
  single.InitForDiggingMode();
  EXPECT_EQ(single.heightDig, 0);

  MapData odd;
  // An unknown direction builds no strip, moves by nothing and hands coordinates back unchanged.
  odd.diggingScrollDirection = 7;
  odd.listBoardData.resize(3);
  odd.InitForDiggingMode();
  EXPECT_EQ(odd.widthDig, 0);
  EXPECT_EQ(odd.GetDiggingDirectionXYDelta(), (int2{0, 0}));
  EXPECT_FALSE(odd.DigCheckLastLine(0, 0));
  EXPECT_EQ(odd.TransformXYConsiderCurrentLineDataIndex(3, 4), (int2{3, 4}));
}

class ColourDraws : public test::BoardTest {};

TEST_F(ColourDraws, ExceptOneColourAndTheFinaleColour) {
  auto level = OpenLevel();
  level->listBoardData[0].dropBlockProb = {0, 0, 9, 0, 0, 0};
  ASSERT_TRUE(Build(level));
  // Excluding the one colour that has a weight leaves nothing else to draw, so the excluded colour
  // comes back rather than an invalid one.
  EXPECT_EQ(Data().GetRandomChipExceptOneColor(2), 2);  // the only colour
  Data().dropBlockProb = {10, 10, 0, 0, 0, 0};
  // The new weights take effect through this call; chipCount then counts the two colours with a
  // weight.
  Data().InitForGamePlay();
  EXPECT_EQ(Data().chipCount, 2);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Data().GetRandomChipExceptOneColor(0), 1);
  const size_t before = Data().dropRandomChipColor.size();
  Data().AddChipTypeInRandomList();
  ASSERT_EQ(Data().dropRandomChipColor.size(), before + 20);
  const int added = Data().dropRandomChipColor.back();
  EXPECT_GE(added, 2);
  // With all six colours already in the list there is none to add, so the size must stay as it is.
  Data().dropRandomChipColor = {0, 1, 2, 3, 4, 5};
  Data().AddChipTypeInRandomList();
  EXPECT_EQ(Data().dropRandomChipColor.size(), 6u);
}

TEST_F(ColourDraws, HugeWeightsBuildAndKeepTheirShares) {
  struct Case {
    std::array<int, 6> colours;
    std::array<int, 3> bringDowns;
    double redShare;  // of the colour draws
  };
  // Each row strains 32-bit sums: one weight at the int maximum, a total of 3,000,000,000 that no
  // int can hold, and four times 2^30, which is 2^32 and would wrap to 0.
  const Case cases[] = {
      {{2147483647, 0, 0, 0, 0, 0}, {0, 0, 2147483647}, 1.0},
      {{2000000000, 1000000000, 0, 0, 0, 0}, {1, 1, 1}, 2.0 / 3.0},
      {{1073741824, 1073741824, 1073741824, 1073741824, 0, 0}, {7, 0, 0}, 0.25},
  };
  for (const Case& c : cases) {
    test::LogCapture log;
    auto level = OpenLevel();
    level->listBoardData[0].dropBlockProb = c.colours;
    level->dropBringDownProb = c.bringDowns;
    ASSERT_TRUE(Build(level));
    // The list must stay bounded, so it cannot hold one entry per unit of weight.
    EXPECT_LE(Data().dropRandomChipColor.size(), 1000000u);
    int red = 0;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
      const int colour = Data().GetRandomChip();
      ASSERT_GE(c.colours[static_cast<size_t>(colour)], 1);
      red += colour == 0 ? 1 : 0;
    }
    // For 4000 draws the standard deviation of the share is below 0.008, so 0.03 leaves room for
    // chance but not for a wrong proportion.
    EXPECT_NEAR(static_cast<double>(red) / draws, c.redShare, 0.03);
    for (int i = 0; i < 50; ++i) {
      const int kind = MapBoardData::GetRandomBringDown();
      EXPECT_GE(c.bringDowns[static_cast<size_t>(kind)], 1);
    }
    ASSERT_TRUE(StepUntilSettled(50));
  }
}

TEST_F(ColourDraws, FinaleGivesEveryWeightedGeneratorTheSameNewColour) {
  auto level = OpenLevel();
  MapBoardData& d = level->listBoardData[0];
  d.dicGeneratorSpecialDropBlock[BoardPosition(0, 8)] = MapDataGeneratorSpecialDrop(0, 8);
  d.dicGeneratorSpecialDropBlock[BoardPosition(5, 8)] = MapDataGeneratorSpecialDrop(5, 8);
  d.dicGeneratorSpecialDropBlock[BoardPosition(0, 8)].dropBlocks[0] = {ChipType::SimpleChip, 1, 10};
  ASSERT_TRUE(Build(level));
  Data().AddChipTypeInRandomList();
  int chosen = -1;
  for (auto& [pos, gen] : Board().dicGeneratorSpecialDrop) {
    int found = -1;
    for (size_t i = 0; i < gen.dropBlocks.size(); ++i) {
      // The entry at index i belongs to colour i + 1, and 30 is the weight given to the added
      // colour. If no entry has it, found stays at -1 and the check below fails.
      if (gen.dropBlocks[i].prob == 30) found = static_cast<int>(i) + 1;
    }
    ASSERT_GE(found, 2);  // colour 1 (red) already has a weight
    if (chosen < 0) chosen = found;
    EXPECT_EQ(found, chosen);
    EXPECT_EQ(gen.dropBlocks[static_cast<size_t>(found - 1)].chipColor, found);
  }
  // The first generator keeps its red weight, 10 + 30 = 40; the second had none, so it has 30.
  EXPECT_EQ(Board().dicGeneratorSpecialDrop.at(BoardPosition(0, 8)).totalProb, 40);
  EXPECT_EQ(Board().dicGeneratorSpecialDrop.at(BoardPosition(5, 8)).totalProb, 30);
}

class PlainChips : public test::BoardTest {};

TEST_F(PlainChips, PlusFiveAddsFiveMovesWhenItBreaks) {
  ASSERT_TRUE(Build(OpenLevel()));
  ASSERT_TRUE(StepUntilSettled(20));
  const int moves = Game().MoveCount();
  Chip* plus = Board().AddPowerup(3, 8, Powerup::Plus5Move, 2);
  ASSERT_NE(plus, nullptr);
  EXPECT_TRUE(static_cast<SimpleChip*>(plus)->increaseMoveCount);
  EXPECT_EQ(plus->id, 2);
  EXPECT_EQ(Board().GetSlot(3, 8)->GetChip(), plus);
  EXPECT_EQ(plus->GetGameObject()->GetName(), "PMChip_Yellow");
  plus->DestroyChip(-1, Side::Null, false);
  EXPECT_EQ(Game().MoveCount(), moves + 5);
  Chip* plain = Board().GetSlot(4, 8)->GetChip();
  // Breaking an ordinary chip leaves the move count alone, which ties the five moves above to the
  // special chip.
  plain->DestroyChip(-1, Side::Null, false);
  EXPECT_EQ(Game().MoveCount(), moves + 5);
  ASSERT_TRUE(StepUntilSettled(50));
}

TEST_F(PlainChips, ChameleonChangesToAnotherColourAndCleansUp) {
  ASSERT_TRUE(Build(OpenLevel()));
  ASSERT_TRUE(StepUntilSettled(20));
  auto* chameleon = dynamic_cast<SimpleChip*>(Board().AddPowerup(6, 6, Powerup::Chameleon, 1));
  ASSERT_NE(chameleon, nullptr);
  EXPECT_EQ(chameleon->subType, SimpleChipSubType::Chameleon);
  ASSERT_TRUE(chameleon->ObjChameleonIdle);
  // Kept for comparison after the change. The pool may hand this same object to the replacement,
  // so finding it still spawned is wrong only if the replacement holds a different one.
  platform::GameObject* idle = chameleon->ObjChameleonIdle.Get();
  chameleon->DoDynamic();
  EXPECT_EQ(Game().chameleonColorChanged, 1);
  // DoDynamic raises the counter at once, but the new chip arrives later, so the slot has to be
  // read again afterwards.
  app.StepSeconds(0.7f);
  auto* replaced = dynamic_cast<SimpleChip*>(Board().GetSlot(6, 6)->GetChip());
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(replaced->subType, SimpleChipSubType::Chameleon);
  EXPECT_NE(replaced->id, 1);
  // The old chameleon went back with its idle effect.
  EXPECT_FALSE(PoolRegistry::PoolGameEffect().IsSpawned(idle) &&
               replaced->ObjChameleonIdle.Get() != idle);
  chameleon = replaced;
  Chip* spawnedLater = nullptr;
  // Hiding must clear the subtype and let go of the idle effect, or a chip later taken from the
  // pool could start out as a chameleon.
  chameleon->HideChip(false);
  EXPECT_EQ(chameleon->subType, SimpleChipSubType::None);
  EXPECT_FALSE(chameleon->ObjChameleonIdle);
  spawnedLater = Board().GetNewSimpleChip(6, 6, Board().GetSlotPosition(6, 6), 3);
  ASSERT_NE(spawnedLater, nullptr);
  EXPECT_EQ(static_cast<SimpleChip*>(spawnedLater)->subType, SimpleChipSubType::None);
}

TEST_F(PlainChips, ChameleonWithoutHolderIsNotReplaced) {
  ASSERT_TRUE(Build(OpenLevel()));
  ASSERT_TRUE(StepUntilSettled(20));
  auto* chameleon = dynamic_cast<SimpleChip*>(Board().AddPowerup(2, 2, Powerup::Chameleon, 4));
  ASSERT_NE(chameleon, nullptr);
  chameleon->DoDynamic();
  // The chip loses its slot while the colour change is still pending. When the delay has passed
  // there is nowhere to put a replacement, so the chip keeps its colour and subtype.
  chameleon->ParentRemove();
  app.StepSeconds(0.7f);
  EXPECT_EQ(chameleon->id, 4);
  EXPECT_EQ(chameleon->subType, SimpleChipSubType::Chameleon);
}

class Registry : public test::BoardTest {};

TEST_F(Registry, PoolsAndTemplatesByName) {
  EXPECT_TRUE(PoolRegistry::IsEnablePoolGameEffect());
  EXPECT_TRUE(PoolRegistry::IsEnablePoolGameBlocks());
  platform::GameObject* copy =
      ContentAssistant::main->GetItem("Wall", platform::Vec3{10.0f, 20.0f, 0.0f}, 45.0f);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(ContentAssistant::main->zObj.Get(), copy);
  EXPECT_FLOAT_EQ(copy->GetTransform().Position().x, 10.0f);
  EXPECT_FLOAT_EQ(copy->GetTransform().Rotation(), 45.0f);
  EXPECT_NE(ContentAssistant::main->GetItem("Wall"), copy);  // a new copy each time
  test::LogCapture log;
  EXPECT_EQ(ContentAssistant::main->GetItem("NoSuchTemplate"), nullptr);
  EXPECT_EQ(SpawnStringEffect::GetSpawnEffectObject(SpawnStringEffectType::CandyCrush), nullptr);
  // The capture starts just before the two failing lookups, so only their errors are counted. The
  // call below comes after the count, and only its null result is checked.
  EXPECT_EQ(log.errors.size(), 2u);
  EXPECT_EQ(SpawnStringEffect::GetSpawnEffectObjectSimpleChipCrush(9),
            nullptr);  // no neighbour colour
}

TEST_F(Registry, RescueFigureCoversItsCells) {
  const platform::Template* t = platform::Templates::Register(
      "Eff_Saveginger_42", [] { return platform::GameObject::Create("Eff_Saveginger_42"); });
  ContentAssistant::main->cItems.push_back({t, "Rescue"});
  // The template must be registered, listed and indexed before Build, which places the figure.
  ContentAssistant::main->Rebuild();
  auto level = OpenLevel();
  level->collectBlocks[0].blockType = "RB";
  level->collectBlocks[0].count = 1;
  level->listBoardData[0].rescueGinerManSize[3][7] = RescueGingerManSize::Size2x4;
  ASSERT_EQ(level->GetRescueGingerManCount(), 1);
  ASSERT_TRUE(Build(level));
  // The anchor (3, 7) is the top left cell: the figure spans x 3 to 4 and goes down from y 7 to 4.
  // Each covered cell stores its own offset from the anchor.
  for (int i = 0; i < 2; ++i) {
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(Data().rescueGinerManSize[3 + i][7 - k], RescueGingerManSize::Size2x4);
      EXPECT_EQ(Data().rescueGingerManSubPosX[3 + i][7 - k], i);
      EXPECT_EQ(Data().rescueGingerManSubPosY[3 + i][7 - k], k);
    }
  }
  ASSERT_TRUE(Board().ObjRescueGingerMan.count("3x7"));
  platform::GameObject* figure = Board().ObjRescueGingerMan.at("3x7").Get();
  const platform::Vec3 anchor = Board().GetSlotPosition(3, 7);
  // The figure sits at the centre of its cells: with a pitch of 68, half a cell to the right is 34
  // and one and a half cells down is 102.
  EXPECT_FLOAT_EQ(figure->GetTransform().Position().x, anchor.x + 34.0f);
  EXPECT_FLOAT_EQ(figure->GetTransform().Position().y, anchor.y - 102.0f);
  EXPECT_FLOAT_EQ(figure->GetTransform().LocalRotation(), 0.0f);
}

}  // namespace
}  // namespace plumvale
