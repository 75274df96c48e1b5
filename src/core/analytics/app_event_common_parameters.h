#pragma once
// Helpers the analytics events and their callers share.

#include <string>
#include <vector>

#include "level/booster_type.h"
#include "platform/clock/date_time.h"

namespace Kestrum::AppEvent {

struct AppEventCommonParameters {
  // False when oldDateTime is not earlier than now; else whether its calendar day differs.
  static bool IsDifferentDay(const platform::DateTime& oldDateTime);
  static bool IsDifferentDay(const platform::DateTime& oldDateTime, const platform::DateTime& now);
  // The booster's display name for descriptions ("NONE" for a type without one).
  static std::string GetBoosterName(plumvale::BoosterType boosterType);
  // 1 - left / total in single precision; with no total, `noTotal` (0 or 100 by the event).
  static float Progress(const std::vector<int>& countOfEachTargetRemainCount, int totalCollectCount,
                        float noTotal);
};

}  // namespace Kestrum::AppEvent
