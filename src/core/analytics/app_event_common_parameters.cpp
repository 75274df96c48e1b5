/*
 * Stateless helpers: a calendar-day comparison, a booster name lookup and the share of a level's
 * targets already collected.
 */
#include "core/analytics/app_event_common_parameters.h"

#include "core/di/app_services.h"
#include "platform/clock/clock.h"
#include "platform/services/platform_services.h"

namespace Kestrum::AppEvent {

bool AppEventCommonParameters::IsDifferentDay(const platform::DateTime& oldDateTime,
                                              const platform::DateTime& now) {
  // Keeps a clock that was set back from counting as a new day: 23:59 on the 4th against 00:01 on
  // the 5th gives true, the reverse gives false.
  if (platform::WallTicks(oldDateTime) >= platform::WallTicks(now)) return false;
  return oldDateTime.year != now.year || oldDateTime.month != now.month ||
         oldDateTime.day != now.day;
}

bool AppEventCommonParameters::IsDifferentDay(const platform::DateTime& oldDateTime) {
  // Stands in when no services are installed.
  static platform::SystemClock system;
  platform::PlatformServices* services = plumvale::AppServices::Get();
  const platform::Clock& clock = services ? services->AppClock() : system;
  return IsDifferentDay(oldDateTime, platform::LocalNow(clock));
}

std::string AppEventCommonParameters::GetBoosterName(plumvale::BoosterType boosterType) {
  // Indexed by the numeric value of BoosterType, so the order must follow that enum and the bound
  // of 11 below must match the number of entries.
  static const char* const NAMES[] = {"Magic Hammer",
                                      "Candy Bomb",
                                      "Sweet Shuffle",
                                      "H Bomb",
                                      "V Bomb",
                                      "Pre Booster : Move+3",
                                      "Pre Booster : 4x1block+2",
                                      "Pre Booster : 3X3block+2",
                                      "NONE",
                                      "Move+5",
                                      "Move+1"};
  const int i = static_cast<int>(boosterType);
  return i >= 0 && i < 11 ? NAMES[i] : "NONE";
}

float AppEventCommonParameters::Progress(const std::vector<int>& countOfEachTargetRemainCount,
                                         int totalCollectCount, float noTotal) {
  if (totalCollectCount <= 0) return noTotal;
  int left = 0;
  for (int c : countOfEachTargetRemainCount) left += c;
  // With 10 to collect and 3 and 2 left this gives 1 - 5/10 = 0.5; the casts prevent an integer
  // division.
  return 1.f - static_cast<float>(left) / static_cast<float>(totalCollectCount);
}

}  // namespace Kestrum::AppEvent
