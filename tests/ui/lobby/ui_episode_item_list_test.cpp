// The episode rows: what the 20 balls of an open row show, and how a row opens and closes.

#include <ostream>
#include <string>

#include "lobby_fixture.h"
#include "platform/runtime/transform.h"

namespace plumvale::test {
namespace {

using State = UIEpisodeCellData::EpisodeItemTweenState;

// One ball as letters: C current, D disabled, X cleared, then R reward box, S seasonal mark.
std::string BallCode(platform::Transform& ball) {
  // The letters are added in a fixed order, state first and marks after, so a locked reward ball
  // always reads "DR" and the tables can be compared as plain text.
  std::string code;
  // A child that is missing counts as hidden, so a ball without that part simply lacks the letter.
  auto shown = [&](const char* child) {
    platform::Transform* t = ball.Find(child);
    return t != nullptr && t->GetGameObject()->ActiveSelf();
  };
  if (shown("Current")) code += "C";
  if (shown("Disabled")) code += "D";
  if (shown("Cleared")) code += "X";
  if (shown("RewardBox")) code += "R";
  if (shown("SeasonEvent")) code += "S";
  return code;
}

// "21:C 22:D ..." for the balls of the row, by their object names.
std::string BallTableOf(UIEpisodeItemList& row) {
  std::string out;
  platform::Transform& parent = row.PosLevelBallParent->GetTransform();
  for (int i = 0; i < parent.ChildCount(); ++i) {
    platform::Transform& ball = *parent.GetChild(i);
    // Inactive balls are left out, so a table lists only what the player can see.
    if (!ball.GetGameObject()->ActiveSelf()) continue;
    out += (out.empty() ? "" : " ") + ball.GetGameObject()->GetName() + ":" + BallCode(ball);
  }
  return out;
}

// One opened row and the full text expected from BallTableOf for it.
struct BallCase {
  const char* name;
  int currentLevel;
  bool allCleared;
  bool christmas;
  // Zero-based, so row 1 is the episode with levels 21 to 40.
  int row;
  const char* table;
};
void PrintTo(const BallCase& c, std::ostream* os) { *os << c.name; }

class BallTable : public LobbyTest, public ::testing::WithParamInterface<BallCase> {};

// The date and the profile are set before the show, since the balls are drawn from them while the
// row opens.
TEST_P(BallTable, OfTheOpenedEpisode) {
  const BallCase& c = GetParam();
  clock.Set(c.christmas ? ChristmasDay() : NoEventDay());
  Profile().CurrentLevelNo = c.currentLevel;
  Profile().AllLevelCleared = c.allCleared;
  ShowLobby();
  UIEpisodeItemList* row = Row(c.row);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->data->tweenState, State::Open);
  EXPECT_EQ(BallTableOf(*row), c.table);
}

// In a table the levels below the current one read X, the current one C and those above it D. The
// reward boxes fall on 30 and 40, the seasonal marks on 25 and 35. At level 27 ball 25 is already
// cleared and loses its mark, while 35 keeps it.
INSTANTIATE_TEST_SUITE_P(
    Lobby, BallTable,
    ::testing::Values(
        BallCase{"level 21: ball 21 current, the rest locked, reward boxes on 30 and 40", 21, false,
                 false, 1,
                 "21:C 22:D 23:D 24:D 25:D 26:D 27:D 28:D 29:D 30:DR 31:D 32:D 33:D 34:D 35:D "
                 "36:D 37:D 38:D 39:D 40:DR"},
        BallCase{"level 40 with every level cleared: no reward box, ball 40 current", 40, true,
                 false, 1,
                 "21:X 22:X 23:X 24:X 25:X 26:X 27:X 28:X 29:X 30:X 31:X 32:X 33:X 34:X 35:X "
                 "36:X 37:X 38:X 39:X 40:C"},
        BallCase{"level 21 during an event: the mark on 25 and 35, never on a reward ball", 21,
                 false, true, 1,
                 "21:C 22:D 23:D 24:D 25:DS 26:D 27:D 28:D 29:D 30:DR 31:D 32:D 33:D 34:D 35:DS "
                 "36:D 37:D 38:D 39:D 40:DR"},
        BallCase{"level 27 during an event: marks only from the current level on", 27, false, true,
                 1,
                 "21:X 22:X 23:X 24:X 25:X 26:X 27:C 28:D 29:D 30:DR 31:D 32:D 33:D 34:D 35:DS "
                 "36:D 37:D 38:D 39:D 40:DR"}),
    [](const ::testing::TestParamInfo<BallCase>& info) {
      // The names in BallCase hold spaces and colons, which GoogleTest does not accept in a test
      // name, so the index is used. The readable name still appears through PrintTo.
      return "Case" + std::to_string(info.index);
    });

// Builds the scene and starts the show by hand instead of calling ShowLobby, because it has to
// stop while the row is still moving. Level 45 lies in the third episode, (45 - 1) / 20 = 2, so
// row 2 is the one that opens.
TEST_F(LobbyTest, RowOpensAndClosesOnlyWhenSettled) {
  Profile().CurrentLevelNo = 45;
  app.BuildScene("Lobby", [this](platform::Scene&) { lobby = LobbyTemplates::Populate(); });
  app.StepFrames(1);
  lobby->StartRoutine(lobby->OnSceneShow());
  // Two frames are enough to start the opening but not to finish it.
  app.StepFrames(2);
  UIEpisodeItemList* row = Row(2);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->data->tweenState, State::Opening);
  row->OnPressButton(false);  // while its height moves: nothing
  EXPECT_EQ(row->data->tweenState, State::Opening);
  app.StepSeconds(0.6f);
  EXPECT_EQ(row->data->tweenState, State::Open);
  EXPECT_FLOAT_EQ(row->RectPanel->sizeDelta.y, UIEpisodeItemList::OpenHeight);
  // The distance between the starts of rows 2 and 3 is the room the scroller gives row 2. It must
  // match the panel's height, or the rows below would overlap it or leave a gap.
  EXPECT_FLOAT_EQ(lobby->myScroller->CellPosition(3) - lobby->myScroller->CellPosition(2),
                  UIEpisodeItemList::OpenHeight);

  row->OnPressButton(false);
  EXPECT_EQ(row->data->tweenState, State::Closing);
  // A press while closing must not turn the row round; the state stays Closing until the movement
  // ends.
  row->OnPressButton(false);
  EXPECT_EQ(row->data->tweenState, State::Closing);
  app.StepSeconds(0.3f);
  EXPECT_EQ(row->data->tweenState, State::Close);
  EXPECT_FLOAT_EQ(row->RectPanel->sizeDelta.y, ScrollerHandler::CLOSED_SIZE);
  // The balls must be hidden as well as the panel shrunk, or they would show over the rows below.
  EXPECT_FALSE(row->PosLevelBallParent->GetTransform().GetChild(0)->GetGameObject()->ActiveSelf());

  // A locked row does not open.
  UIEpisodeItemList* locked = Row(3);
  // Row 3 starts at level 61, beyond the current level 45. The press is still sent to it directly,
  // so the refusal must come from OnPressButton and not only from the hidden normal button.
  ASSERT_NE(locked, nullptr);
  EXPECT_TRUE(locked->ObjButtonLocked->ActiveSelf());
  EXPECT_FALSE(locked->ObjButtonNormal->ActiveSelf());
  locked->OnPressButton(false);
  EXPECT_EQ(locked->data->tweenState, State::Close);
}

// Episode 2 runs from (2 - 1) * 20 + 1 = 21 to 2 * 20 = 40. The player is at level 1, so the
// labels must be filled on a row that is not the opened one.
TEST_F(LobbyTest, RowLabelsNameTheEpisodeAndItsLevels) {
  Profile().CurrentLevelNo = 1;
  ShowLobby();
  UIEpisodeItemList* row = Row(1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->TextEpisodeNo->text, "Episode 2");
  EXPECT_EQ(row->TextLevelRange->text, "21~40 Levels");
}

}  // namespace
}  // namespace plumvale::test
