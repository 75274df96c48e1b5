#pragma once

#include <string>

#include "core/events/season_spin_event_data.h"
#include "platform/signal/signal.h"

namespace plumvale {

enum class PeriodEvent {
  None = 0,
  Christmas = 1,
  BlackFriday = 2,
  Valentine = 3,
  Picnic = 4,
  HalloWeen = 5,
  Max = 6
};

const char* PeriodEventName(PeriodEvent e);

// The limited offer packs; only Christmas has a window (December 20 to 30, local calendar).
class PeriodEventData {
 public:
  PeriodEventData() = delete;

  static platform::DateTime GetPeriodStartDateTime(
      PeriodEvent e, const platform::Clock& clock = SeasonSpinEventData::DefaultClock());
  static platform::DateTime GetPeriodEndDateTime(
      PeriodEvent e, const platform::Clock& clock = SeasonSpinEventData::DefaultClock());
  static PeriodEvent GetCurrentPeriodEvent(
      const platform::Clock& clock = SeasonSpinEventData::DefaultClock());
  // Opens nothing in this build.
  static bool CheckAndOpenPopup() { return false; }
  // A player who never paid and has reached level 50 is offered the starter pack.
  static void OnEventClosePeriodEventPopup();
  // Opens the starter pack's popup; the composition root connects it to the popup stack.
  static inline platform::Signal<void()> onOfferStarterPack;
  static bool AlreadyBuyPeriodEventPack(PeriodEvent e);
  static void SetBuyPeriodEventPack(PeriodEvent e);
  // "BuyPackage" + the event's name.
  static std::string BuyPackageKey(PeriodEvent e);
};

}  // namespace plumvale
