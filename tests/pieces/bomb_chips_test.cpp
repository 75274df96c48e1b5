// Special chips on a settled board: the area bomb's diamond, the line bombs' sweep and their turn.
#include <map>
#include <set>
#include <utility>

#include "board/slot.h"
#include "level/powerup.h"
#include "level/score_type.h"
#include "platform/render/sprite_renderer.h"
#include "support/crush_board.h"
#include "support/log_capture.h"

namespace plumvale::test {
namespace {

using Cell = std::pair<int, int>;

// The tests take a Snapshot() once the board has settled, Fire() at a cell, and ask Hit() which of
// the remembered chips were struck. The snapshot has to come after the specials are placed, or it
// would hold the chips they replaced.
class SpecialChips : public CrushBoard {
 protected:
  // Every chip now on the board, by cell, so the test can tell later which ones were hit.
  std::map<Cell, ChipRef> Snapshot() {
    std::map<Cell, ChipRef> out;
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y)
        if (Chip* c = ChipAt(x, y)) out[{x, y}] = ChipRef(c);
    return out;
  }
  // A chip counts as hit when its reference has gone empty or it is marked destroing. Results are
  // keyed by the cell the chip had in the snapshot, so a chip that has since dropped is still
  // reported under its old cell, and refills are not reported.
  static std::set<Cell> Hit(const std::map<Cell, ChipRef>& before) {
    std::set<Cell> hit;
    for (const auto& [cell, ref] : before)
      if (!ref || ref->destroing) hit.insert(cell);
    return hit;
  }
  // The direction tells a line bomb which way the hit travels; Side::Null gives it none, and the
  // bomb then sweeps along its own axis.
  void Fire(int x, int y, Side dir = Side::Null) {
    NextEvent();
    Board().SlotCrush(x, y, false, ScoreType::Match3, true, 0, -1, dir, false, -1);
  }
};

TEST_F(SpecialChips, AreaBombCrushesTheDiamondInTheFrameAfterTheHit) {
  Build();
  ASSERT_NE(Board().AddPowerup(4, 4, Powerup::SimpleBomb, 0), nullptr);
  ASSERT_TRUE(Settle());
  auto before = Snapshot();
  // Drops held so every cell keeps its chip while the blast is looked at.
  Gm().isLockDrop.Take();
  Fire(4, 4);
  EXPECT_EQ(Hit(before), (std::set<Cell>{{4, 4}}));  // the neighbours wait one frame
  app.StepFrames(1);
  // These are the 13 cells with |dx| + |dy| of at most 2 around (4, 4). The same set is expected
  // 0.3 s later, so the blast must not spread further.
  const std::set<Cell> diamond = {{4, 4}, {5, 4}, {6, 4}, {3, 4}, {2, 4}, {4, 5}, {4, 6},
                                  {4, 3}, {4, 2}, {5, 5}, {5, 3}, {3, 5}, {3, 3}};
  EXPECT_EQ(Hit(before), diamond);
  app.StepSeconds(0.3f);
  EXPECT_EQ(Hit(before), diamond);
  // Balances the Take() above, and comes before Settle() so that chips can drop into the crushed
  // cells again.
  Gm().isLockDrop.Give();
  ASSERT_TRUE(Settle());
}

TEST_F(SpecialChips, AreaBombInACornerHitsOnlyCellsOnTheBoard) {
  Build();
  ASSERT_NE(Board().AddPowerup(0, 0, Powerup::SimpleBomb, 1), nullptr);
  ASSERT_TRUE(Settle());
  auto before = Snapshot();
  Gm().isLockDrop.Take();
  Fire(0, 0);
  app.StepSeconds(0.3f);
  // Of the 13 offsets, only the six with neither dx nor dy negative land on the board from (0, 0).
  EXPECT_EQ(Hit(before), (std::set<Cell>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}, {1, 1}}));
  Gm().isLockDrop.Give();
  ASSERT_TRUE(Settle());
}

TEST_F(SpecialChips, AreaBombBlastTravelsDownwardBelowIt) {
  Build();
  // Two cells below the bomb a vertical line bomb is hit along its axis: it turns and sweeps
  // its row instead of its column.
  ASSERT_NE(Board().AddPowerup(4, 2, Powerup::ColorVBomb, 2), nullptr);
  ASSERT_NE(Board().AddPowerup(4, 4, Powerup::SimpleBomb, 0), nullptr);
  ASSERT_TRUE(Settle());
  auto before = Snapshot();
  Fire(4, 4);
  ASSERT_TRUE(Settle());
  const auto hit = Hit(before);
  EXPECT_TRUE(hit.count({0, 2}) && hit.count({8, 2}));
  // Cell (4, 0) is four below the area bomb, outside its diamond, so it would be hit only if the
  // line bomb had swept column 4 without turning.
  EXPECT_FALSE(hit.count({4, 0}));
}

TEST_F(SpecialChips, LineBombFromTheEdgeSweepsOneCellEveryStep) {
  Build();
  ASSERT_NE(Board().AddPowerup(0, 4, Powerup::ColorHBomb, 3), nullptr);
  ASSERT_TRUE(Settle());
  auto before = Snapshot();
  const double start = platform::Time::Elapsed();
  Fire(0, 4);
  std::map<int, double> hitAt;
  for (int frame = 0; frame < 40; ++frame) {
    app.StepFrames(1);
    for (int x = 1; x < 9; ++x) {
      // The lookup relies on a full board at the snapshot: operator[] would insert an empty
      // reference for a cell that had no chip, and that would read as a hit.
      const ChipRef& ref = before[{x, 4}];
      // The count() guard keeps the first frame in which a cell was seen hit; without it later
      // frames would overwrite the time.
      if (!hitAt.count(x) && (!ref || ref->destroing)) hitAt[x] = platform::Time::Elapsed() - start;
    }
  }
  ASSERT_EQ(hitAt.size(), 8u);
  // A coloured bomb shows its blast for 0.2 s, then one cell per 0.04 s, left to right.
  EXPECT_NEAR(hitAt[1], 0.2, 0.021);
  for (int x = 2; x < 9; ++x) EXPECT_NEAR(hitAt[x] - hitAt[x - 1], 0.04, 0.021) << x;
  // The far cell is checked from the start as well, at 0.2 + 7 * 0.04 = 0.48 s, so small errors in
  // the single steps cannot add up unnoticed.
  EXPECT_NEAR(hitAt[8], 0.2 + 7 * 0.04, 0.03);
  ASSERT_TRUE(Settle());
  const auto hit = Hit(before);
  for (int x = 0; x < 9; ++x) EXPECT_TRUE(hit.count({x, 4})) << x;
  // Exactly nine chips means the row and nothing beside it.
  EXPECT_EQ(hit.size(), 9u);
}

TEST_F(SpecialChips, LineBombInTheMiddleHitsBothSidesTogether) {
  Build();
  ASSERT_NE(Board().AddPowerup(4, 4, Powerup::ColorVBomb, 0), nullptr);
  ASSERT_TRUE(Settle());
  auto before = Snapshot();
  Fire(4, 4);
  std::map<Cell, int> frameOf;
  for (int frame = 0; frame < 40; ++frame) {
    app.StepFrames(1);
    for (int y = 0; y < 9; ++y) {
      const ChipRef& ref = before[{4, y}];
      if (!frameOf.count({4, y}) && (!ref || ref->destroing)) frameOf[{4, y}] = frame;
    }
  }
  auto at = [&](int y) { return frameOf[Cell{4, y}]; };
  // Pairs the cells at equal distance from the bomb: 5 with 3, then 6 with 2, up to 8 with 0. Both
  // must fall in the same frame, and the check below makes sure the sweep moves outward.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(at(4 + i), at(4 - i)) << i;
  EXPECT_LT(at(5), at(6));
  ASSERT_TRUE(Settle());
}

TEST_F(SpecialChips, SweepTurnsASameAxisLineBombAndLeavesTheOtherAxis) {
  Build();
  ASSERT_NE(Board().AddPowerup(0, 4, Powerup::ColorHBomb, 0), nullptr);
  ASSERT_NE(Board().AddPowerup(3, 4, Powerup::ColorHBomb, 1), nullptr);
  ASSERT_NE(Board().AddPowerup(6, 4, Powerup::ColorVBomb, 2), nullptr);
  ASSERT_TRUE(Settle());
  auto before = Snapshot();
  Fire(0, 4);
  ASSERT_TRUE(Settle());
  const auto hit = Hit(before);
  // Column 3: the horizontal bomb met along its row turned vertical. Column 6: the vertical
  // bomb fired as it was.
  for (int y = 0; y < 9; ++y) {
    EXPECT_TRUE(hit.count({3, y})) << y;
    EXPECT_TRUE(hit.count({6, y})) << y;
  }
  // Cell (1, 0) lies off row 4 and off columns 3 and 6, so it shows that the bomb at (0, 4) kept
  // to its row.
  EXPECT_FALSE(hit.count({1, 0}));
}

TEST_F(SpecialChips, LineBombHitAlongItsAxisFiresAcross) {
  Build();
  ASSERT_NE(Board().AddPowerup(4, 4, Powerup::ColorHBomb, 0), nullptr);
  ASSERT_TRUE(Settle());
  auto before = Snapshot();
  // A hit travelling right runs along the horizontal bomb's own axis, so it fires down column 4
  // and the row end (0, 4) survives.
  Fire(4, 4, Side::Right);
  ASSERT_TRUE(Settle());
  const auto hit = Hit(before);
  EXPECT_TRUE(hit.count({4, 0}) && hit.count({4, 8}));
  EXPECT_FALSE(hit.count({0, 4}));

  ASSERT_NE(Board().AddPowerup(2, 2, Powerup::ColorHBomb, 1), nullptr);
  ASSERT_TRUE(Settle());
  // A new snapshot is needed because the old one still holds the chips of the first blast. This
  // time the hit crosses the bomb's axis, so it sweeps row 2 unturned.
  before = Snapshot();
  Fire(2, 2, Side::Top);
  ASSERT_TRUE(Settle());
  const auto hit2 = Hit(before);
  EXPECT_TRUE(hit2.count({0, 2}) && hit2.count({8, 2}));
}

TEST_F(SpecialChips, SpecialsShowAfterTheirMakeEffect) {
  Build();
  Chip* bomb = Board().AddPowerup(5, 5, Powerup::ColorVBomb, 2);
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->chipType, ChipType::VBomb);
  EXPECT_EQ(bomb->id, 2);
  // A new special is held still while its make effect runs and may move only once the board has
  // settled.
  EXPECT_FALSE(bomb->canMove);
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(bomb->canMove);
  Chip* plus = Board().AddPowerup(1, 1, Powerup::Plus5Move, 3);
  ASSERT_NE(plus, nullptr);
  app.StepFrames(20);
  for (auto* r : plus->GetGameObject()->GetComponentsInChildren<platform::SpriteRenderer>())
    EXPECT_TRUE(r->IsEnabled());
}

}  // namespace
}  // namespace plumvale::test

namespace plumvale::test {
namespace {

TEST_F(SpecialChips, RainbowAndSmallCandyLeaveTheirCellWhenHit) {
  Build();
  Chip* rainbow = Board().AddPowerup(2, 2, Powerup::RainbowBomb, -1);
  Chip* candy = Board().GetNewCandyChip(6, 6, Board().GetSlotPosition(6, 6));
  ASSERT_NE(rainbow, nullptr);
  ASSERT_NE(candy, nullptr);
  EXPECT_EQ(rainbow->chipType, ChipType::RainbowBomb);
  EXPECT_EQ(candy->chipType, ChipType::CandyChip);
  EXPECT_FALSE(rainbow->IsMatchable());  // no colour of its own
  ASSERT_TRUE(Settle());
  // References replace the raw pointers here because both chips are expected to be gone right
  // after the crushes, before the board settles; a raw pointer could not be tested for that.
  ChipRef r(rainbow);
  ChipRef c(candy);
  Fire(2, 2);
  Fire(6, 6, Side::Top);
  EXPECT_FALSE(r);
  EXPECT_FALSE(c);
  ASSERT_TRUE(Settle());
}

TEST_F(SpecialChips, ASmallCandyUnderAJailLetsTheJailTakeTheHit) {
  Sub().blocks[5][5] = IBlockType::ChocolateJail;
  Build();
  Chip* candy = Board().GetNewCandyChip(5, 5, Board().GetSlotPosition(5, 5));
  ASSERT_NE(candy, nullptr);
  ASSERT_TRUE(Settle());
  ChipRef c(candy);
  Fire(5, 5);
  EXPECT_TRUE(c);
  EXPECT_EQ(ChipAt(5, 5), c.Get());
  // The jail is marked destroying while the candy keeps its cell, so one crush is spent on the
  // blocker alone.
  EXPECT_TRUE(Board().GetBlock(5, 5)->destroying);
  ASSERT_TRUE(Settle());
}

}  // namespace
}  // namespace plumvale::test

namespace plumvale::test {
namespace {

// Small candies are made by the combinations only: the level data, the generators and
// AddPowerup never place one.
TEST_F(SpecialChips, TheLevelDataNeverPlacesASmallCandy) {
  LogCapture log;
  // Three routes are tried at once: a power-up on a cell, the drop list of the generator at (4,
  // 8), and a weighted drop at (6, 8). All must be set before Build().
  Sub().powerUps[2][3] = static_cast<int>(Powerup::CandyChip);
  Sub().AddGeneratorDropList(BoardPosition(4, 8));
  Sub().ReadDrop("48=N0L:N2:0:0:0:0:0");
  MapDataGeneratorSpecialDrop weighted(6, 8);
  weighted.dropBlocks[25] = MapDataDropProbBlock(ChipType::CandyChip, 0, 10);  // "N0L"
  Sub().dicGeneratorSpecialDropBlock[BoardPosition(6, 8)] = weighted;
  Build();
  EXPECT_EQ(KindAt(2, 3), ChipType::SimpleChip);
  // For this cell the formula gives (2 + 6) % 4 = 0.
  EXPECT_EQ(ColourAt(2, 3), (2 + 2 * 3) % 4);  // the chip the level gave the cell
  EXPECT_TRUE(log.Contains("small candy"));

  Chip* plain = ChipAt(5, 5);
  // The refused request returns the chip already in the cell rather than null, so a non-null
  // result does not prove that a special was made.
  EXPECT_EQ(Board().AddPowerup(5, 5, Powerup::CandyChip, -1), plain);
  EXPECT_EQ(ChipAt(5, 5), plain);
  EXPECT_EQ(KindAt(5, 5), ChipType::SimpleChip);

  // Hiding the top chips of columns 4 and 6 makes both generators supply new ones. Three rounds
  // are run so that more than the first drop is checked.
  for (int i = 0; i < 3; ++i) {
    for (int x : {4, 6}) ChipAt(x, 8)->HideChip(false);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(KindAt(4, 8), ChipType::SimpleChip) << i;
    EXPECT_EQ(KindAt(6, 8), ChipType::SimpleChip) << i;
  }
  EXPECT_TRUE(Full());
}

}  // namespace
}  // namespace plumvale::test
