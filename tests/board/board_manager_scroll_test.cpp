// The digging scroll (its pace, the strip's end, the cells that enter and leave) and the road's
// change to its next sub-board, on the fixed frame clock.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "board/slot.h"
#include "board/slot_generator.h"
#include "board/wall.h"
#include "level/board_position.h"
#include "pieces/blocks/crow.h"
#include "pieces/blocks/dig.h"
#include "platform/render/camera.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "support/crush_board.h"
#include "support/play_fixture.h"

namespace plumvale::test {
namespace {

class Digging : public CrushBoard {
 protected:
  // A digging level scrolling up (lines enter at row 0): the first sub-board has dirt on row 0
  // only, every later one is dirt throughout.
  void Shape(int subBoards) {
    level->target = GoalTarget::Digging;
    level->diggingScrollDirection = 1;
    for (int x = 0; x < 9; ++x) Sub().blocks[x][0] = IBlockType::Digging_HP1;
    MapBoardData dirt = Sub();
    for (int x = 0; x < 9; ++x) {
      for (int y = 0; y < 9; ++y) {
        dirt.blocks[x][y] = IBlockType::Digging_HP1;
        dirt.chips[x][y] = -1;
      }
    }
    while (static_cast<int>(level->listBoardData.size()) < subBoards)
      level->listBoardData.push_back(dirt);
  }
  MapBoardData& Live() { return *Board().boardData; }
  // Runs the scroll as the turn end does and notes the time and ease of every step.
  struct Step {
    float seconds;
    platform::Ease ease;
  };
  std::vector<Step> Scroll() {
    std::vector<Step> steps;
    if (!Gm().CheckDiggingCondition()) return steps;
    Board().StartRoutine(Board().ProcessDigMoveNextLine());
    bool was = false;
    double began = 0.0;
    for (int frame = 0; frame < 1000; ++frame) {
      app.StepFrames(1);
      const bool now = Board().IsProcessDigBoard();
      if (now && !was) {
        began = platform::Time::Elapsed();
        steps.push_back({0.0f, Gm().movingSlotEase});
      }
      if (!now && was) steps.back().seconds = static_cast<float>(platform::Time::Elapsed() - began);
      was = now;
    }
    return steps;
  }
};

TEST_F(Digging, TwoQuickStepsAndOneBouncingStepThenTheScrollRests) {
  Shape(3);
  Build();
  EXPECT_EQ(Board().SearchHighestDigBlock(), 0);
  const std::vector<Step> steps = Scroll();
  ASSERT_EQ(steps.size(), 3u);
  const float frame = static_cast<float>(platform::Time::FixedStep());
  EXPECT_NEAR(steps[0].seconds, 0.3f, frame * 1.5f);
  EXPECT_NEAR(steps[1].seconds, 0.3f, frame * 1.5f);
  EXPECT_NEAR(steps[2].seconds, 1.0f, frame * 1.5f);
  EXPECT_EQ(steps[0].ease, platform::Ease::Linear);
  EXPECT_EQ(steps[2].ease, platform::Ease::OutBounce);
  EXPECT_EQ(Board().SearchHighestDigBlock(), 3);
  EXPECT_EQ(level->currentLineDataIndex, 3);
  // Every cell is on the board again, each in its own place.
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      Slot* s = Board().GetSlot(x, y);
      ASSERT_NE(s, nullptr) << x << "," << y;
      EXPECT_EQ(s->x, x);
      EXPECT_EQ(s->y, y);
      EXPECT_NEAR(s->GetTransform().Position().y, Board().GetSlotPosition(x, y).y, 0.01f);
    }
  }
  ASSERT_TRUE(Settle());
}

TEST_F(Digging, DirtReachingRowThreeAsksForNoStepAndARequestDuringAStepDoesNothing) {
  Shape(3);
  for (int x = 0; x < 9; ++x) Sub().blocks[x][3] = IBlockType::Digging_HP1;
  Build();
  EXPECT_FALSE(Gm().CheckDiggingCondition());
  Gm().movingSlotTime = 0.3f;
  Board().StartRoutine(Board().ProcessDigMoveNextLine());
  app.StepFrames(2);
  ASSERT_TRUE(Board().IsProcessDigBoard());
  Board().StartRoutine(Board().ProcessDigMoveNextLine());
  EXPECT_EQ(level->currentLineDataIndex, 1);
  app.StepSeconds(0.5f);
  EXPECT_EQ(level->currentLineDataIndex, 1);
  ASSERT_TRUE(Settle());
}

TEST_F(Digging, AUsedUpStripMovesNothing) {
  Shape(2);
  Build();
  level->currentLineDataIndex = level->heightDig;
  Slot* corner = Board().GetSlot(0, 0);
  Board().StartRoutine(Board().ProcessDigMoveNextLine());
  app.StepSeconds(0.5f);
  EXPECT_FALSE(Board().IsProcessDigBoard());
  EXPECT_EQ(level->currentLineDataIndex, level->heightDig + 1);
  EXPECT_TRUE(Board().DigCheckLineDataIndexEnd());
  EXPECT_EQ(Board().GetSlot(0, 0), corner);
  EXPECT_FALSE(Gm().CheckDiggingCondition());
}

TEST_F(Digging, EnteringAndLeavingCells) {
  Shape(2);
  // The first line to enter is the top row of the second sub-board.
  level->listBoardData[1].slots[3][8] = false;
  level->listBoardData[1].chips[5][8] = 4;
  level->listBoardData[1].blocks[5][8] = IBlockType::None;
  Sub().AddGeneratorDropList(BoardPosition(4, 8));
  Sub().blocks[6][8] = IBlockType::Crow;
  Sub().wallsV[1][8] = true;
  Build();
  ASSERT_EQ(Board().listCrowBlock.size(), 1u);
  const size_t walls = Board().listWall.size();
  Slot* leaving = Board().GetSlot(4, 8);
  Slot* below = Board().GetSlot(4, 7);
  ASSERT_NE(leaving->GetGameObject()->GetComponent<SlotGenerator>(), nullptr);
  const platform::Ref<Slot> leavingRef(leaving);
  Gm().movingSlotTime = 0.3f;
  Board().DigAddUpLineDataIndex();
  Board().StartRoutine(Board().ProcessDigBoard());
  // Whatever stood on the leaving line is out of the board's lists at once.
  EXPECT_TRUE(Board().listCrowBlock.empty());
  EXPECT_EQ(Board().listWall.size(), walls - 1);
  app.StepSeconds(0.4f);
  EXPECT_FALSE(leavingRef);
  // The cell that took the generator's place generates, with one generator.
  EXPECT_EQ(Board().GetSlot(4, 8), below);
  EXPECT_EQ(below->GetGameObject()->GetComponents<SlotGenerator>().size(), 1u);
  EXPECT_TRUE(below->generator);
  // A cell of the strip without a slot enters as a walled blank with no chip.
  Slot* hole = Board().GetSlot(3, 0);
  ASSERT_NE(hole, nullptr);
  EXPECT_NE(dynamic_cast<DigBlank*>(hole->GetBlock()), nullptr);
  EXPECT_EQ(hole->GetChip(), nullptr);
  EXPECT_FALSE(hole->canBeCrush);
  EXPECT_EQ((*hole)[Side::Top], nullptr);
  // A fixed colour in the strip gives a chip of a colour of the board's draw list.
  ASSERT_NE(ChipAt(5, 0), nullptr);
  EXPECT_GE(ColourAt(5, 0), 0);
  EXPECT_LE(ColourAt(5, 0), 3);
  ASSERT_TRUE(Settle());
}

class RoadChange : public PlayTest {
 protected:
  std::shared_ptr<MapData> RoadLevel() {
    auto level = Level(Rows({{1, 8, 'R'}, {2, 7, 'R'}, {3, 8, 'R'}}));
    level->target = GoalTarget::Glimmerway;
    level->collectBlocks[0] = {"GWC", 3};
    MapBoardData& b = level->listBoardData[0];
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 7; ++y)
        if (y != 4) b.rockCandyTile[x][y] = 1;
    b.glimmerwayConnect[5][4] = true;
    b.gateEnterX = 0;
    b.gateEnterY = 4;
    b.gateExitX = 8;
    b.gateExitY = 4;
    // A copy: the first push may move the boards, and b with them.
    const MapBoardData board = b;
    level->listBoardData.push_back(board);
    level->listBoardData.push_back(board);
    return level;
  }
};

TEST_F(RoadChange, TheNextBoardStandsBeyondTheExitAndTheViewSlidesOverInASecond) {
  Start(RoadLevel());
  platform::Camera* cam = platform::Camera::main();
  ASSERT_NE(cam, nullptr);
  const platform::Vec3 view = cam->GetTransform().Position();
  const platform::Vec3 board = Board().slotGroup->GetTransform().Position();
  ASSERT_TRUE(app.StepUntil([&] { return Game().IsMovingNextMap; }, 1500));
  const double moving = platform::Time::Elapsed();
  // The sub-board index moves on as the change begins; the board is built 0.75 s later.
  EXPECT_EQ(Board().CurrentMapIndex, 1);
  ASSERT_TRUE(app.StepUntil([&] { return MapData::main->currentBoardDataIndex == 1; }, 200));
  const double built = platform::Time::Elapsed();
  const double frame = platform::Time::FixedStep();
  EXPECT_NEAR(built - moving, 0.75 + frame, 1.5 * frame);
  ASSERT_NE(Board().OldSlotGroup(), nullptr);
  EXPECT_NEAR(Board().slotGroup->GetTransform().Position().x, board.x + 680.0f, 0.01f);
  EXPECT_NEAR(Board().slotGroup->GetTransform().Position().y, board.y, 0.01f);
  EXPECT_EQ(MapData::main->currentBoardDataIndex, 1);
  ASSERT_TRUE(app.StepUntil([&] { return !Game().IsMovingNextMap; }, 200));
  EXPECT_NEAR(platform::Time::Elapsed() - built, 1.0, 1.5 * frame);
  EXPECT_EQ(Board().OldSlotGroup(), nullptr);
  EXPECT_NEAR(cam->GetTransform().Position().x, view.x + 680.0f, 0.01f);
  EXPECT_FALSE(Game().bestMove.has_value() && Game().IsMovingNextMap);
  // The last sub-board changes nothing: the level ends on its counters there.
  ASSERT_TRUE(app.StepUntil([&] { return Game().isGameResult; }, 3000));
  EXPECT_EQ(Game().failReason, GameFailResultReason::Clear);
  EXPECT_EQ(Board().CurrentMapIndex, 2);
}

}  // namespace
}  // namespace plumvale::test
