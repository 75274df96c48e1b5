// Board moments that cross gravity, refill, blockers and special chips: every board ends full,
// at rest in its cells and with the busy counters back at zero.
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "level/powerup.h"
#include "level/score_type.h"
#include "pieces/blocks/sprite_drink.h"
#include "support/crush_board.h"

namespace plumvale::test {
namespace {

class BoardSettling : public CrushBoard {
 protected:
  void Remove(int x, int y) {
    if (Chip* c = ChipAt(x, y)) c->HideChip(false);
  }
  // Every chip on the board rests exactly on its own cell.
  std::string Misplaced() {
    std::string out;
    for (int x = 0; x < 9; ++x) {
      for (int y = 0; y < 9; ++y) {
        Chip* c = ChipAt(x, y);
        if (c == nullptr) continue;
        const platform::Vec3 d =
            c->GetTransform().Position() - Board().GetSlot(x, y)->GetTransform().Position();
        if (d.x * d.x + d.y * d.y > 1e-6f || c->move)
          out += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
      }
    }
    return out;
  }
};

// Chips leave a cell along its drop direction; generators on the upstream edge refill.
TEST_F(BoardSettling, EveryDropDirectionRefillsTheBoardAndSettles) {
  struct Case {
    DropDirection dir;
    const char* name;
  };
  const Case cases[] = {{DropDirection::Down, "down"},
                        {DropDirection::Right, "right"},
                        {DropDirection::Left, "left"},
                        {DropDirection::Up, "up"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y) Sub().dropDirection[x][y] = c.dir;
    Sub().dicGeneratorDropBlock.clear();
    for (int i = 0; i < 9; ++i) {
      switch (c.dir) {
        case DropDirection::Down:
          Sub().AddGeneratorDropList(BoardPosition(i, 8));
          break;
        case DropDirection::Right:
          Sub().AddGeneratorDropList(BoardPosition(0, i));
          break;
        case DropDirection::Left:
          Sub().AddGeneratorDropList(BoardPosition(8, i));
          break;
        case DropDirection::Up:
          Sub().AddGeneratorDropList(BoardPosition(i, 0));
          break;
        default:
          break;
      }
    }
    Build();
    for (int i = 2; i < 7; ++i) Remove(i, 4);
    for (int i = 2; i < 7; ++i) Remove(4, i);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Full());
    EXPECT_EQ(CountChips(), 81);
    EXPECT_EQ(Misplaced(), "");
  }
}

TEST_F(BoardSettling, AJailedChipStaysWhileTheColumnBelowRefillsAroundIt) {
  Sub().blocks[4][4] = IBlockType::ChocolateJail;
  for (int x = 0; x < 9; ++x) Sub().AddGeneratorDropList(BoardPosition(x, 8));
  Build();
  ChipRef jailed(ChipAt(4, 4));
  ASSERT_TRUE(jailed);
  for (int y = 0; y < 4; ++y) Remove(4, y);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(ChipAt(4, 4), jailed.Get());
  EXPECT_TRUE(Full());
  EXPECT_EQ(CountChips(), 81);
  EXPECT_EQ(Misplaced(), "");
}

// Specials hit while their make effect still runs, and specials caught in each other's blasts.
TEST_F(BoardSettling, SpecialsHitDuringTheirMakeEffectStillFireAndTheBoardRefills) {
  for (int x = 0; x < 9; ++x) Sub().AddGeneratorDropList(BoardPosition(x, 8));
  Build();
  struct Case {
    Powerup kind;
    int x, y;
    Side dir;
  };
  const Case cases[] = {{Powerup::SimpleBomb, 4, 4, Side::Null},
                        {Powerup::ColorHBomb, 2, 6, Side::Null},
                        {Powerup::ColorVBomb, 6, 2, Side::Top},
                        {Powerup::ColorHBomb, 0, 0, Side::Left}};
  for (const Case& c : cases) {
    ASSERT_NE(Board().AddPowerup(c.x, c.y, c.kind, 1), nullptr);
    NextEvent();
    Board().SlotCrush(c.x, c.y, false, ScoreType::Match3, true, 0, -1, c.dir, false, -1);
    app.StepFrames(2);
  }
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(Full());
  EXPECT_EQ(CountChips(), 81);
  EXPECT_EQ(Misplaced(), "");
}

}  // namespace
}  // namespace plumvale::test

namespace plumvale::test {
namespace {

// A line bomb turns across only when the hit along its axis sets it off. One under a jail keeps
// its axis (the jail takes the hit); one already firing goes on with its own sweep, once.
TEST_F(BoardSettling, ALineBombTurnsOnlyWhenTheHitSetsItOff) {
  Sub().blocks[6][6] = IBlockType::ChocolateJail;
  Build();
  ChipRef jailed(Board().AddPowerup(6, 6, Powerup::ColorHBomb, 2));
  ChipRef firing(Board().AddPowerup(2, 2, Powerup::ColorHBomb, 1));
  ASSERT_TRUE(jailed && firing);
  ASSERT_TRUE(Settle());
  std::map<std::pair<int, int>, ChipRef> before;
  for (int i = 0; i < 9; ++i) {
    before[{i, 2}] = ChipRef(ChipAt(i, 2));
    before[{2, i}] = ChipRef(ChipAt(2, i));
  }
  auto hit = [&](int x, int y) {
    const ChipRef& r = before[{x, y}];
    return !r || r->destroing;
  };

  NextEvent();
  Board().SlotCrush(6, 6, false, ScoreType::ChipCrushByItemBlock, true, 0, 2, Side::Right, false,
                    -1);
  EXPECT_TRUE(jailed);
  EXPECT_EQ(ChipAt(6, 6), jailed.Get());
  EXPECT_EQ(KindAt(6, 6), ChipType::HBomb);
  EXPECT_TRUE(jailed && !jailed->destroing);
  EXPECT_TRUE(Board().GetBlock(6, 6)->destroying);

  Board().SlotCrush(2, 2, false, ScoreType::Match3, true, 0, -1, Side::Null, false, -1);
  app.StepFrames(2);  // still showing its blast, still in its cell
  NextEvent();
  Board().SlotCrush(2, 2, false, ScoreType::ChipCrushByItemBlock, true, 0, 1, Side::Right, false,
                    -1);
  ASSERT_TRUE(Settle());
  for (int x = 0; x < 9; ++x) EXPECT_TRUE(hit(x, 2)) << "row cell " << x;
  EXPECT_FALSE(hit(2, 0));
  EXPECT_FALSE(hit(2, 8));
}

}  // namespace
}  // namespace plumvale::test

namespace plumvale::test {
namespace {

// With drops running as in play, the blast takes the chips that stood in the diamond when the
// bomb went off, not the column above that would have moved down into the bomb's cell.
TEST_F(BoardSettling, AreaBombBlastHitsTheDiamondWhileChipsMayFall) {
  for (int x = 0; x < 9; ++x) Sub().AddGeneratorDropList(BoardPosition(x, 8));
  Build();
  struct Case {
    int x, y;
  };
  for (const Case& c : {Case{4, 4}, Case{0, 0}, Case{8, 6}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    ASSERT_NE(Board().AddPowerup(c.x, c.y, Powerup::SimpleBomb, 0), nullptr);
    ASSERT_TRUE(Settle());
    std::map<std::pair<int, int>, ChipRef> before;
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y) before[{x, y}] = ChipRef(ChipAt(x, y));
    NextEvent();
    Board().SlotCrush(c.x, c.y, false, ScoreType::Match3, true, 0, -1, Side::Null, false, -1);
    app.StepFrames(2);
    std::set<std::pair<int, int>> hit, want;
    for (const auto& [cell, ref] : before)
      if (!ref || ref->destroing) hit.insert(cell);
    for (int dx = -2; dx <= 2; ++dx)
      for (int dy = -2; dy <= 2; ++dy)
        if (std::abs(dx) + std::abs(dy) <= 2 && InLevelGrid(c.x + dx, c.y + dy))
          want.insert({c.x + dx, c.y + dy});
    EXPECT_EQ(hit, want);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Full());
  }
}

}  // namespace
}  // namespace plumvale::test

#include "core/spawn/pool_registry.h"

namespace plumvale::test {
namespace {

// A special chip hit while its make effect still shows gives the effect back with it: once the
// board is at rest the block pool holds out exactly the chips on the board.
TEST_F(BoardSettling, MakeEffectsGoBackToThePoolWhenTheirChipIsHitEarly) {
  for (int x = 0; x < 9; ++x) Sub().AddGeneratorDropList(BoardPosition(x, 8));
  Build();
  ASSERT_EQ(PoolRegistry::PoolGameBlocks().SpawnedCount(), CountChips());
  const Powerup kinds[] = {Powerup::SimpleBomb, Powerup::ColorHBomb, Powerup::ColorVBomb,
                           Powerup::RainbowBomb};
  int x = 1;
  for (Powerup kind : kinds) {
    ASSERT_NE(Board().AddPowerup(x, 1, kind, 2), nullptr);
    NextEvent();
    Board().SlotCrush(x, 1, false, ScoreType::Match3, true, 0, 2, Side::Null, false, -1);
    x += 2;
  }
  ASSERT_TRUE(Settle());
  app.StepSeconds(1.0f);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(PoolRegistry::PoolGameBlocks().SpawnedCount(), CountChips());
}

}  // namespace
}  // namespace plumvale::test

namespace plumvale::test {
namespace {

// A crowded board: jails, crackers, drinks, a wall, specials of every kind going off together.
// Whatever order the hits come in, the board comes to rest, refilled, with nothing left spawned
// that is not on the board.
TEST_F(BoardSettling, ACrowdedCascadeSettlesWithEveryCounterBack) {
  for (int x = 0; x < 9; ++x) Sub().AddGeneratorDropList(BoardPosition(x, 8));
  Sub().blocks[1][3] = IBlockType::ChocolateJail;
  Sub().blocks[4][2] = IBlockType::ChocolateJail;
  Sub().blocks[7][5] = IBlockType::ChocolateJail;
  Sub().blocks[2][6] = IBlockType::Crunky_HP2;
  Sub().blocks[6][1] = IBlockType::Crunky_HP1;
  Sub().blocks[5][6] = static_cast<IBlockType>(SpriteDrink::KindOf(1, 2));
  for (auto [x, y] : {std::pair{2, 6}, std::pair{6, 1}, std::pair{5, 6}}) Sub().chips[x][y] = -1;
  Sub().wallsV[5][3] = true;
  Build();
  struct Special {
    int x, y;
    Powerup kind;
  };
  const Special specials[] = {{4, 4, Powerup::SimpleBomb},  {1, 3, Powerup::ColorHBomb},
                              {4, 2, Powerup::ColorVBomb},  {3, 5, Powerup::ColorVBomb},
                              {7, 7, Powerup::ColorHBomb},  {0, 0, Powerup::SimpleBomb},
                              {8, 4, Powerup::RainbowBomb}, {6, 6, Powerup::SimpleBomb}};
  for (const Special& s : specials) ASSERT_NE(Board().AddPowerup(s.x, s.y, s.kind, 1), nullptr);
  ASSERT_TRUE(Settle());
  for (int wave = 0; wave < 3; ++wave) {
    NextEvent();
    Board().SlotCrush(4, 4, true, ScoreType::Match3, true, 0, 1, Side::Null, false, -1);
    Board().SlotCrush(7, 7, true, ScoreType::Match3, true, 0, 1, Side::Null, false, -1);
    app.StepFrames(7);
    NextEvent();
    Board().SlotCrush(0, 0, true, ScoreType::Match3, true, 0, 1, Side::Left, false, -1);
    ASSERT_TRUE(Settle()) << Counters();
    for (int i = 0; i < 3; ++i)
      ASSERT_NE(Board().AddPowerup(2 + 2 * i, 7 - wave, Powerup::ColorHBomb, i), nullptr);
  }
  ASSERT_TRUE(Settle());
  app.StepSeconds(1.5f);
  ASSERT_TRUE(Settle());
  std::string empty;
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y)
      if (Board().GetSlot(x, y)->gravity && ChipAt(x, y) == nullptr)
        empty += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
  EXPECT_EQ(empty, "");
  EXPECT_EQ(PoolRegistry::PoolGameBlocks().SpawnedCount(), CountChips());
  EXPECT_EQ(Misplaced(), "");
}

}  // namespace
}  // namespace plumvale::test

#include "pieces/simple_chip.h"

namespace plumvale::test {
namespace {

// A chameleon hit while its colour change is under way leaves the board like any chip: the
// change does not bring it back as a new chameleon.
TEST_F(BoardSettling, AChameleonHitDuringItsColourChangeStaysGone) {
  Build();
  auto* chameleon = dynamic_cast<SimpleChip*>(Board().AddPowerup(4, 4, Powerup::Chameleon, 1));
  ASSERT_NE(chameleon, nullptr);
  ASSERT_TRUE(Settle());
  Gm().isLockDrop.Take();  // the cell stays empty once the chip has left
  ChipRef hit(chameleon);
  chameleon->DoDynamic();
  app.StepSeconds(0.5f);
  NextEvent();
  Board().SlotCrush(4, 4, true, ScoreType::Match3, true, 0, -1, Side::Null, false, -1);
  app.StepSeconds(0.3f);
  EXPECT_FALSE(hit);
  EXPECT_EQ(ChipAt(4, 4), nullptr);
  Gm().isLockDrop.Give();
  ASSERT_TRUE(Settle());
}

}  // namespace
}  // namespace plumvale::test
