// What the board build puts in its lists and on its goal cells.
#include <string>

#include "board/slot.h"
#include "board/wall.h"
#include "pieces/blocks/milk_carton.h"
#include "support/crush_board.h"

namespace plumvale::test {
namespace {

class BoardLists : public CrushBoard {};

TEST_F(BoardLists, WallsMilkCartonsAndExitCellsOfTheCrackerGoal) {
  level->target = GoalTarget::CollectCracker;
  Sub().wallsV[2][3] = true;
  Sub().wallsH[6][1] = true;
  Sub().wallsV[8][0] = true;  // the right column has no cell beyond: no wall
  Sub().blocks[1][1] = IBlockType::MilkCarton;
  Sub().blocks[7][2] = IBlockType::MilkCarton;
  Sub().chips[1][1] = -1;
  Sub().chips[7][2] = -1;
  Sub().bringDownGoal[3][0] = true;
  Sub().bringDownGoal[5][2] = true;
  Sub().bringDownGenerator[4][8] = true;
  Build();

  ASSERT_EQ(Board().listWall.size(), 2u);
  EXPECT_EQ(Board().listWall[0]->GetGameObject()->GetName(), "WallV_2x3");
  EXPECT_FALSE(Board().listWall[0]->h);
  EXPECT_EQ(Board().listWall[1]->GetGameObject()->GetName(), "WallH_6x1");
  EXPECT_TRUE(Board().listWall[1]->h);
  EXPECT_EQ(Board().listMilkCarton.size(), 2u);
  EXPECT_TRUE(Board().GetSlot(3, 0)->bringDownEndSlot);
  EXPECT_TRUE(Board().GetSlot(5, 2)->bringDownEndSlot);
  EXPECT_FALSE(Board().GetSlot(4, 8)->bringDownEndSlot);
  EXPECT_EQ(Gm().targetOreoMilkHeight, 2);  // the highest exit row
  EXPECT_TRUE(Board().bringDownGenerator[4][8]);
  // The turn-driven lists stay empty on a board without those blockers.
  EXPECT_TRUE(Board().listCrowBlock.empty());
  EXPECT_TRUE(Board().listPastryBag.empty());
  EXPECT_TRUE(Board().listSlime.empty());
  EXPECT_TRUE(Board().listCandyFactory.empty());

  // A rebuild keeps none of the old sub-board's objects in the lists.
  ASSERT_TRUE(Board().CreateBoard());
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Board().listWall.size(), 2u);
  EXPECT_EQ(Board().listMilkCarton.size(), 2u);
  for (const auto& carton : Board().listMilkCarton) EXPECT_TRUE(carton);
}

}  // namespace
}  // namespace plumvale::test
