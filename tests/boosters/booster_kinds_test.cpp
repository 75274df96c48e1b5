// The five booster kinds: the hammer's permissions and the blockers it finishes, the line bombs'
// set-aside, the shuffle's coin purchase, and a booster whose effect is missing.
#include <gtest/gtest.h>

#include <functional>

#include "board/slot.h"
#include "boosters/booster_candy_pack.h"
#include "boosters/booster_magic_hammer.h"
#include "boosters/booster_shuffle.h"
#include "level/chip_type.h"
#include "level/i_block_type.h"
#include "pieces/block_interface.h"
#include "pieces/blocks/candy_factory.h"
#include "pieces/blocks/green_slime.h"
#include "pieces/blocks/pastry_bag.h"
#include "pieces/chip.h"
#include "platform/runtime/templates.h"
#include "play/control_assistant.h"
#include "tests/boosters/booster_fixture.h"

namespace plumvale::test {
namespace {

class BoosterKinds : public BoosterTest {
 protected:
  void TearDown() override {
    BoosterShuffle::boardShuffle.Reset();
    BoosterTest::TearDown();
  }
};

Slot* Cell(int x, int y) { return BoardManager::main->GetSlot(x, y); }

struct HammerCase {
  const char* name;
  std::function<Slot*()> cell;
  bool allowed;
};

TEST_F(BoosterKinds, TheHammerHitsChipsButNotGoalChipsEmptyOrLockedCells) {
  auto level = Level(Rows({}));
  level->listBoardData[0].blocks[7][7] = IBlockType::ChocolateJail;
  Start(level);
  const HammerCase cases[] = {
      {"a plain chip", [] { return Cell(2, 2); }, true},
      {"a jailed chip", [] { return Cell(7, 7); }, true},
      {"no cell", [] { return static_cast<Slot*>(nullptr); }, false},
      {"an empty cell",
       [] {
         Cell(4, 4)->SetChip(nullptr);
         return Cell(4, 4);
       },
       false},
      {"a bring-down goal chip",
       [] {
         Cell(1, 1)->GetChip()->chipType = ChipType::BringDown;
         return Cell(1, 1);
       },
       false},
      {"a cell that may not be crushed",
       [] {
         Cell(6, 6)->canBeCrush = false;
         return Cell(6, 6);
       },
       false},
  };
  for (const HammerCase& c : cases)
    EXPECT_EQ(BoosterMagicHammer::CheckCanCrush(c.cell()), c.allowed) << c.name;
}

TEST_F(BoosterKinds, AHammerTapOnAGoalChipKeepsTheHammerArmed) {
  Start(Level(Rows({})));
  Chip* goal = ChipAt(3, 3);
  goal->chipType = ChipType::BringDown;
  Press(0);
  app.StepFrames(8);
  pointer->Tap(3, 3);
  app.StepFrames(40);
  EXPECT_TRUE(Bar(0).onSelect);
  EXPECT_EQ(ChipAt(3, 3), goal);
  EXPECT_EQ(Count(BoosterType::Hammer), 1);
  EXPECT_TRUE(Game().isPlaying);
}

// The blockers only the hammer finishes, hit as a player hits them: the bar's button tapped, then
// the blocker's cell. Each takes the hammer's own hit on top of the crush it ignores.
TEST_F(BoosterKinds, TheHammerFinishesABagAndASlimeParentAndMakesAJamFactoryThrow) {
  struct Case {
    const char* name;
    IBlockType kind;
    std::function<bool(BlockInterface&)> finished;
  };
  const Case cases[] = {
      {"a pastry bag", IBlockType::PastryBag,
       [](BlockInterface& b) { return static_cast<PastryBag&>(b).IsCrushed(); }},
      {"a slime parent", IBlockType::GreenSlime,
       [](BlockInterface& b) { return static_cast<GreenSlimeParent&>(b).IsCrushed(); }},
      // A purple factory on a board of filler, which holds no purple: its throws are doubled.
      {"a jam factory", IBlockType::CandyFactory_6,
       [](BlockInterface& b) { return static_cast<CandyFactory&>(b).LandedDrops() == 6; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto level = Level(Rows({}));
    level->listBoardData[0].blocks[4][4] = c.kind;
    level->listBoardData[0].param1[4][4] = 5;
    Start(level);
    SetCount(BoosterType::Hammer, 1);
    BlockInterface* block = Board().GetBlock(4, 4);
    ASSERT_NE(block, nullptr);
    TapButton(0);
    ASSERT_TRUE(Bar(0).onSelect);
    app.StepFrames(8);
    pointer->Tap(4, 4);
    ASSERT_TRUE(StepUntilUsed(Bar(0), 1500));
    app.StepSeconds(1.0f);
    ASSERT_TRUE(StepUntilTurnEnd());
    ASSERT_EQ(Board().GetBlock(4, 4), block);
    EXPECT_TRUE(c.finished(*block));
    EXPECT_EQ(Count(BoosterType::Hammer), 0);
    EXPECT_EQ(Game().MoveCount(), 30);
    EXPECT_FALSE(BoosterMagicHammer::isMagicHammerUsing);
  }
}

TEST_F(BoosterKinds, ALineBombOnAGoalChipFiresAndLeavesTheGoalChipInPlace) {
  for (size_t bar : {size_t{2}, size_t{3}}) {
    SCOPED_TRACE(bar);
    Start(Level(Rows({})));
    platform::Ref<Chip> goal(ChipAt(4, 4));
    goal->chipType = ChipType::BringDown;
    // Pooled chips come back as new ones at old addresses: a chip is told apart by its spawn.
    ChipRef sameRow(ChipAt(0, 4));
    ChipRef sameColumn(ChipAt(4, 0));
    const int score = Game().Score();
    Press(bar);
    app.StepFrames(8);
    pointer->Tap(4, 4);
    ASSERT_TRUE(StepUntilUsed(Bar(bar)));
    // The goal chip stays on the board: in its cell, or fallen down its cleared column.
    ASSERT_TRUE(goal);
    bool inColumn = false;
    for (int y = 0; y <= 4; ++y) inColumn = inColumn || ChipAt(4, y) == goal.Get();
    EXPECT_TRUE(inColumn);
    if (bar == 2) {
      EXPECT_EQ(ChipAt(4, 4), goal.Get());
    }
    // The horizontal bomb clears the row, the vertical one the column.
    EXPECT_EQ(!sameRow || ChipAt(0, 4) != sameRow.Get(), bar == 2);
    EXPECT_EQ(!sameColumn || ChipAt(4, 0) != sameColumn.Get(), bar == 3);
    EXPECT_GT(Game().Score(), score);
    EXPECT_EQ(Count(Bar(bar).boosterType), 0);
    EXPECT_EQ(Game().MoveCount(), 30);
    // The goal chip is a plain chip made one by hand: it goes back to the plain chips' pool as
    // one, or the next level would get a goal chip somewhere in its fill.
    goal->chipType = ChipType::SimpleChip;
  }
}

TEST_F(BoosterKinds, ALineBombOnAJailedChipHitsTheJailOnceAndPutsTheChipBack) {
  for (size_t bar : {size_t{2}, size_t{3}}) {
    SCOPED_TRACE(bar);
    auto level = Level(Rows({{4, 4, 'B'}}));
    level->listBoardData[0].blocks[4][4] = IBlockType::ChocolateJail;
    Start(level);
    ASSERT_NE(Board().GetSlot(4, 4)->GetBlock(), nullptr);
    platform::Ref<Chip> jailed(ChipAt(4, 4));
    Press(bar);
    app.StepFrames(8);
    pointer->Tap(4, 4);
    ASSERT_TRUE(StepUntilUsed(Bar(bar)));
    ASSERT_TRUE(jailed);
    BlockInterface* jail = Board().GetSlot(4, 4)->GetBlock();
    EXPECT_TRUE(jail == nullptr || jail->destroying);
    bool inColumn = false;
    for (int y = 0; y <= 4; ++y) inColumn = inColumn || ChipAt(4, y) == jailed.Get();
    EXPECT_TRUE(inColumn);
    EXPECT_EQ(Count(Bar(bar).boosterType), 0);
  }
}

TEST_F(BoosterKinds, AScriptedCandyPackCrushesTheRingsRoundItsPresetCell) {
  Start(Level(Rows({})));
  Chip* corner = ChipAt(0, 0);
  Chip* far = ChipAt(8, 8);
  const int score = Game().Score();
  ControlAssistant::main->ScriptedSlot(Board().GetSlot(4, 4));
  auto& pack = static_cast<BoosterCandyPack&>(Bar(1));
  pack.ScriptedUseBooster();
  app.StepFrames(10);  // the idle wait, then the preset cell in the first loop frame
  EXPECT_FALSE(Game().isPlaying);
  ASSERT_TRUE(StepUntilUsed(pack, 1500));
  EXPECT_NE(ChipAt(0, 0), corner);
  EXPECT_NE(ChipAt(8, 8), far);
  EXPECT_GT(Game().Score(), score);
  EXPECT_EQ(Count(BoosterType::CandyPack), 0);
  EXPECT_EQ(Game().MoveCount(), 30);
  EXPECT_TRUE(Game().isPlaying);
}

TEST_F(BoosterKinds, APackBoughtAfterTheLevelIsLostIsGivenAndUsedAtOnce) {
  SetCount(BoosterType::CandyPack, 0);
  Start(Level(Rows({})));
  const int score = Game().Score();
  BoosterCandyPack::RewardAndUseOnRandomCell();
  EXPECT_EQ(Count(BoosterType::CandyPack), 1);
  ASSERT_TRUE(StepUntilUsed(Bar(1), 1500));
  EXPECT_EQ(Count(BoosterType::CandyPack), 0);
  EXPECT_GT(Game().Score(), score);
  EXPECT_EQ(PopupManager::Instance().OpenCount(), 0);
}

TEST_F(BoosterKinds, ABoosterWhoseEffectIsMissingIsKept) {
  // A template that makes nothing: the effect cannot be shown.
  platform::Templates::Register(BoosterMagicHammer::EFFECT,
                                [] { return static_cast<platform::GameObject*>(nullptr); });
  Start(Level(Rows({})));
  Chip* chip = ChipAt(2, 2);
  Press(0);
  app.StepFrames(8);
  pointer->Tap(2, 2);
  app.StepFrames(60);
  EXPECT_FALSE(Bar(0).onSelect);
  EXPECT_EQ(ChipAt(2, 2), chip);
  EXPECT_EQ(Count(BoosterType::Hammer), 1);
  EXPECT_TRUE(Game().isPlaying);
}

// The shuffle with its coin purchase: what is left after one press.
struct ShuffleCase {
  const char* name;
  int shuffles;
  int coins;
  bool reshuffles;
  int shufflesAfter;
  int coinsAfter;
  bool coinShop;
};

TEST_F(BoosterKinds, TheShuffleIsPaidForOnlyWhenTheBoardWasReshuffled) {
  const ShuffleCase cases[] = {
      {"owned", 1, 0, true, 0, 0, false},
      {"owned, nothing moved", 1, 0, false, 1, 0, false},
      {"bought with 3 coins", 0, 3, true, 0, 0, false},
      {"bought, nothing moved", 0, 3, false, 0, 3, false},
      {"2 coins", 0, 2, true, 0, 2, true},
  };
  for (const ShuffleCase& c : cases) {
    SCOPED_TRACE(c.name);
    Start(Level(Rows({})));
    PopupManager::Instance().CloseAllPopup(false);
    int runs = 0;
    BoosterShuffle::boardShuffle.Set([&c, &runs](bool* reshuffled) -> platform::Routine {
      ++runs;
      co_await platform::Seconds(0.2f);
      *reshuffled = c.reshuffles;
    });
    SetCount(BoosterType::Shuffle, c.shuffles);
    PlayerDataManager::Instance().SetCoinValue(c.coins);
    const int events = Game().eventCount;
    Press(4);
    app.StepFrames(40);
    auto& shuffle = static_cast<BoosterShuffle&>(Bar(4));
    EXPECT_FALSE(shuffle.usingBooster);
    EXPECT_EQ(Count(BoosterType::Shuffle), c.shufflesAfter);
    EXPECT_EQ(PlayerDataManager::Instance().Coin(), c.coinsAfter);
    EXPECT_EQ(runs, c.coinShop ? 0 : 1);
    EXPECT_EQ(PopupManager::Instance().CurrentPopupType() == PopupType::PopupShopCoin, c.coinShop);
    // No move and no turn end: the board events move on only by the use itself.
    EXPECT_EQ(Game().MoveCount(), 30);
    EXPECT_EQ(Game().eventCount - events, c.reshuffles && !c.coinShop ? 1 : 0);
    // With none left it shows the price, never the buy mark.
    EXPECT_FALSE(shuffle.buttonBuy->ActiveSelf());
    EXPECT_EQ(shuffle.priceObj->ActiveSelf(), c.shufflesAfter == 0);
  }
}

TEST_F(BoosterKinds, TheShuffleBoosterReordersTheBoardAndIsSpentOnce) {
  Start(Level(Rows({})));
  PopupManager::Instance().CloseAllPopup(false);
  std::vector<const Chip*> before;
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) before.push_back(ChipAt(x, y));
  SetCount(BoosterType::Shuffle, 1);
  Press(4);
  auto& shuffle = static_cast<BoosterShuffle&>(Bar(4));
  ASSERT_TRUE(app.StepUntil([&] { return !shuffle.usingBooster; }, 600));
  ASSERT_TRUE(app.StepUntil([&] { return Game().CanIWait() && Game().isPlaying; }, 600));
  std::vector<const Chip*> after;
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) after.push_back(ChipAt(x, y));
  EXPECT_NE(after, before);
  EXPECT_EQ(Count(BoosterType::Shuffle), 0);
  EXPECT_EQ(Game().MoveCount(), 30);
}

TEST_F(BoosterKinds, ALevelStartLowersTheHammerFlag) {
  Start(Level(Rows({})));
  Press(0);
  app.StepFrames(8);
  ASSERT_TRUE(BoosterMagicHammer::isMagicHammerUsing);
  Start(Level(Rows({})));
  EXPECT_FALSE(BoosterMagicHammer::isMagicHammerUsing);
}

}  // namespace
}  // namespace plumvale::test
