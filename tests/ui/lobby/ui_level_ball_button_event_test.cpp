// Level balls: a locked or unnamed ball does nothing; an unlocked one makes its level the
// current level record and opens the level-start popup for it.

#include <memory>
#include <string>

#include "lobby_fixture.h"
#include "platform/runtime/transform.h"
#include "ui/lobby/ui_level_ball_button_event.h"
#include "ui/popups/popup_game_start.h"

namespace plumvale::test {
namespace {

UILevelBallButtonEvent* BallOf(UIEpisodeItemList& row, int level) {
  platform::Transform* ball = row.PosLevelBallParent->GetTransform().Find(std::to_string(level));
  return ball ? ball->GetGameObject()->GetComponent<UILevelBallButtonEvent>() : nullptr;
}

TEST_F(LobbyTest, LockedBallDoesNothingUnlockedBallOpensTheStartPopup) {
  RegisterPopup<PopupGameStart>("PopupGameStart");
  Profile().CurrentLevelNo = 30;
  ShowLobby();
  UIEpisodeItemList* second = Row(1);
  ASSERT_NE(second, nullptr);

  UILevelBallButtonEvent* locked = BallOf(*second, 35);
  ASSERT_NE(locked, nullptr);
  locked->OnPressLevelBallButton();
  EXPECT_EQ(Popups().OpenCount(), 0);
  EXPECT_EQ(MapData::main, nullptr);

  UILevelBallButtonEvent* current = BallOf(*second, 30);
  ASSERT_NE(current, nullptr);
  current->OnPressLevelBallButton();
  EXPECT_EQ(Popups().CurrentPopupType(), PopupType::PopupGameStart);
  ASSERT_NE(MapData::main, nullptr);
  EXPECT_EQ(MapData::main->gid, 30);
  EXPECT_EQ(current->level, 30);
  auto* start = dynamic_cast<PopupGameStart*>(Popups().CurrentPopup());
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->nStartLevel, 30);
}

TEST_F(LobbyTest, EarlierEpisodeBallOpensItsLevel) {
  Profile().CurrentLevelNo = 30;
  ShowLobby();
  UIEpisodeItemList* first = Row(0);
  ASSERT_NE(first, nullptr);
  first->OnPressButton(false);
  app.StepSeconds(0.6f);
  UILevelBallButtonEvent* ball = BallOf(*first, 12);
  ASSERT_NE(ball, nullptr);
  ball->OnPressLevelBallButton();
  EXPECT_EQ(Popups().CurrentPopupType(), PopupType::PopupGameStart);
  ASSERT_NE(MapData::main, nullptr);
  EXPECT_EQ(MapData::main->gid, 12);
}

TEST_F(LobbyTest, BallWhoseNameIsNoNumberDoesNothing) {
  Profile().CurrentLevelNo = 30;
  ShowLobby();
  UIEpisodeItemList* second = Row(1);
  ASSERT_NE(second, nullptr);
  UILevelBallButtonEvent* ball = BallOf(*second, 25);
  ASSERT_NE(ball, nullptr);
  for (const char* name : {"Ball", "25a", "", "-"}) {
    ball->GetGameObject()->SetName(name);
    ball->OnPressLevelBallButton();
  }
  EXPECT_EQ(Popups().OpenCount(), 0);
  EXPECT_EQ(MapData::main, nullptr);
}

// A level the player has reached but the tables do not hold yet (it is still being made in the
// editor) stays locked; once the tables hold it (the start fetched them), its ball opens it.
TEST_F(LobbyTest, AReachedLevelOpensOnlyOnceTheTablesHoldIt) {
  RegisterPopup<PopupGameStart>("PopupGameStart");
  MapData::dicServerGameData.erase(46);
  MapData::dicArrayServerMapData.erase(46);
  Profile().CurrentLevelNo = 46;
  ShowLobby();
  UIEpisodeItemList* third = Row(2);
  ASSERT_NE(third, nullptr);
  UILevelBallButtonEvent* ball = BallOf(*third, 46);
  ASSERT_NE(ball, nullptr);
  const auto shown = [&](const char* child) {
    platform::Transform* t = ball->GetGameObject()->GetTransform().Find(child);
    return t != nullptr && t->GetGameObject()->ActiveSelf();
  };
  EXPECT_TRUE(shown("Disabled"));
  EXPECT_FALSE(shown("Current"));
  ball->OnPressLevelBallButton();
  EXPECT_EQ(Popups().OpenCount(), 0);
  EXPECT_EQ(MapData::main, nullptr);

  // Level 46 made from level 45's rows arrives with the tables.
  auto row = MapData::dicServerGameData.at(45);
  row.gid = 46;
  MapData::dicServerGameData[46] = row;
  auto boards = MapData::dicArrayServerMapData.at(45);
  for (auto& board : boards)
    if (board) board->gid = 46;
  MapData::dicArrayServerMapData[46] = boards;
  third->SetOpen();
  EXPECT_FALSE(shown("Disabled"));
  EXPECT_TRUE(shown("Current"));
  ball->OnPressLevelBallButton();
  EXPECT_EQ(Popups().CurrentPopupType(), PopupType::PopupGameStart);
  ASSERT_NE(MapData::main, nullptr);
  EXPECT_EQ(MapData::main->gid, 46);
  MapData::dicServerGameData.erase(46);
  MapData::dicArrayServerMapData.erase(46);
}

}  // namespace
}  // namespace plumvale::test
