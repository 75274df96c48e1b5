// Goals: which goals a level loads, how each kind's counters drop, the flights of collected
// pieces to the goal panel, and winning when the last piece lands.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "level/collect_block_type.h"
#include "level/i_block_type.h"
#include "level/powerup.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "play/score_manager.h"
#include "support/play_fixture.h"
#include "ui/hud/c_panel_game_ui.h"

namespace plumvale {
namespace {

using test::Cell;
using test::Rows;
using C = CollectBlockType;

// A red line made by swapping (2, 7) up keeps a move on the board.
const std::vector<Cell> kKeeper = {{1, 8, 'R'}};

// The kind's number is also its index in the goal counter arrays.
int K(C kind) { return static_cast<int>(kind); }

class Goals : public test::PlayTest {
 protected:
  // Goals beyond the level's own goal slots are dropped without a word.
  void StartWithGoals(const std::vector<MapDataCollectBlock>& goals, int moves = 30) {
    auto level = Level(Rows(kKeeper), moves);
    for (size_t i = 0; i < goals.size() && i < level->collectBlocks.size(); ++i)
      level->collectBlocks[i] = goals[i];
    Start(level);
  }
  // The count that drops when a piece lands; the win test without flights goes by it.
  int Landed(C kind) { return Game().countOfEachTargetCount[static_cast<size_t>(K(kind))]; }
  // The count that drops as soon as a piece is on its way, so it runs ahead of the landed one.
  int InFlight(C kind) {
    return Game().countOfEachTargetCountPreValue[static_cast<size_t>(K(kind))];
  }
};

struct LoadCase {
  const char* name;
  std::vector<MapDataCollectBlock> goals;
  bool collectMode;
  std::vector<std::pair<C, int>> counts;
};

// Only "two kinds" and "a kind named twice" hold usable goals; the other lists must leave collect
// mode off and all counters at 0.
TEST_F(Goals, LoadingKeepsOnlyGoalsWithAKindAndACount) {
  const std::vector<LoadCase> cases = {
      {"none", {}, false, {}},
      {"empty key", {{"", 5}}, false, {}},
      {"count 0 and below", {{"N1", 0}, {"N2", -3}}, false, {{C::NormalRed, 0}}},
      {"unknown key", {{"ZZ", 4}}, false, {}},
      {"two kinds", {{"N1", 4}, {"N5", 2}}, true, {{C::NormalRed, 4}, {C::NormalBlue, 2}}},
      {"a kind named twice keeps the later count",
       {{"N1", 4}, {"N1", 7}},
       true,
       {{C::NormalRed, 7}}},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    StartWithGoals(c.goals);
    EXPECT_EQ(Game().isCollectMode, c.collectMode);
    int total = 0;
    for (const auto& [kind, n] : c.counts) {
      EXPECT_EQ(Landed(kind), n);
      EXPECT_EQ(InFlight(kind), n);
      total += n;
    }
    // Summing the whole array catches a count stored under a kind the case does not list: for N1 x
    // 4 and N5 x 2 the sum must be 6.
    int all = 0;
    for (int n : Game().countOfEachTargetCount) all += n;
    EXPECT_EQ(all, total);
    // Without a goal the win test never passes.
    if (!c.collectMode) {
      // The counters are all 0 here, which looks like every goal met, so the win test has to ask
      // for a goal as well.
      EXPECT_FALSE(Game().IsGameSuccess(false));
      EXPECT_FALSE(Game().IsGameSuccess(true));
    }
  }
}

struct LowerCase {
  const char* name;
  const char* key;
  C kind;
  std::function<void(GameMain&)> collect;
  int inFlight, landed;  // from 3 each
};

// Each case starts from 3 wanted and makes one collecting call. The pair of results shows which
// counter that path moves: 2, 3 is a piece still flying, 2, 2 one that has landed.
TEST_F(Goals, EachKindLowersItsCounters) {
  const std::vector<LowerCase> cases = {
      {"a hit blocker counts both at once", "B", C::RockCandy,
       [](GameMain& g) { g.DecreaseCollect(K(C::RockCandy), true); }, 2, 2},
      {"a jail leaves the flight count first", "O1", C::ChocolateJail,
       [](GameMain& g) { g.PrevThrowCollectItem(K(C::ChocolateJail)); }, 2, 3},
      {"a painted jelly cell counts only as landed", "J", C::Jelly,
       [](GameMain& g) { g.DecreaseCollect(K(C::Jelly), false); }, 3, 2},
      {"a made special flies", "N0L", C::MakeCandyChip,
       [](GameMain& g) { g.DecreaseCollectMakeSpecialBlock(K(C::MakeCandyChip), {}, 0); }, 2, 3},
      // No effect to fly: it lands at once rather than never.
      {"a made special without a flight effect", "N0H", C::MakeHBomb,
       [](GameMain& g) { g.DecreaseCollectMakeSpecialBlock(K(C::MakeHBomb), {}, 9); }, 2, 2},
      {"a colour piece starts its flight", "N1", C::NormalRed,
       [](GameMain& g) { g.DecreaseCollectCandy({}, 0); }, 2, 3},
      {"a colour not wanted changes nothing", "N1", C::NormalRed,
       [](GameMain& g) { g.DecreaseCollectCandy({}, 3); }, 3, 3},
  };
  for (const LowerCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A key of another kind would leave the counters under test at 0, so the case is failed and
    // skipped.
    if (MapDataCollectBlock::GetCollectBlockTypeFromString(c.key) != c.kind) {
      ADD_FAILURE() << "key " << c.key << " is not the kind";
      continue;
    }
    StartWithGoals({{c.key, 3}});
    const int score = Game().Score();
    c.collect(Game());
    EXPECT_EQ(InFlight(c.kind), c.inFlight);
    EXPECT_EQ(Landed(c.kind), c.landed);
    const int unit = ScoreManager::Instance().GetScoreUnit(ScoreType::CollectItem);
    // Only landed pieces pay: a case ending at 2 landed adds one unit, one ending at 3 adds none.
    EXPECT_EQ(Game().Score(), score + (3 - c.landed) * unit);
    if (c.landed < 3) {
      EXPECT_EQ(CPanelGameUI::Instance().shownCollect[static_cast<size_t>(K(c.kind))], c.landed);
    }
  }
}

// Five are wanted and three collected, so the goal stays open and the level is not won while the
// landings are timed.
TEST_F(Goals, PiecesCollectedInOneFrameLand0Point2SecondsApart) {
  StartWithGoals({{"N1", 5}});
  const platform::Vec3 from = Board().GetSlotPosition(4, 0);
  const float t = GameMain::CalculateThrowingTime(
      from, CPanelGameUI::Instance().GetCollectObjectGameCameraPosition(K(C::NormalRed)));
  for (int i = 0; i < 3; ++i) Game().DecreaseCollectCandy(from, 0);
  EXPECT_EQ(InFlight(C::NormalRed), 2);
  EXPECT_EQ(Landed(C::NormalRed), 5);
  EXPECT_EQ(Game().throwingCollectItemCount, 3);
  EXPECT_FALSE(Game().IsCompletedThrowCollectItem());
  std::vector<float> landings;
  float elapsed = 0.0f;
  int last = 5;
  // The 5 s cap ends the loop if a piece never lands; the size check after it then fails.
  while (landings.size() < 3 && elapsed < 5.0f) {
    app.StepFrames(1);
    elapsed += platform::Time::DeltaTime();
    // One entry per unit dropped, so two pieces landing in the same frame give two equal times and
    // fail the 0.2 s check.
    for (int n = Landed(C::NormalRed); last > n; --last) landings.push_back(elapsed);
  }
  ASSERT_EQ(landings.size(), 3u);
  // Landings are seen only at frame ends, hence the tolerance of one and a half frames.
  const float frame = platform::Time::DeltaTime();
  // Each lands 0.3 s before its flight ends (in portrait), 0.2 s after the one before.
  EXPECT_NEAR(landings[0], t - 0.3f, 1.5f * frame);
  EXPECT_NEAR(landings[1] - landings[0], 0.2f, 1.5f * frame);
  EXPECT_NEAR(landings[2] - landings[1], 0.2f, 1.5f * frame);
  EXPECT_TRUE(Game().IsCompletedThrowCollectItem());
  // The next frame's flights start a new stagger.
  Game().DecreaseCollectCandy(from, 0);
  EXPECT_EQ(Game().throwingIntervalCount, 1);
}

TEST_F(Goals, SurplusPieceWaitsOutItsFlightAndCountsNothing) {
  StartWithGoals({{"O4", 1}});  // crows
  // Takes both counters to 0 at once, so the crow thrown below is one too many.
  Game().DecreaseCollect(K(C::Crow), true);
  ASSERT_EQ(Landed(C::Crow), 0);
  const int score = Game().Score();
  platform::GameObject* crow = platform::GameObject::Create("SurplusCrow");
  const platform::Vec3 from = Board().GetSlotPosition(4, 4);
  crow->GetTransform().SetPosition(from);
  // The reference turns empty when the object is destroyed, which is how the test sees the flight
  // end.
  platform::Ref<platform::GameObject> ref(crow);
  Game().ThrowCollectItem(crow, K(C::Crow), 0.0f, nullptr);
  EXPECT_EQ(Game().throwingCollectItemCount, 1);
  app.StepFrames(5);
  // A surplus piece does not travel; it stays at its start until its time is up.
  EXPECT_EQ(ref->GetTransform().Position(), from);
  ASSERT_TRUE(app.StepUntil([&] { return !ref; }, 100));
  EXPECT_EQ(Game().throwingCollectItemCount, 0);
  EXPECT_EQ(Game().Score(), score);
  EXPECT_EQ(Landed(C::Crow), 0);
}

TEST_F(Goals, CountedPieceFliesToItsIconAndTheLevelIsWonWhenItLands) {
  StartWithGoals({{"O4", 1}});
  platform::GameObject* crow = platform::GameObject::Create("Crow");
  const platform::Vec3 target =
      CPanelGameUI::Instance().GetCollectObjectGameCameraPosition(K(C::Crow));
  crow->GetTransform().SetPosition(Board().GetSlotPosition(4, 4));
  platform::Ref<platform::GameObject> ref(crow);
  // This call comes first: it takes the flight count from 1 to 0, while the landed count waits for
  // the throw to finish.
  Game().PrevThrowCollectItem(K(C::Crow));
  Game().ThrowCollectItem(crow, K(C::Crow), 0.0f, nullptr);
  // Every piece is in the air: the level neither wins nor loses until it lands.
  EXPECT_TRUE(Game().IsGameSuccess(true));
  // With true the test goes by the flight count, now 0; with false by the landed count, still 1.
  EXPECT_FALSE(Game().IsGameSuccess(false));
  const platform::Vec3 d0 = target - ref->GetTransform().Position();
  app.StepFrames(8);
  EXPECT_FALSE(Game().isGameResult);
  const platform::Vec3 d1 = target - ref->GetTransform().Position();
  // Squared distances are enough to show that the piece came closer.
  EXPECT_LT(d1.x * d1.x + d1.y * d1.y, d0.x * d0.x + d0.y * d0.y);
  ASSERT_TRUE(app.StepUntil([&] { return !ref; }, 100));
  EXPECT_EQ(Landed(C::Crow), 0);
  // The result may come some frames after the landing, so it gets a wait of its own.
  ASSERT_TRUE(app.StepUntil([&] { return Game().isGameResult; }, 100));
  EXPECT_EQ(Game().failReason, GameFailResultReason::Clear);
}

// A counted piece that starts closer to its icon than the landing lead lands at once: it is no
// surplus piece, and the level is won when it lands.
TEST_F(Goals, AFlightShorterThanTheLandingLeadStillCountsAndWinsTheLevel) {
  StartWithGoals({{"O4", 1}});
  platform::GameObject* crow = platform::GameObject::Create("Crow");
  const platform::Vec3 target =
      CPanelGameUI::Instance().GetCollectObjectGameCameraPosition(K(C::Crow));
  // Two units off: a flight of about 0.15 s.
  crow->GetTransform().SetPosition(target + platform::Vec3{2.0f, 0.0f, 0.0f});
  // Confirms the setup: with a flight under the 0.3 s portrait lead, the landing moment would fall
  // before the start.
  ASSERT_LT(GameMain::CalculateThrowingTime(crow->GetTransform().Position(), target), 0.3f);
  Game().PrevThrowCollectItem(K(C::Crow));
  Game().ThrowCollectItem(crow, K(C::Crow), 0.0f, nullptr);
  ASSERT_TRUE(app.StepUntil([&] { return Landed(C::Crow) == 0; }, 5));
  ASSERT_TRUE(app.StepUntil([&] { return Game().isGameResult; }, 100));
  EXPECT_EQ(Game().failReason, GameFailResultReason::Clear);
}

// A crow knocked off the board by a line bomb flies to its icon head first, turning along its
// way, and counts when it lands.
TEST_F(Goals, AHitCrowFliesHeadFirstToItsIconAndCountsWhenItLands) {
  // A purple line bomb at (3, 5) dragged down beside the purples of row 4 fires along the row.
  auto level = Level(Rows({{1, 4, 'P'}, {2, 4, 'P'}, {3, 5, 'P'}, {1, 8, 'R'}}));
  level->listBoardData[0].powerUps[3][5] = static_cast<int>(Powerup::ColorHBomb);
  // The crow sits on row 4 but three cells from the match at x = 1 to 3, so it takes the line
  // bomb's sweep to reach it.
  level->listBoardData[0].blocks[6][4] = IBlockType::Crow;
  level->collectBlocks[0] = {"O4", 1};
  Start(level);
  ASSERT_NE(Board().GetBlock(6, 4), nullptr);
  // A negative y drags downward, from row 5 to row 4.
  pointer->Drag(3, 5, 0.0f, -40.0f);
  platform::Ref<platform::GameObject> flight;
  ASSERT_TRUE(app.StepUntil(
      [&] {
        // The effect exists only once the crow is hit, so it is looked up again on each step, and
        // the throw count shows that its flight has begun.
        flight = platform::GameObject::Find("Eff_Crow_remove");
        return flight && Game().throwingCollectItemCount > 0;
      },
      300));
  EXPECT_EQ(InFlight(C::Crow), 0);
  EXPECT_EQ(Landed(C::Crow), 1);
  float turned = 0.0f;
  // The piece may be hidden or destroyed during any step, so it is tested again before its
  // rotation is read.
  for (int i = 0; i < 15 && flight && flight->ActiveSelf(); ++i) {
    app.StepFrames(1);
    if (flight && flight->ActiveSelf())
      turned = std::max(turned, std::fabs(flight->GetTransform().LocalRotation()));
  }
  EXPECT_GT(turned, 1.0f);
  ASSERT_TRUE(app.StepUntil([&] { return Landed(C::Crow) == 0; }, 200));
  ASSERT_TRUE(app.StepUntil([&] { return Game().isGameResult; }, 600));
  EXPECT_EQ(Game().failReason, GameFailResultReason::Clear);
}

// Lying, the goal panel is nearer the board's side: a piece lands 0.2 s before its flight ends.
class LyingGoals : public Goals {
 protected:
  // Set in the constructor, which gtest runs before SetUp, so the screen size is in place before
  // the fixture is set up.
  LyingGoals() {
    screenWidth = 960;
    screenHeight = 540;
  }
};

TEST_F(LyingGoals, APieceLandsPoint2SecondsBeforeItsFlightEnds) {
  StartWithGoals({{"N1", 5}});
  // In portrait the lead would be 0.3 s and the timing below would not apply.
  ASSERT_FALSE(CPanelGameUI::Instance().IsOrientationPortrait);
  const platform::Vec3 from = Board().GetSlotPosition(4, 0);
  const float t = GameMain::CalculateThrowingTime(
      from, CPanelGameUI::Instance().GetCollectObjectGameCameraPosition(K(C::NormalRed)));
  Game().DecreaseCollectCandy(from, 0);
  float elapsed = 0.0f;
  // Ends at the first landing, or after 5 s, when the check below fails.
  while (Landed(C::NormalRed) == 5 && elapsed < 5.0f) {
    app.StepFrames(1);
    elapsed += platform::Time::DeltaTime();
  }
  EXPECT_NEAR(elapsed, t - 0.2f, 1.5f * platform::Time::DeltaTime());
}

TEST_F(Goals, LevelWithoutGoalIsLostWhenTheMovesRunOut) {
  // One move only: the swap completes purples at x = 1 to 3 on row 4 and spends it. With no goal,
  // even a scoring match cannot win.
  auto level = Level(Rows({{1, 4, 'P'}, {2, 4, 'P'}, {3, 5, 'P'}, {1, 8, 'R'}}), 1);
  Start(level);
  Swap(3, 5, Side::Bottom);
  ASSERT_TRUE(app.StepUntil([&] { return Game().isGameResult; }, 600));
  EXPECT_NE(Game().failReason, GameFailResultReason::Clear);
}

}  // namespace
}  // namespace plumvale
