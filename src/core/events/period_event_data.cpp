/*
 * Answers when an offer pack runs and whether it was bought, and offers the starter pack when the
 * event popup closes. Dates come from the clock passed in through the SeasonSpinEventData helpers,
 * while purchases are flags in the player's preferences.
 */
#include "core/events/period_event_data.h"

#include "core/profile/player_data_manager.h"
#include "level/popup_type.h"
#include "platform/prefs/preferences.h"
#include "ui/popup_manager.h"

namespace plumvale {

// These names become part of stored preference keys, so changing a spelling would make earlier
// purchases read as not bought.
const char* PeriodEventName(PeriodEvent e) {
  switch (e) {
    case PeriodEvent::None:
      return "None";
    case PeriodEvent::Christmas:
      return "Christmas";
    case PeriodEvent::BlackFriday:
      return "BlackFriday";
    case PeriodEvent::Valentine:
      return "Valentine";
    case PeriodEvent::Picnic:
      return "Picnic";
    case PeriodEvent::HalloWeen:
      return "HalloWeen";
    case PeriodEvent::Max:
      return "Max";
  }
  return "";
}

platform::DateTime PeriodEventData::GetPeriodStartDateTime(PeriodEvent e,
                                                           const platform::Clock& clock) {
  // Other events get the current time for both start and end, so they have no real span.
  if (e != PeriodEvent::Christmas) return platform::LocalNow(clock);
  return SeasonSpinEventData::LocalMidnight(clock, 12, 20);
}

platform::DateTime PeriodEventData::GetPeriodEndDateTime(PeriodEvent e,
                                                         const platform::Clock& clock) {
  if (e != PeriodEvent::Christmas) return platform::LocalNow(clock);
  // The end is exclusive: midnight opening December 31 closes a window whose last full day is the
  // 30th, matching GetCurrentPeriodEvent.
  return SeasonSpinEventData::LocalMidnight(clock, 12, 31);
}

PeriodEvent PeriodEventData::GetCurrentPeriodEvent(const platform::Clock& clock) {
  return SeasonSpinEventData::InWindow(clock, 12, 20, 12, 30) ? PeriodEvent::Christmas
                                                              : PeriodEvent::None;
}

void PeriodEventData::OnEventClosePeriodEventPopup() {
  PlayerDataManager& player = PlayerDataManager::Instance();
  // Both conditions must hold: with PayCount 0, level 49 opens nothing and level 50 opens the
  // pack.
  if (player.PayCount == 0 && player.CurrentLevelNo >= 50)
    PopupManager::Instance().Open(PopupType::PopupStarterPack, {.enableBlocking = true});
}

std::string PeriodEventData::BuyPackageKey(PeriodEvent e) {
  return std::string("BuyPackage") + PeriodEventName(e);
}

bool PeriodEventData::AlreadyBuyPeriodEventPack(PeriodEvent e) {
  return PlayerDataManager::Prefs().GetBool(BuyPackageKey(e), false);
}

void PeriodEventData::SetBuyPeriodEventPack(PeriodEvent e) {
  PlayerDataManager::Prefs().SetBool(BuyPackageKey(e), true);
}

}  // namespace plumvale
