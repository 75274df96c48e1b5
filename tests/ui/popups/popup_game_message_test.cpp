// The start banner: its timeline (slide up, stay, slide down) with and without an early close,
// who is offered extra moves for an advert, and the advert's answer before play begins.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/profile/player_data_manager.h"
#include "platform/render/render_world.h"
#include "platform/runtime/time.h"
#include "platform/ui/rect_transform.h"
#include "support/level_flow_fixture.h"
#include "ui/popups/popup_game_message.h"

namespace plumvale {
namespace {

// Starts levels with StartProto and follows the start banner from the scene fade until it has gone
// and the board begins. Profile fields (level reached, fail streak, payments) decide whether the
// banner offers moves for an advert, and the offer lengthens its stay. The tests set those fields
// before the level starts, then watch the popup stack and the clock. An advert's answer is
// scripted before its button is pressed, and its moves are looked for once the board has settled.
std::vector<std::string> Filler() { return std::vector<std::string>(9, std::string(9, '.')); }

class StartBanner : public test::LevelFlowTest {
 protected:
  void SetUp() override {
    LevelFlowTest::SetUp();
    auto& profile = PlayerDataManager::Instance();
    // This starting profile gets no advert offer: no failed streak and level 12. A test that wants
    // the offer raises both the level and the streak.
    profile.lastLevelStreakFailCount = 0;
    profile.PayCount = 0;
    profile.CurrentLevelNo = 12;
  }
  std::shared_ptr<MapData> LevelNo(int gid, int moves = 20) {
    auto level = Level(Filler(), moves);
    KeepOneMoveInTheCorner(*level);
    level->gid = gid;
    return level;
  }
  // Looks the banner up afresh at each call and gives null once another popup or nothing is on
  // top, so no pointer is kept past its end.
  PopupGameMessageStart* Banner() { return TopAs<PopupGameMessageStart>(); }
};

TEST_F(StartBanner, TimelineTable) {
  struct Case {
    const char* name;
    bool offer;
    float backAt;     // seconds after opening; negative: no back key
    double closedAt;  // play begins
  };
  // 0.8 s scene fade, 2 s up, 2 s (4 s with the offer) showing, 1.4 s down.
  const Case cases[] = {
      {"untouched", false, -1.0f, 6.2},
      {"back while showing leaves at once", false, 3.5f, 4.9},
      {"back while sliding up changes nothing", false, 1.5f, 6.2},
      {"the advert offer stays 4 s", true, -1.0f, 8.2},
  };
  // Untouched: 0.8 + 2 + 2 + 1.4 = 6.2 s, and 8.2 s with the offer. The banner shows from 2.8 s to
  // 4.8 s, so a back key at 3.5 s sends it down at once and it is gone at 3.5 + 1.4 = 4.9 s. At
  // 1.5 s it is still sliding up and the press is ignored.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& profile = PlayerDataManager::Instance();
    // Level and profile move together, because the offer is made for the level the player is
    // currently on.
    profile.CurrentLevelNo = c.offer ? 350 : 12;
    profile.lastLevelStreakFailCount = c.offer ? 1 : 0;
    Game().StartProto(LevelNo(c.offer ? 350 : 12));
    const double opened = platform::Time::Elapsed();
    ASSERT_NE(Banner(), nullptr);
    // The condition below runs again on each step; this keeps the back key to one press.
    bool pressed = false;
    ASSERT_TRUE(app.StepUntil(
        [&] {
          // The condition does the pressing as well as the waiting, so the key falls on the first
          // step at or past backAt.
          if (!pressed && c.backAt >= 0.0f && platform::Time::Elapsed() - opened >= c.backAt) {
            pressed = true;
            Popups().CurrentPopup()->OnEventClose();
          }
          return Popups().OpenCount() == 0;
        },
        800));
    // A back press drops the frame rate to 30: the end falls within a few of those frames.
    EXPECT_NEAR(platform::Time::Elapsed() - opened, c.closedAt, 0.15);
    // Play begins when the banner has gone.
    EXPECT_TRUE(Game().isFirstBoardSetting);
    // Waits until the board has been laid and is at rest, so the next case does not start a level
    // over one still being set up.
    ASSERT_TRUE(
        app.StepUntil([&] { return !Game().isFirstBoardSetting && Game().CanIWait(); }, 600));
  }
}

TEST_F(StartBanner, AdvertOfferMatrix) {
  struct Case {
    int level;
    bool payer;
    int streak;
    bool currentLevel;
    bool offered;
  };
  // Levels 299 and 300 mark the limit. The later rows each break one condition of the offered 350
  // row: a payer, no failed streak, or a level the player has already passed.
  const Case cases[] = {
      {299, false, 1, true, false}, {300, false, 1, true, true},  {350, false, 1, true, true},
      {350, true, 1, true, false},  {350, false, 0, true, false}, {350, false, 3, false, false},
  };
  auto& profile = PlayerDataManager::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.payer ? " payer" : "") + " streak " +
                 std::to_string(c.streak) + (c.currentLevel ? "" : " older level"));
    profile.PayCount = c.payer ? 1 : 0;
    profile.lastLevelStreakFailCount = c.streak;
    // An older level is made by putting the player five further on: playing 350 with the profile
    // at 355.
    profile.CurrentLevelNo = c.currentLevel ? c.level : c.level + 5;
    EXPECT_EQ(PopupGameMessageStart::OfferShown(c.level), c.offered);
  }
}

TEST_F(StartBanner, AnAdvertWatchedWhileUpGivesThreeMovesOnce) {
  auto& profile = PlayerDataManager::Instance();
  profile.CurrentLevelNo = 350;
  profile.lastLevelStreakFailCount = 1;
  Game().StartProto(LevelNo(350, 20));
  // Waits for the slide up to end, so that the button is pressed while the banner is standing.
  ASSERT_TRUE(app.StepUntil([&] { return Banner() != nullptr && Banner()->isShowing; }, 300));
  adOutcomes = {true};
  Banner()->OnPressButtonAddMoveCountByAD();
  // The answer is kept in a static flag, not in the banner, so it is still there when the banner
  // has gone and the board is ready for the moves.
  EXPECT_TRUE(PopupGameMessageStart::GetMoveCountByAD);
  ASSERT_TRUE(app.StepUntil([&] { return Popups().OpenCount() == 0; }, 200));
  ASSERT_TRUE(app.StepUntil(
      [&] { return Game().isPlaying && !Game().isFirstBoardSetting && Game().CanIWait(); }, 600));
  app.StepSeconds(3.0f);
  // 20 + 3; a bonus given twice would show as 26.
  EXPECT_EQ(Game().MoveCount(), 23);
}

TEST_F(StartBanner, AnAdvertThatIsNotReadyLeavesTheBannerAsItWas) {
  auto& profile = PlayerDataManager::Instance();
  profile.CurrentLevelNo = 350;
  profile.lastLevelStreakFailCount = 1;
  Game().StartProto(LevelNo(350));
  const double opened = platform::Time::Elapsed();
  ASSERT_TRUE(app.StepUntil([&] { return Banner() != nullptr && Banner()->isShowing; }, 300));
  Banner()->OnPressButtonAddMoveCountByAD();  // nothing scripted: no advert is ready
  // The hold would keep the banner up, so it must not stay on when no advert came.
  EXPECT_FALSE(Banner()->holdShowing);
  ASSERT_TRUE(app.StepUntil([&] { return Popups().OpenCount() == 0; }, 800));
  // The same 8.2 s as an untouched offer, so the press neither shortened nor lengthened the stay.
  // The margin is narrower than in the timeline table because no back press lowers the frame rate
  // here.
  EXPECT_NEAR(platform::Time::Elapsed() - opened, 8.2, 0.08);
  EXPECT_FALSE(PopupGameMessageStart::GetMoveCountByAD);
}

TEST_F(StartBanner, ShowsOneIconPerGoalSideBySide) {
  auto level = LevelNo(12);
  level->collectBlocks[0] = {"N1", 10};
  level->collectBlocks[1] = {"N2", 5};
  level->collectBlocks[2] = {"O1", 5};
  Game().StartProto(level);
  app.StepFrames(1);
  ASSERT_NE(Banner(), nullptr);
  EXPECT_EQ(Banner()->IconCount(), 3);
  // Corners are read after the world has been prepared, so that the check sees the icons where
  // they are placed for drawing.
  platform::RenderWorld::Get().Prepare();
  const auto icons = Banner()->TargetList->GetComponentsInChildren<CollectBlockOnlyIcon>(true);
  ASSERT_EQ(icons.size(), 3u);
  for (size_t i = 1; i < icons.size(); ++i) {
    platform::Vec3 a[4], b[4];
    platform::RectOf(icons[i - 1]->GetGameObject())->GetWorldCorners(a);
    platform::RectOf(icons[i]->GetGameObject())->GetWorldCorners(b);
    // Corner 2 of the left icon serves as its right edge and corner 0 of the next as its left
    // edge. Touching is allowed, overlapping is not. The check expects the icons to be listed from
    // left to right.
    EXPECT_LE(a[2].x, b[0].x) << "icon " << i - 1 << " lies over icon " << i;
  }
}

}  // namespace
}  // namespace plumvale
