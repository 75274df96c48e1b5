/*
 * Decides which seasonal spin event is running from a table of yearly date windows. The clock's
 * local time is tested against each window in turn, and the matching row also supplies the popup.
 * Start and end queries read the same table, so they agree with that test.
 */
#include "core/events/season_spin_event_data.h"

#include "core/di/app_services.h"
#include "level/popup_type.h"
#include "platform/services/platform_services.h"

namespace plumvale {

namespace {

// Both days are inclusive. A window must stay within one calendar year, because both ends are
// built from the current year: one from December to January would never match.
struct Window {
  SeasonSpinEvent event;
  int firstMonth, firstDay, lastMonth, lastDay;
  PopupType popup;
};

// In the order they are asked.
constexpr Window WINDOWS[] = {
    {SeasonSpinEvent::Valentine, 2, 12, 2, 20, PopupType::PopupSeansonSpinEventValentine},
    {SeasonSpinEvent::Picnic, 5, 21, 5, 29, PopupType::PopupSeansonSpinEventPicnic},
    {SeasonSpinEvent::HalloWeen, 10, 24, 11, 2, PopupType::PopupSeansonSpinEventHalloWeen},
    {SeasonSpinEvent::BlackFriday, 11, 21, 11, 29, PopupType::PopupSeansonSpinEventBlackFriday},
    {SeasonSpinEvent::Christmas, 12, 21, 12, 29, PopupType::PopupSeansonSpinEventChristmas},
};

// Returns nullptr for an event without a row, such as None; callers rely on that for their
// fallback.
const Window* Find(SeasonSpinEvent e) {
  for (const Window& w : WINDOWS)
    if (w.event == e) return &w;
  return nullptr;
}

// Midnight after the given day.
platform::DateTime DayAfter(const platform::Clock& clock, int month, int day) {
  const platform::DateTime now = platform::LocalNow(clock);
  // Adding one to a day count carries over month and year ends: November 2 gives November 3, and
  // December 31 gives January 1 of the next year.
  std::int64_t days = platform::DaysFromCivil(now.year, month, day) + 1;
  int y = 0, m = 0, d = 0;
  platform::CivilFromDays(days, y, m, d);
  platform::DateTime dt{y, m, d, 0, 0, 0, 0, now.utcOffsetSeconds};
  return dt;
}

}  // namespace

// Uses the app's clock once services are bound and the system clock until then, so a call before
// binding still works.
const platform::Clock& SeasonSpinEventData::DefaultClock() {
  if (platform::PlatformServices* services = AppServices::Get()) return services->AppClock();
  return platform::SystemClock::Instance();
}

platform::DateTime SeasonSpinEventData::LocalMidnight(const platform::Clock& clock, int month,
                                                      int day) {
  const platform::DateTime now = platform::LocalNow(clock);
  return platform::DateTime{now.year, month, day, 0, 0, 0, 0, now.utcOffsetSeconds};
}

bool SeasonSpinEventData::InWindow(const platform::Clock& clock, int firstMonth, int firstDay,
                                   int lastMonth, int lastDay) {
  // Wall-clock readings compared as they read: a window is a span of local calendar days.
  const std::int64_t t = platform::WallTicks(platform::LocalNow(clock));
  // Start is inclusive and end exclusive: for February 12 to 20, 00:00 on the 12th and 23:59 on
  // the 20th are inside, while 00:00 on the 21st is outside.
  return t >= platform::WallTicks(LocalMidnight(clock, firstMonth, firstDay)) &&
         t < platform::WallTicks(DayAfter(clock, lastMonth, lastDay));
}

platform::DateTime SeasonSpinEventData::GetPeriodStartDateTime(SeasonSpinEvent e,
                                                               const platform::Clock& clock) {
  const Window* w = Find(e);
  if (w == nullptr) return platform::LocalNow(clock);
  return LocalMidnight(clock, w->firstMonth, w->firstDay);
}

platform::DateTime SeasonSpinEventData::GetPeriodEndDateTime(SeasonSpinEvent e,
                                                             const platform::Clock& clock) {
  const Window* w = Find(e);
  if (w == nullptr) return platform::LocalNow(clock);
  // An exclusive end, so Valentine, whose last day is February 20, gives midnight opening the
  // 21st.
  return DayAfter(clock, w->lastMonth, w->lastDay);
}

SeasonSpinEvent SeasonSpinEventData::GetCurrentEvent(const platform::Clock& clock) {
  // The first match wins. The present windows do not overlap, so order matters only if a new row
  // overlaps another.
  for (const Window& w : WINDOWS)
    if (InWindow(clock, w.firstMonth, w.firstDay, w.lastMonth, w.lastDay)) return w.event;
  return SeasonSpinEvent::None;
}

int SeasonSpinEventData::GetCurrentEventPopupType(const platform::Clock& clock) {
  const Window* w = Find(GetCurrentEvent(clock));
  // None has no row, so outside every window the result is -1 rather than a popup number.
  return w == nullptr ? -1 : static_cast<int>(w->popup);
}

}  // namespace plumvale
