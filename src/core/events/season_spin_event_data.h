#pragma once

#include "platform/clock/clock.h"
#include "platform/clock/date_time.h"

namespace plumvale {

enum class SeasonSpinEvent {
  None = 0,
  BlackFriday = 1,
  Christmas = 2,
  Valentine = 3,
  Picnic = 4,
  HalloWeen = 5,
  Max = 6
};

// The seasonal spin wheels: fixed windows of every year in the device's local calendar, each
// from midnight of its first day to midnight after its last.
class SeasonSpinEventData {
 public:
  SeasonSpinEventData() = delete;

  // The app's clock, or the system clock when the app has none bound.
  static const platform::Clock& DefaultClock();

  static platform::DateTime GetPeriodStartDateTime(SeasonSpinEvent e,
                                                   const platform::Clock& clock = DefaultClock());
  static platform::DateTime GetPeriodEndDateTime(SeasonSpinEvent e,
                                                 const platform::Clock& clock = DefaultClock());
  // Valentine, Picnic, HalloWeen, BlackFriday, Christmas: the first whose window holds now.
  static SeasonSpinEvent GetCurrentEvent(const platform::Clock& clock = DefaultClock());
  // The popup type of the running event; -1 when none runs.
  static int GetCurrentEventPopupType(const platform::Clock& clock = DefaultClock());

  // Local midnight starting the given day of now's year, and whether now lies in [start, end).
  static platform::DateTime LocalMidnight(const platform::Clock& clock, int month, int day);
  static bool InWindow(const platform::Clock& clock, int firstMonth, int firstDay, int lastMonth,
                       int lastDay);
};

}  // namespace plumvale
