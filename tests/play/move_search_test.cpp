// Legal moves, hints and shuffles: which swaps the board offers, when and what the hint shows,
// and how a board without a move is reordered or lost.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/board_random.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "core/spawn/spawn_string_effect.h"
#include "level/i_block_type.h"
#include "level/powerup.h"
#include "pieces/chip.h"
#include "pieces/crush_templates.h"
#include "platform/random/random.h"
#include "platform/routine/routine_runner.h"
#include "platform/runtime/time.h"
#include "support/board_fixture.h"
#include "support/play_fixture.h"

namespace plumvale {
namespace {

using test::Cell;
using test::Rows;
using Move = GameMain::Move;

// A purple line of three made by swapping (3, 5) down: the board's one move.
const std::vector<Cell> kThree = {{1, 4, 'P'}, {2, 4, 'P'}, {3, 5, 'P'}};

bool SameCells(const Move& m, int x, int y, int tx, int ty) {
  return m.fromX == x && m.fromY == y && m.toX == tx && m.toY == ty;
}

std::string Describe(const std::vector<Move>& moves) {
  std::string out;
  for (const Move& m : moves) {
    out += "(" + std::to_string(m.fromX) + "," + std::to_string(m.fromY) + ")-(" +
           std::to_string(m.toX) + "," + std::to_string(m.toY) + ") ";
  }
  return out;
}

class MoveSearch : public test::PlayTest {
 protected:
  // The chip colours by cell, to tell a reordering from a loss or a change of chips.
  std::multiset<int> Colours() {
    std::multiset<int> out;
    for (int x = 0; x < 9; ++x)
      for (int y = 0; y < 9; ++y)
        if (Chip* c = ChipAt(x, y)) out.insert(c->id);
    return out;
  }
  bool EveryChipInItsCell() {
    for (int x = 0; x < 9; ++x) {
      for (int y = 0; y < 9; ++y) {
        Chip* c = ChipAt(x, y);
        if (c == nullptr) continue;
        const platform::Vec3 d = c->GetTransform().Position() - Board().GetSlotPosition(x, y);
        if (std::abs(d.x) > 0.01f || std::abs(d.y) > 0.01f) return false;
      }
    }
    return true;
  }
  // Whether the chip is playing its attention animation (it grows while it does).
  bool CallsAttention(Chip* c) const {
    return c != nullptr && c->GetTransform().LocalScale().x > restScale + 0.001f;
  }
  float restScale = 1.0f;
};

struct FindCase {
  const char* name;
  std::vector<Cell> cells;
  std::function<void(MapBoardData&)> before;  // on the level data before the board is built
  std::function<void(BoardManager&, MapBoardData&)> after;  // once play has begun
  // Expected moves (from, to) and whether each has a match; empty: none but the keeper.
  std::vector<std::tuple<int, int, int, int, bool>> expected;
};

// A red line in the top-left corner (red (2, 7) up) keeps a move on every board, so no case is
// shuffled under the test; it is in every expected list.
const std::tuple<int, int, int, int, bool> kKeeper = {2, 7, 2, 8, true};

TEST_F(MoveSearch, FindMovesListsEveryLegalSwap) {
  const std::vector<FindCase> cases = {
      {"a line of three", kThree, nullptr, nullptr, {{3, 4, 3, 5, true}}},
      {"a wall between the pair",
       kThree,
       [](MapBoardData& d) { d.wallsH[3][4] = true; },
       nullptr,
       {}},
      {"a wall elsewhere",
       kThree,
       [](MapBoardData& d) { d.wallsV[3][5] = true; },
       nullptr,
       {{3, 4, 3, 5, true}}},
      {"a tunnel cell",
       kThree,
       nullptr,
       [](BoardManager&, MapBoardData& d) { d.tunnel[3][5] = 1; },
       {}},
      {"a blocker on the moving chip",
       kThree,
       [](MapBoardData& d) { d.blocks[3][5] = IBlockType::ChocolateJail; },
       nullptr,
       {}},
      {"no slot under the target",
       kThree,
       [](MapBoardData& d) { d.slots[3][4] = false; },
       nullptr,
       {}},
      // Two purples side by side record the same colour: never a move by themselves, while the
      // third one still completes the line from either end.
      {"same colours",
       {{1, 4, 'P'}, {2, 4, 'P'}, {4, 4, 'P'}},
       nullptr,
       nullptr,
       {{3, 4, 4, 4, true}}},
      {"two bombs side by side",
       {},
       nullptr,
       [](BoardManager& b, MapBoardData&) {
         b.AddPowerup(5, 2, Powerup::SimpleBomb, -1);
         b.AddPowerup(6, 2, Powerup::SimpleBomb, -1);
       },
       {{5, 2, 6, 2, false}}},
      {"two bombs across a wall",
       {},
       [](MapBoardData& d) { d.wallsV[5][2] = true; },
       [](BoardManager& b, MapBoardData&) {
         b.AddPowerup(5, 2, Powerup::SimpleBomb, -1);
         b.AddPowerup(6, 2, Powerup::SimpleBomb, -1);
       },
       {}},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Cell> cells = c.cells;
    cells.push_back({1, 8, 'R'});
    auto level = Level(Rows(cells));
    if (c.before) c.before(level->listBoardData[0]);
    Start(level);
    if (c.after) c.after(Board(), *Board().boardData);
    app.StepFrames(1);
    const std::vector<Move> moves = Game().FindMoves(false);
    auto expected = c.expected;
    expected.push_back(kKeeper);
    ASSERT_EQ(moves.size(), expected.size()) << Describe(moves);
    for (const auto& [x, y, tx, ty, match] : expected) {
      auto it = std::find_if(moves.begin(), moves.end(),
                             [&](const Move& m) { return SameCells(m, x, y, tx, ty); });
      ASSERT_NE(it, moves.end()) << x << "," << y << " - " << tx << "," << ty << " in "
                                 << Describe(moves);
      EXPECT_EQ(it->solution.has_value(), match);
    }
  }
}

TEST_F(MoveSearch, TheSwapsMatchLandsOnTheMovingChipsCell) {
  Start(Level(Rows(kThree)));
  const std::vector<Move> moves = Game().FindMoves(false);
  ASSERT_EQ(moves.size(), 1u);
  const Move& m = moves[0];
  ASSERT_TRUE(m.solution);
  EXPECT_EQ(m.solution->x, 3);
  EXPECT_EQ(m.solution->y, 4);
  EXPECT_TRUE(m.solution->h);
  EXPECT_EQ(m.solution->color, 5);
  EXPECT_EQ(m.potencial, m.solution->potential);
  EXPECT_GT(m.potencial, 0);
  // The search leaves every chip where it was.
  EXPECT_EQ(ChipAt(3, 5)->id, 5);
  EXPECT_EQ(Board().boardData->chips[3][5], 5);
  EXPECT_FALSE(Game().IsCanMixMoves());
  Board().AddPowerup(7, 7, Powerup::RainbowBomb, -1);
  EXPECT_TRUE(Game().IsCanMixMoves());  // a rainbow combines with any plain chip
}

// The search reads a copy of the board; the exchange in the holders is the reference it must
// agree with, move for move, on boards with specials, blockers, walls, holes and empty cells.
class MoveSearchBoards : public test::BoardTest {};

TEST_F(MoveSearchBoards, CopySearchAgreesWithTheExchangeSearch) {
  CrushTemplates::RegisterAll();
  int compared = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    auto level = OpenLevel();
    MapBoardData& d = level->listBoardData[0];
    platform::RandomSource r(seed * 7919u);
    for (int i = 0; i < 6; ++i) d.wallsV[r.Range(0, 8)][r.Range(0, 9)] = true;
    for (int i = 0; i < 6; ++i) d.wallsH[r.Range(0, 9)][r.Range(0, 8)] = true;
    for (int i = 0; i < 3; ++i) d.slots[r.Range(0, 9)][r.Range(0, 9)] = false;
    for (int i = 0; i < 4; ++i) d.blocks[r.Range(0, 9)][r.Range(0, 9)] = IBlockType::ChocolateJail;
    ASSERT_TRUE(Build(level, seed));
    ASSERT_TRUE(StepUntilSettled());
    const Powerup kinds[] = {Powerup::SimpleBomb, Powerup::ColorHBomb, Powerup::ColorVBomb,
                             Powerup::RainbowBomb};
    for (int i = 0; i < 8; ++i) {
      const int x = r.Range(0, 9), y = r.Range(0, 9);
      if (Board().GetSlot(x, y) != nullptr && Board().GetSlot(x, y)->GetBlock() == nullptr)
        Board().AddPowerup(x, y, kinds[r.Range(0, 4)], r.Range(0, 4));
    }
    d.tunnel[r.Range(0, 9)][r.Range(0, 9)] = 1;
    ASSERT_TRUE(StepUntilSettled());
    const std::vector<GameMain::Move> fast = Game().FindMoves(false);
    const std::vector<GameMain::Move> slow = Game().FindMovesByExchange(false);
    ASSERT_EQ(fast.size(), slow.size()) << Describe(fast) << " vs " << Describe(slow);
    for (size_t i = 0; i < fast.size(); ++i) {
      const GameMain::Move& a = fast[i];
      const GameMain::Move& b = slow[i];
      EXPECT_TRUE(SameCells(a, b.fromX, b.fromY, b.toX, b.toY));
      EXPECT_EQ(a.potencial, b.potencial);
      ASSERT_EQ(a.solution.has_value(), b.solution.has_value());
      if (a.solution) {
        EXPECT_EQ(a.solution->x, b.solution->x);
        EXPECT_EQ(a.solution->y, b.solution->y);
        EXPECT_EQ(a.solution->count, b.solution->count);
        EXPECT_EQ(a.solution->potential, b.solution->potential);
        EXPECT_EQ(a.solution->itemBlock51Count, b.solution->itemBlock51Count);
        EXPECT_EQ(a.solution->itemBlock41Count, b.solution->itemBlock41Count);
        EXPECT_EQ(a.solution->itemBlock33Count, b.solution->itemBlock33Count);
      }
    }
    compared += static_cast<int>(fast.size());
  }
  // The boards offered moves to compare, not only empty lists.
  EXPECT_GT(compared, 100);
}

// --- hints -------------------------------------------------------------------------------------

TEST_F(MoveSearch, HintShowsAfterHalfASecondAndSevenSecondsOfIdleBoard) {
  Start(Level(Rows(kThree)));
  restScale = ChipAt(0, 0)->GetTransform().LocalScale().x;
  Chip* mover = ChipAt(3, 5);
  Chip* lined = ChipAt(1, 4);
  // A busy frame starts the wait over.
  auto busyFrame = [&] {
    Game().animate += 1;
    app.StepFrames(1);
    Game().animate -= 1;
  };
  auto framesUntilHint = [&](int limit) {
    for (int i = 0; i < limit; ++i) {
      if (CallsAttention(mover)) return i;
      app.StepFrames(1);
    }
    return -1;
  };
  const int fps = platform::Time::TargetFrameRate();
  busyFrame();
  app.StepSeconds(5.0f);
  EXPECT_FALSE(CallsAttention(mover));
  busyFrame();
  const int frames = framesUntilHint(fps * 10);
  ASSERT_GE(frames, 0) << "no hint";
  // Up to a few frames late: each wait ends on the frame after its time is reached.
  EXPECT_GE(frames, static_cast<int>(7.5 * fps));
  EXPECT_LE(frames, static_cast<int>(7.5 * fps) + 5);
  EXPECT_TRUE(CallsAttention(lined));
  EXPECT_FALSE(CallsAttention(ChipAt(3, 4)));  // the cell the mover lands on
  ASSERT_TRUE(Game().bestMove);
  EXPECT_TRUE(SameCells(*Game().bestMove, 3, 4, 3, 5));

  // Once per board event: the same idle board shows no second hint.
  app.StepSeconds(5.0f);
  ASSERT_FALSE(CallsAttention(mover));
  EXPECT_EQ(framesUntilHint(fps * 10), -1);
  Game().EventCounter();
  EXPECT_GE(framesUntilHint(fps * 10), 0);
}

struct HintCase {
  const char* name;
  std::vector<Cell> cells;
  std::function<void(BoardManager&)> after;
  int x, y, tx, ty;  // the hinted move
};

TEST_F(MoveSearch, HintPrefersRainbowThenBombThenValue) {
  const std::vector<HintCase> cases = {
      // A five-line (rainbow) beats a four-line, a four-line beats an L, both beat threes.
      {"five before four",
       {{0, 1, 'P'},
        {1, 1, 'P'},
        {2, 0, 'P'},
        {3, 1, 'P'},
        {4, 1, 'P'},  // (2,0) up makes five
        {5, 6, 'B'},
        {6, 6, 'B'},
        {7, 5, 'B'},
        {8, 6, 'B'}},  // (7,5) up makes four
       nullptr,
       2,
       0,
       2,
       1},
      {"four before three",
       {{5, 6, 'B'}, {6, 6, 'B'}, {7, 5, 'B'}, {8, 6, 'B'}, {1, 4, 'P'}, {2, 4, 'P'}, {3, 5, 'P'}},
       nullptr,
       7,
       5,
       7,
       6},
      {"the framed tutorial pair before a four",
       {{5, 6, 'B'}, {6, 6, 'B'}, {7, 5, 'B'}, {8, 6, 'B'}, {1, 4, 'P'}, {2, 4, 'P'}, {3, 5, 'P'}},
       [](BoardManager& b) {
         b.boardData->tutorial1X = 3;
         b.boardData->tutorial1Y = 5;
         b.boardData->tutorial2X = 3;
         b.boardData->tutorial2Y = 4;
         b.DrawTutorialOutlineEffect();
       },
       3,
       4,
       3,
       5},
      {"a bomb pair before three", kThree,
       [](BoardManager& b) {
         b.AddPowerup(6, 2, Powerup::SimpleBomb, -1);
         b.AddPowerup(7, 2, Powerup::SimpleBomb, -1);
       },
       6, 2, 7, 2},
  };
  for (const HintCase& c : cases) {
    SCOPED_TRACE(c.name);
    Start(Level(Rows(c.cells)));
    if (c.after) c.after(Board());
    app.StepFrames(1);
    Game().SetBestMovesNull();
    Game().ShowHint();
    ASSERT_TRUE(Game().bestMove);
    EXPECT_TRUE(SameCells(*Game().bestMove, c.x, c.y, c.tx, c.ty))
        << Describe({*Game().bestMove}) << " among " << Describe(Game().FindMoves(false));
  }
}

// A pair of specials is worth the product of its chips' potentials, 25 counted as 100, against a
// three worth 36 (three chips of potential 12).
TEST_F(MoveSearch, HintWeighsASpecialPairByTheProductOfItsPotentials) {
  struct PairCase {
    const char* name;
    int powerA, powerB;  // entries of the potential table {1, 7, 12, 5}
    bool pairWins;
  };
  const PairCase cases[] = {
      {"7 x 7 = 49 beats 36", 1, 1, true},
      {"7 x 5 = 35 loses to 36", 1, 3, false},
      {"5 x 5 = 25 counts as 100", 3, 3, true},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.name);
    Start(Level(Rows(kThree)));
    Board().AddPowerup(6, 2, Powerup::SimpleBomb, -1);
    Board().AddPowerup(7, 2, Powerup::SimpleBomb, -1);
    app.StepFrames(1);
    for (auto [x, y] : {std::pair{1, 4}, {2, 4}, {3, 5}}) ChipAt(x, y)->powerId = 2;
    ChipAt(6, 2)->powerId = c.powerA;
    ChipAt(7, 2)->powerId = c.powerB;
    Game().SetBestMovesNull();
    Game().ShowHint();
    ASSERT_TRUE(Game().bestMove);
    if (c.pairWins) {
      EXPECT_TRUE(SameCells(*Game().bestMove, 6, 2, 7, 2)) << Describe({*Game().bestMove});
    } else {
      EXPECT_TRUE(SameCells(*Game().bestMove, 3, 4, 3, 5)) << Describe({*Game().bestMove});
    }
  }
}

TEST_F(MoveSearch, HintAmongEqualThreesIsDrawnFromTheBoardsRandomSource) {
  // Two threes of equal worth: the draw picks one, the same for the same seed; the remembered
  // move stays until a turn end forgets it.
  const std::vector<Cell> two = {{1, 4, 'P'}, {2, 4, 'P'}, {3, 5, 'P'},
                                 {5, 1, 'B'}, {6, 1, 'B'}, {7, 2, 'B'}};
  std::vector<Move> picks;
  for (int run = 0; run < 2; ++run) {
    Start(Level(Rows(two)));
    BoardRandom::SetSeed(42);
    Game().SetBestMovesNull();
    Game().ShowHint();
    ASSERT_TRUE(Game().bestMove);
    picks.push_back(*Game().bestMove);
    BoardRandom::SetSeed(7);
    Game().ShowHint();
    EXPECT_TRUE(SameCells(*Game().bestMove, picks.back().fromX, picks.back().fromY,
                          picks.back().toX, picks.back().toY));
  }
  EXPECT_TRUE(SameCells(picks[0], picks[1].fromX, picks[1].fromY, picks[1].toX, picks[1].toY));
  EXPECT_TRUE(SameCells(picks[0], 3, 4, 3, 5) || SameCells(picks[0], 7, 1, 7, 2));
}

// --- shuffles ----------------------------------------------------------------------------------

TEST_F(MoveSearch, DeadBoardShufflesIntoOneWithAMoveAndNoReadyMatch) {
  // Six colours, (x + 3y) mod 6: rows step by one, columns alternate two colours, so nothing
  // lines up and no swap makes a line.
  std::vector<std::string> rows(9, std::string(9, '.'));
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y)
      rows[static_cast<size_t>(8 - y)][static_cast<size_t>(x)] = "ROYGBP"[(x + 3 * y) % 6];
  Start(Level(rows));
  const std::multiset<int> before = Colours();
  ASSERT_TRUE(app.StepUntil([&] { return Game().shuffleOccurredCount == 1; }, 600));
  EXPECT_TRUE(Game().isPlaying);
  EXPECT_FALSE(Game().isGameResult);
  EXPECT_FALSE(Game().FindMoves(false).empty());
  EXPECT_TRUE(Game().FindSolutions().empty());
  EXPECT_EQ(Colours(), before);
  EXPECT_TRUE(EveryChipInItsCell());
  EXPECT_EQ(Game().lastTextEffect, static_cast<int>(SpawnStringEffectType::TextEffectShuffle));
  // The board has a move now: it stays as it is.
  app.StepSeconds(2.0f);
  EXPECT_EQ(Game().shuffleOccurredCount, 1);
}

TEST_F(MoveSearch, BoardThatCanNeverMoveIsLostOnTheShuffleLimit) {
  // Two colours on a 2 x 2 board: no line of three fits, so no round can find a move.
  std::vector<std::string> rows(9, std::string(9, '#'));
  rows[7] = "RB#######";
  rows[8] = "BR#######";
  Start(Level(rows));
  ASSERT_TRUE(app.StepUntil([&] { return Game().isGameResult; }, 600));
  EXPECT_EQ(Game().failReason, GameFailResultReason::ShuffleLimit);
  EXPECT_EQ(Game().shuffleOccurredCount, 0);
  app.StepFrames(2);
  EXPECT_TRUE(EveryChipInItsCell());
  EXPECT_EQ(Colours(), (std::multiset<int>{0, 0, 4, 4}));
}

TEST_F(MoveSearch, ShuffleBoosterReordersAndPlayGoesOn) {
  Start(Level(Rows(kThree)));
  const std::multiset<int> before = Colours();
  Game().ShowHint();
  ASSERT_TRUE(Game().bestMove);
  platform::RoutineRunner::Start(Game().ShuffleBooster());
  ASSERT_TRUE(app.StepUntil([&] { return !Game().isPlaying; }, 30));
  ASSERT_TRUE(app.StepUntil([&] { return Game().isPlaying; }, 300));
  EXPECT_FALSE(Game().bestMove);
  EXPECT_EQ(Colours(), before);
  EXPECT_TRUE(EveryChipInItsCell());
  EXPECT_FALSE(Game().FindMoves(false).empty());
  EXPECT_TRUE(Game().FindSolutions().empty());
  EXPECT_EQ(Game().shuffleOccurredCount, 0);
}

}  // namespace
}  // namespace plumvale
