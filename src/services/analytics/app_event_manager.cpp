/*
 * Keeps a record of analytics calls in memory and sends nothing out. Some senders append an event
 * name to sentEvents in call order, a level start only raises a counter, and the rest leave no
 * trace. The arguments are dropped, so the list tells which events came and in what order, but not
 * their values. Nothing here clears the list or the counter, so both grow for as long as the
 * single instance lives.
 */
#include "services/analytics/app_event_manager.h"

namespace plumvale {

// Static, so callers share one box and reach it without going through Instance.
AppEventTempBox AppEventManager::m_TempBox;

AppEventManager& AppEventManager::Instance() {
  static AppEventManager instance;
  return instance;
}

void AppEventManager::SendAppEventLevelStart(int, int, int, int, int, int, const std::string&, bool,
                                             bool, bool, bool) {
  // Counted apart from the list: a level start does not appear in sentEvents.
  ++levelStartEventCount;
}

void AppEventManager::SendAppEventTimeSpent(SceneType, int) {}

void AppEventManager::SendAppEventPreBoosterUsed(int, int) {}

void AppEventManager::SendAppEventInGameItemEarned(BoosterType, ItemEarnedBy, int, int, int) {}

void AppEventManager::SendAppEventCoinEarned(int, int, int, int, ItemEarnedBy) {}

void AppEventManager::Initialize() {}

void AppEventManager::SendAppEventInGameItemUsed(int, int, int, BoosterType, int, int,
                                                 const std::array<int32_t, 31>&,
                                                 const std::optional<std::string>&) {
  sentEvents.emplace_back("InGameItemUsed");
}

void AppEventManager::SendAppEventFreeInGameItemUsed(int, int, BoosterType, int, int,
                                                     const std::array<int32_t, 31>&) {
  sentEvents.emplace_back("FreeInGameItemUsed");
}

void AppEventManager::SendAppEventPreBoosterPurchased(int, const std::string&) {
  sentEvents.emplace_back("PreBoosterPurchased");
}

void AppEventManager::SendAppEventCoinConsumed(int, int, int, int, CoinCategory, const std::string&,
                                               int, BoosterType) {
  sentEvents.emplace_back("CoinConsumed");
}

void AppEventManager::SendEventRewardAdImpression(AdAccessedBy) {
  sentEvents.emplace_back("RewardAdImpression");
}

void AppEventManager::SendAppEventAdCompleteSimple(AdAccessedBy) {
  sentEvents.emplace_back("AdCompleteSimple");
}

void AppEventManager::SendAppEventRewardAdSkipped(AdAccessedBy) {
  sentEvents.emplace_back("RewardAdSkipped");
}

void AppEventManager::SendAppEvent(const std::string& name, const std::string&,
                                   const std::string&) {
  // The caller's own name is recorded as given, so it can equal one of the fixed names above.
  sentEvents.push_back(name);
}

}  // namespace plumvale
