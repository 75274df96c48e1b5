#include "services/analytics/app_event_manager.h"

namespace plumvale {

AppEventTempBox AppEventManager::m_TempBox;

AppEventManager& AppEventManager::Instance() {
  static AppEventManager instance;
  return instance;
}

void AppEventManager::SendAppEventLevelStart(int, int, int, int, int, int, const std::string&, bool,
                                             bool, bool, bool) {
  ++levelStartEventCount;
}

void AppEventManager::SendAppEventTimeSpent(SceneType, int) {}

void AppEventManager::SendAppEventPreBoosterUsed(int, int) {}

void AppEventManager::SendAppEventInGameItemEarned(BoosterType, ItemEarnedBy, int, int, int) {}

void AppEventManager::SendAppEventCoinEarned(int, int, int, int, ItemEarnedBy) {}

void AppEventManager::Initialize() {}

}  // namespace plumvale
