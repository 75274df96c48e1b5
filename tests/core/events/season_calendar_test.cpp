/*
 * Checks which seasonal events run on a given day, when they end, and how the purchase of an event
 * pack is remembered. The calendar functions take a clock, so the tests give them fixed local
 * times through At instead of waiting for real dates. The purchase flag goes through the profile's
 * preferences and therefore needs a headless app.
 */
#include <gtest/gtest.h>

#include "core/events/period_event_data.h"
#include "core/events/season_spin_event_data.h"
#include "core/profile/player_data_manager.h"
#include "platform/clock/clock.h"
#include "platform/clock/date_time.h"
#include "platform/prefs/preferences.h"
#include "support/headless_app.h"
#include "ui/popup_manager.h"

namespace plumvale {
namespace {

constexpr int OFFSET = -5 * 3600;  // local time five hours west of UTC

// A clock reading the given local time in 2026.
platform::FakeClock At(int month, int day, int hour = 0, int minute = 0) {
  // The local time is turned into system time with the same offset the clock reports, so the code
  // under test reads back the same day and hour. Midnight on November 3 here is 05:00 UTC.
  const platform::DateTime local{2026, month, day, hour, minute, 0, 0, OFFSET};
  return platform::FakeClock(platform::ToSysTime(local), OFFSET);
}

// The cases sit on the edges of the windows. A window lasts through its last local day: HalloWeen
// still runs on November 2 at 23:59 and is over at 00:00 on the 3rd. The two calendars are
// separate: on December 20 the Christmas period has begun but the Christmas spin has not.
TEST(SeasonCalendarTest, WindowsByLocalCalendarDay) {
  const struct {
    int month, day, hour, minute;
    SeasonSpinEvent spin;
    PeriodEvent period;
  } cases[] = {
      {11, 2, 23, 59, SeasonSpinEvent::HalloWeen, PeriodEvent::None},
      {11, 3, 0, 0, SeasonSpinEvent::None, PeriodEvent::None},
      {12, 20, 0, 0, SeasonSpinEvent::None, PeriodEvent::Christmas},
      {12, 21, 0, 0, SeasonSpinEvent::Christmas, PeriodEvent::Christmas},
      {12, 29, 23, 59, SeasonSpinEvent::Christmas, PeriodEvent::Christmas},
      {12, 30, 12, 0, SeasonSpinEvent::None, PeriodEvent::Christmas},
      {12, 31, 0, 0, SeasonSpinEvent::None, PeriodEvent::None},
      {2, 12, 0, 0, SeasonSpinEvent::Valentine, PeriodEvent::None},
      {2, 21, 0, 0, SeasonSpinEvent::None, PeriodEvent::None},
      {11, 21, 0, 0, SeasonSpinEvent::BlackFriday, PeriodEvent::None},
  };
  for (const auto& c : cases) {
    const auto clock = At(c.month, c.day, c.hour, c.minute);
    EXPECT_EQ(SeasonSpinEventData::GetCurrentEvent(clock), c.spin) << c.month << "/" << c.day;
    EXPECT_EQ(PeriodEventData::GetCurrentPeriodEvent(clock), c.period) << c.month << "/" << c.day;
  }
  EXPECT_EQ(SeasonSpinEventData::GetCurrentEventPopupType(At(5, 25)), 98);
  // With no spin event to show, -1 takes the place of a popup type.
  EXPECT_EQ(SeasonSpinEventData::GetCurrentEventPopupType(At(7, 1)), -1);
  const platform::DateTime end =
      PeriodEventData::GetPeriodEndDateTime(PeriodEvent::Christmas, At(12, 22));
  // The end is the first moment after the window, not its last minute: the period still runs on
  // December 30, so it ends on December 31 at 00:00.
  EXPECT_EQ((platform::DateTime{2026, 12, 31, 0, 0, 0, 0, OFFSET}), end);
  const platform::DateTime halloweenEnd =
      SeasonSpinEventData::GetPeriodEndDateTime(SeasonSpinEvent::HalloWeen, At(10, 30));
  // The window crosses into the next month, so asking in October gives an end in November.
  EXPECT_EQ((platform::DateTime{2026, 11, 3, 0, 0, 0, 0, OFFSET}), halloweenEnd);
}

TEST(SeasonCalendarTest, PackPurchaseFlag) {
  test::HeadlessApp app;
  EXPECT_EQ(PeriodEventData::BuyPackageKey(PeriodEvent::Christmas), "BuyPackageChristmas");
  // Preferences may hold the flag from elsewhere, so it is removed before the first check and
  // again at the end.
  PlayerDataManager::Prefs().DeleteKey("BuyPackageChristmas");
  EXPECT_FALSE(PeriodEventData::AlreadyBuyPeriodEventPack(PeriodEvent::Christmas));
  PeriodEventData::SetBuyPeriodEventPack(PeriodEvent::Christmas);
  EXPECT_TRUE(PeriodEventData::AlreadyBuyPeriodEventPack(PeriodEvent::Christmas));
  // Each event has its own key, so buying one pack does not mark another as bought.
  EXPECT_FALSE(PeriodEventData::AlreadyBuyPeriodEventPack(PeriodEvent::Valentine));
  PlayerDataManager::Prefs().DeleteKey("BuyPackageChristmas");
}

}  // namespace
}  // namespace plumvale
