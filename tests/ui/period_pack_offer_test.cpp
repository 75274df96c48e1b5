#include "core/events/period_event_data.h"
#include "core/profile/player_data_manager.h"
#include "ui_fixture.h"

namespace plumvale::test {
namespace {

class PeriodPackOffer : public UiTest {};

// Closing the period pack offers the starter pack to a player who never paid, from level 50 on.
TEST_F(PeriodPackOffer, StarterPackFromLevelFiftyForPlayersWhoNeverPaid) {
  const struct {
    int level;
    int payCount;
    bool offered;
  } cases[] = {{49, 0, false}, {50, 0, true}, {80, 1, false}};
  PlayerDataManager& player = PlayerDataManager::Instance();
  for (const auto& c : cases) {
    player.CurrentLevelNo = c.level;
    player.PayCount = c.payCount;
    PeriodEventData::OnEventClosePeriodEventPopup();
    EXPECT_EQ(Popups().CurrentPopupType() == PopupType::PopupStarterPack, c.offered) << c.level;
    if (Popups().IsOpenPopupNow()) Popups().CloseAllPopup(false);
    app.StepFrames(2);
  }
}

}  // namespace
}  // namespace plumvale::test
