// Rock candy under the chips: one layer off per crush of the cell's floor.
#include "pieces/blocks/rock_candy.h"
#include "level/collect_block_type.h"
#include "level/score_type.h"
#include "support/crush_board.h"

namespace plumvale::test {
namespace {

// Layer() returns the cell's layer object, which exists even at level 0, so IsExistRockCandy() is
// what tells whether the cell shows any candy. Goal() hands back a reference, so a test can set
// the remaining count and later read what the crushes took off it.
class RockCandyLayer : public CrushBoard {
 protected:
  RockCandy* Layer(int x, int y) { return Board().GetSlot(x, y)->GetRockCandy(); }
  void Crush(int x, int y) {
    NextEvent();
    Board().SlotCrush(x, y, false, ScoreType::Match3, true, 0, -1, Side::Null, false, -1);
  }
  int& Goal() { return Gm().countOfEachTargetCount[static_cast<int>(CollectBlockType::RockCandy)]; }
};

TEST_F(RockCandyLayer, EveryCellCarriesAHiddenLayer) {
  Sub().rockCandyTile[3][3] = 2;
  // The layer ends up at sprites.size(), not at 7, because its level is capped by the number of
  // looks it has.
  Sub().rockCandyTile[5][5] = 7;  // more than there are looks
  Build();
  ASSERT_NE(Layer(0, 0), nullptr);
  EXPECT_FALSE(Board().GetSlot(0, 0)->IsExistRockCandy());
  EXPECT_EQ(Layer(3, 3)->Level(), 2);
  EXPECT_TRUE(Board().GetSlot(3, 3)->IsExistRockCandy());
  EXPECT_EQ(Layer(5, 5)->Level(), static_cast<int>(Layer(5, 5)->sprites.size()));
}

TEST_F(RockCandyLayer, LosesOneLayerPerCrushAndCountsTheLast) {
  Sub().rockCandyTile[3][3] = 2;
  Build();
  Goal() = 5;
  Crush(3, 3);
  EXPECT_EQ(Layer(3, 3)->Level(), 1);
  EXPECT_EQ(Goal(), 5);
  ASSERT_TRUE(Settle());
  // Only the crush that takes the level from 1 to 0 counts, moving the goal from 5 to 4. The third
  // crush finds level 0 and must change neither number.
  Crush(3, 3);
  EXPECT_EQ(Layer(3, 3)->Level(), 0);
  EXPECT_EQ(Goal(), 4);
  app.StepSeconds(0.6f);
  EXPECT_FALSE(Board().GetSlot(3, 3)->IsExistRockCandy());
  EXPECT_EQ(Layer(3, 3)->GetTransform().LocalScale().x, 1.0f);  // back to size, hidden
  Crush(3, 3);
  EXPECT_EQ(Layer(3, 3)->Level(), 0);
  EXPECT_EQ(Goal(), 4);
  ASSERT_TRUE(Settle());
}

TEST_F(RockCandyLayer, ABlockerOnTheCellShieldsTheLayer) {
  Sub().rockCandyTile[4][4] = 1;
  Sub().blocks[4][4] = IBlockType::ChocolateJail;
  Build();
  Crush(4, 4);
  EXPECT_EQ(Layer(4, 4)->Level(), 1);
  ASSERT_TRUE(Settle());
}

TEST_F(RockCandyLayer, FillAndRemoveChangeNoGoal) {
  Sub().rockCandyTile[1][1] = 3;
  Build();
  Goal() = 2;
  RockCandy* layer = Layer(1, 1);
  layer->Fill();
  EXPECT_EQ(layer->Level(), 3);
  layer->Remove();
  EXPECT_EQ(layer->Level(), 0);
  EXPECT_EQ(Goal(), 2);
  // Refilled at once after Remove(); the 0.6 s wait then shows that nothing left over from the
  // removal hides the new layer.
  layer->Fill();
  EXPECT_EQ(layer->Level(), 1);
  app.StepSeconds(0.6f);
  EXPECT_TRUE(Board().GetSlot(1, 1)->IsExistRockCandy());
  ASSERT_TRUE(Settle());
}

}  // namespace
}  // namespace plumvale::test
