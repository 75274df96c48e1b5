// The lobby's show: how many episodes it lists, which row it opens, and which popup greets the
// player (daily spin, starter pack or none) by visit, day, payment and level.

#include <chrono>
#include <ostream>
#include <string>
#include <tuple>

#include "core/util/global_setting.h"
#include "lobby_fixture.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/time.h"
#include "services/ads/ads_manager.h"

namespace plumvale::test {
namespace {

using State = UIEpisodeCellData::EpisodeItemTweenState;

// One run of LobbyList. The cases show an episode as 20 levels, with only whole ones listed:
// MAX_LEVEL 1410 gives 1410 / 20 = 70 episodes, and the last 10 levels have no row.
struct ListCase {
  int maxLevel;
  int currentLevel;
  int episodes;
  // Zero-based row index, while episodeNo counts from 1, so row 1 holds episode 2.
  int openedRow;
};
void PrintTo(const ListCase& c, std::ostream* os) {
  *os << "MAX_LEVEL " << c.maxLevel << ", level " << c.currentLevel;
}

class LobbyList : public LobbyTest, public ::testing::WithParamInterface<ListCase> {};

// Checks the list from three sides: the count worked out from MAX_LEVEL, the cells the scroller
// reports and the data entries behind them. MAX_LEVEL and the current level are set before the
// show, because the show builds the list from them.
TEST_P(LobbyList, ListsWholeEpisodesAndOpensTheCurrentOne) {
  const ListCase& c = GetParam();
  ServerDataTable::MAX_LEVEL = c.maxLevel;
  Profile().CurrentLevelNo = c.currentLevel;
  ShowLobby();
  EXPECT_EQ(SceneLobby::EpisodeCount(c.maxLevel), c.episodes);
  EXPECT_EQ(lobby->myScroller->NumberOfCells(), c.episodes);
  ASSERT_EQ(static_cast<int>(lobby->_data.size()), c.episodes);
  EXPECT_EQ(lobby->_data.back()->episodeNo, c.episodes);
  UIEpisodeItemList* row = Row(c.openedRow);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->data->episodeNo, c.openedRow + 1);
  EXPECT_EQ(row->data->tweenState, State::Open);
  // Exactly one row may be open, so all the others must be Close once the show has settled.
  for (const auto& entry : lobby->_data)
    if (entry->episodeNo != c.openedRow + 1) {
      EXPECT_EQ(entry->tweenState, State::Close);
    }
}

INSTANTIATE_TEST_SUITE_P(Lobby, LobbyList,
                         ::testing::Values(ListCase{1400, 1, 70, 0}, ListCase{1400, 21, 70, 1},
                                           ListCase{1400, 1400, 70, 69},
                                           // a partial last episode is not listed, and a level
                                           // beyond the listed ones opens the last listed row
                                           ListCase{1410, 1405, 70, 69},
                                           ListCase{1410, 1410, 70, 69},
                                           ListCase{1420, 1405, 71, 70}));

// The index steps up after each 20th level: level 20 is still row 0 and level 21 is row 1. Level
// 1405 would be row 70, one past the end of 70 episodes, and is held at 69.
TEST(LobbyJumpIndex, ClampsToTheListedEpisodes) {
  EXPECT_EQ(SceneLobby::JumpIndex(1, 70), 0);
  EXPECT_EQ(SceneLobby::JumpIndex(20, 70), 0);
  EXPECT_EQ(SceneLobby::JumpIndex(21, 70), 1);
  EXPECT_EQ(SceneLobby::JumpIndex(1400, 70), 69);
  EXPECT_EQ(SceneLobby::JumpIndex(1405, 70), 69);
  EXPECT_EQ(SceneLobby::JumpIndex(5000, 70), 69);
  // With no episodes there is no last row to clamp to, and the index must be 0 rather than -1.
  EXPECT_EQ(SceneLobby::JumpIndex(1, 0), 0);
  EXPECT_EQ(SceneLobby::EpisodeCount(19), 0);
}

// visit: first of the run; day: the last daily bonus was taken on an earlier day.
using EntryCase = std::tuple<bool, bool, bool, int>;

// Runs every mix of visit, day, payment and level, 2 * 2 * 2 * 2 = 16 cases.
class LobbyEntryPopup : public LobbyTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(LobbyEntryPopup, Matrix) {
  const auto [firstVisit, newDay, paid, level] = GetParam();
  // Set before the show, which reads this static flag and then clears it.
  SceneLobby::firstLobby = firstVisit;
  if (newDay)
    PlayerDataManager::Prefs().DeleteKey("LastDailyBonus");
  else
    Profile().SetDailyBonusReceived();
  Profile().PayCount = paid ? 1 : 0;
  Profile().CurrentLevelNo = level;
  ShowLobby();

  // The order of the two branches is the rule. On a first visit of a new day the spin wins even
  // for a non-payer at level 50, and the starter pack does not open as well. A new day on a later
  // visit falls through to the starter pack check.
  PopupType expected = PopupType::PopupNone;
  if (firstVisit && newDay)
    expected = PopupType::PopupEventDailySpinReward;
  else if (!paid && level >= 50)
    expected = PopupType::PopupStarterPack;
  EXPECT_EQ(Popups().CurrentPopupType(), expected);
  // Counts the open popups too, since a second one behind the current popup would escape the type
  // check.
  EXPECT_EQ(Popups().OpenCount(), expected == PopupType::PopupNone ? 0 : 1);
  EXPECT_FALSE(SceneLobby::firstLobby);
}

// Builds names such as FirstVisitNewDayPayerLevel49. GoogleTest needs them unique and made of
// letters, digits and underscores.
std::string EntryCaseName(const ::testing::TestParamInfo<EntryCase>& info) {
  const auto& [first, newDay, paid, level] = info.param;
  return std::string(first ? "FirstVisit" : "LaterVisit") + (newDay ? "NewDay" : "SameDay") +
         (paid ? "Payer" : "NonPayer") + "Level" + std::to_string(level);
}

// Levels 49 and 50 sit on either side of the starter pack's limit.
INSTANTIATE_TEST_SUITE_P(Lobby, LobbyEntryPopup,
                         ::testing::Combine(::testing::Bool(), ::testing::Bool(), ::testing::Bool(),
                                            ::testing::Values(49, 50)),
                         EntryCaseName);

// Level 80 on a later visit rules out the spin and is past the starter pack's level limit, so the
// store's offer is what decides here.
TEST_F(LobbyTest, NoStarterPackWhenTheStoreDoesNotOfferIt) {
  starterPackOffered = false;
  SceneLobby::firstLobby = false;
  Profile().CurrentLevelNo = 80;
  ShowLobby();
  EXPECT_EQ(Popups().OpenCount(), 0);
}

// Neither popup applies: the bonus is already taken and level 3 is below 50. The flag must still
// be cleared, or a later show in the same run would count as the first visit.
TEST_F(LobbyTest, FirstVisitWithoutPopupStillEndsTheFirstVisit) {
  Profile().SetDailyBonusReceived();
  Profile().CurrentLevelNo = 3;
  ShowLobby();
  EXPECT_EQ(Popups().OpenCount(), 0);
  EXPECT_FALSE(SceneLobby::firstLobby);
}

TEST_F(LobbyTest, ShowSetsTheLobbyFrameRateCoinLayerAndBanner) {
  ShowLobby();
  EXPECT_EQ(platform::Time::TargetFrameRate(), GlobalSetting::FPS);
  EXPECT_EQ(hub->CoinCurrencyDepth(), UIManager::COIN_DEPTH_UNDER_POPUPS);
  EXPECT_TRUE(AdsManager::Instance().bannerShown);
  // Both buttons must exist before either is dereferenced below. They are two separate objects,
  // and one is active at a time.
  ASSERT_TRUE(lobby->btnSpin && lobby->btnSpin_halloween);
  EXPECT_TRUE(lobby->btnSpin->ActiveSelf());
  EXPECT_FALSE(lobby->btnSpin_halloween->ActiveSelf());
  lobby->OnPressDailySpin();
  EXPECT_EQ(Popups().CurrentPopupType(), PopupType::PopupEventDailySpinReward);
}

TEST_F(LobbyTest, HalloweenShowsTheHalloweenSpinButton) {
  // The date is moved before the show, because the button is checked right after it.
  clock.Set(NoEventDay() + std::chrono::hours(24 * 302));  // 30 October
  ShowLobby();
  ASSERT_TRUE(lobby->btnSpin && lobby->btnSpin_halloween);
  EXPECT_FALSE(lobby->btnSpin->ActiveSelf());
  EXPECT_TRUE(lobby->btnSpin_halloween->ActiveSelf());
}

// Switches the full-screen list on and off again. The height must return to its first value, so
// that repeated switching does not add up.
TEST_F(LobbyTest, FullScreenListGivesUpTheBannerRoomOnly) {
  ShowLobby();
  platform::RectTransform& rt = *lobby->LevelBallScrollRect;
  const float top = rt.anchoredPosition().y;
  const float height = rt.sizeDelta.y;
  lobby->SetLevelBallScrollView(true);
  EXPECT_FLOAT_EQ(rt.sizeDelta.y, height + SceneLobby::BANNER_ROOM);
  EXPECT_FLOAT_EQ(rt.anchoredPosition().y, top);  // the top edge stays
  lobby->SetLevelBallScrollView(false);
  EXPECT_FLOAT_EQ(rt.sizeDelta.y, height);
  EXPECT_FLOAT_EQ(rt.anchoredPosition().y, top);
}

}  // namespace
}  // namespace plumvale::test
