// Ribbon chains laid from the ribbon and knot grids: shapes and links, knots cut by every hit,
// and the roll-up from the piece whose knot was the chain's last.

#include <utility>
#include <vector>

#include "pieces/blocks/dig.h"
#include "pieces/blocks/ribbon.h"
#include "support/crush_board.h"

namespace plumvale::test {
namespace {

class Ribbons : public CrushBoard {
 protected:
  void Lay(int number, const std::vector<std::pair<int, int>>& cells) {
    for (auto [x, y] : cells) Sub().ribbon[x][y] = number;
  }
  Ribbon* At(int x, int y) { return dynamic_cast<Ribbon*>(Board().GetBlock(x, y)); }
  void Hit(int x, int y) {
    NextEvent();
    ASSERT_NE(At(x, y), nullptr);
    At(x, y)->BlockCrush(-1, -1);
  }
  bool Gone(int x, int y) { return At(x, y) == nullptr && Board().GetSlot(x, y)->gravity; }
};

TEST_F(Ribbons, PiecesTakeTheShapeOfTheirLinksAndChainOneWay) {
  Lay(1, {{1, 3}, {2, 3}, {3, 3}});
  Lay(2, {{6, 5}, {6, 6}, {7, 6}});
  Build();
  EXPECT_EQ(At(1, 3)->curRibbonName, "SR");
  EXPECT_EQ(At(2, 3)->curRibbonName, "H");
  EXPECT_EQ(At(3, 3)->curRibbonName, "SL");
  EXPECT_EQ(At(6, 5)->curRibbonName, "ST");
  EXPECT_EQ(At(6, 6)->curRibbonName, "BR");
  EXPECT_EQ(At(7, 6)->curRibbonName, "SL");
  // From one end, nextRibbon walks the whole chain to the other.
  Ribbon* end = At(1, 3)->prevRibbon ? At(3, 3) : At(1, 3);
  std::vector<Ribbon*> walk;
  for (Ribbon* r = end; r != nullptr; r = r->nextRibbon.Get()) walk.push_back(r);
  EXPECT_EQ(walk.size(), 3u);
  EXPECT_EQ(walk[1], At(2, 3));
  EXPECT_EQ(Sub().blocks[2][3], IBlockType::Ribbon);
  EXPECT_EQ(Board().RibbonShapeName({}), "H");
  EXPECT_EQ(Board().RibbonShapeName({Side::Top, Side::Bottom}), "V");
  EXPECT_EQ(Board().RibbonShapeName({Side::Top, Side::Left}), "TL");
}

TEST_F(Ribbons, TheChainStandsUntilItsLastKnotGoesThenRollsUpFromThere) {
  Lay(1, {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}});
  Sub().knot[2][3] = 1;
  Sub().knot[4][3] = 1;
  Build();
  EXPECT_FALSE(At(3, 3)->EnableBoosterHammer());
  EXPECT_TRUE(At(2, 3)->CanBeCrushedByNearSlot());
  Hit(2, 3);
  app.StepSeconds(1.5f);
  for (int x = 1; x <= 5; ++x) EXPECT_NE(At(x, 3), nullptr) << x;
  EXPECT_FALSE(At(2, 3)->CanBeCrushedByNearSlot());
  // A knot-less piece takes no hit.
  Hit(3, 3);
  app.StepSeconds(0.5f);
  EXPECT_NE(At(3, 3), nullptr);
  Hit(4, 3);
  app.StepSeconds(1.0f);
  for (int x = 1; x <= 5; ++x) EXPECT_NE(At(x, 3), nullptr) << x;
  // 1.167 s at the cut, then a quarter of a second per piece toward each end.
  app.StepSeconds(0.167f + 3 * 0.233f + 0.2f);
  for (int x = 1; x <= 5; ++x) EXPECT_TRUE(Gone(x, 3)) << x;
  ASSERT_TRUE(Settle());
}

TEST_F(Ribbons, AKnotBesideTwoCellsOfOneMatchLosesTwoLevels) {
  Lay(1, {{3, 3}});
  Sub().knot[3][3] = 3;
  // A dirt block in the same spot of another bend loses one.
  Sub().blocks[6][6] = IBlockType::Digging_HP3;
  Sub().chips[6][6] = -1;
  Build();
  NextEvent();
  for (auto [x, y] : std::vector<std::pair<int, int>>{{3, 4}, {4, 3}, {6, 7}, {7, 6}})
    Board().SlotCrush(x, y, true, ScoreType::Match3);
  EXPECT_EQ(At(3, 3)->knotLevel, 1);
  EXPECT_EQ(dynamic_cast<Dig*>(Board().GetBlock(6, 6))->level, 2);
  ASSERT_TRUE(Settle());
  app.StepSeconds(1.0f);
  EXPECT_EQ(At(3, 3)->knotLevel, 1);
  EXPECT_TRUE(At(3, 3)->HasKnotImage(1));
}

TEST_F(Ribbons, AClosedLoopRollsBothWaysAndEndsWhereTheRollsMeet) {
  // A ring of eight round (4, 4); the knot in the middle of its bottom row.
  const std::vector<std::pair<int, int>> ring = {{3, 3}, {4, 3}, {5, 3}, {5, 4},
                                                 {5, 5}, {4, 5}, {3, 5}, {3, 4}};
  Lay(1, ring);
  Sub().knot[4][3] = 1;
  Build();
  for (auto [x, y] : ring) EXPECT_TRUE(At(x, y)->prevRibbon && At(x, y)->nextRibbon) << x << y;
  EXPECT_EQ(At(3, 3)->curRibbonName, "TR");
  EXPECT_EQ(At(5, 5)->curRibbonName, "BL");
  Ribbon* far = At(4, 5);
  Hit(4, 3);
  // The chain is turned away from the cut: the piece opposite is where both rolls end.
  EXPECT_FALSE(far->prevRibbon);
  EXPECT_FALSE(far->nextRibbon);
  app.StepSeconds(1.167f + 3 * 0.233f + 0.1f);
  EXPECT_NE(Board().GetBlock(4, 5), nullptr);
  for (auto [x, y] : ring) {
    if (!(x == 4 && y == 5)) {
      EXPECT_TRUE(Gone(x, y)) << x << "," << y;
    }
  }
  // A straight piece with no neighbour left rolls up in half a second.
  app.StepSeconds(0.5f);
  EXPECT_TRUE(Gone(4, 5));
  ASSERT_TRUE(Settle());
}

}  // namespace
}  // namespace plumvale::test
