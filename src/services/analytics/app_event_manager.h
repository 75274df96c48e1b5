#pragma once
// The analytics facade: game code reports game moments here, fire and forget. No analytics
// client is connected: the calls are accepted and dropped, as an offline facade does.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/analytics/app_event_temp_box.h"
#include "services/analytics/app_event_vocabulary.h"

namespace plumvale {

enum class SceneType;

class AppEventManager {
 public:
  using AdAccessedBy = app_event::AdAccessedBy;
  using CoinCategory = app_event::CoinCategory;
  using ItemEarnedBy = app_event::ItemEarnedBy;
  using PurchaseTypeOfPopup = app_event::PurchaseTypeOfPopup;
  using PurchaseReachedStep = app_event::PurchaseReachedStep;
  using CoinPurchasedProductType = app_event::CoinPurchasedProductType;
  using AdCompletedStepReached = app_event::AdCompletedStepReached;
  using SessionStartedAs = app_event::SessionStartedAs;
  using StageClearPopupClosedAction = app_event::StageClearPopupClosedAction;

  // The one scratch record of the run.
  static AppEventTempBox m_TempBox;

  static AppEventManager& Instance();

  void SendAppEventLevelStart(int gid, int prevGamePlayCount, int prevGameClearCount,
                              int prevGameFailCount, int prevGameStar, int prevGameBestScore,
                              const std::string& sessionId, bool preBooster0, bool preBooster1,
                              bool preBooster2, bool isReplay);
  void SendAppEventTimeSpent(SceneType scene, int gid);
  void SendAppEventPreBoosterUsed(int gid, int preBoosterSlot);
  void SendAppEventInGameItemEarned(BoosterType boosterType, ItemEarnedBy earnedBy, int count,
                                    int coin, int countBefore);
  void SendAppEventCoinEarned(int gid, int coinBefore, int count, int coinAfter,
                              ItemEarnedBy earnedBy);
  void Initialize();

  // Booster, coin and advert moments; each is accepted and dropped, and its name recorded.
  void SendAppEventInGameItemUsed(int gid, int price, int countLeft, BoosterType boosterType,
                                  int moveLimit, int movesLeft,
                                  const std::array<int32_t, 31>& goalCounts,
                                  const std::optional<std::string>& sessionId);
  void SendAppEventFreeInGameItemUsed(int gid, int countLeft, BoosterType boosterType,
                                      int moveLimit, int movesLeft,
                                      const std::array<int32_t, 31>& goalCounts);
  void SendAppEventPreBoosterPurchased(int gid, const std::string& boosterName);
  void SendAppEventCoinConsumed(int usedCoin, int gid, int coinBefore, int coinAfter,
                                CoinCategory category, const std::string& specificType, int itemId,
                                BoosterType boosterType);
  void SendEventRewardAdImpression(AdAccessedBy source);
  void SendAppEventAdCompleteSimple(AdAccessedBy source);
  void SendAppEventRewardAdSkipped(AdAccessedBy source);
  void SendAppEvent(const std::string& name, const std::string& key, const std::string& value);
  // The names of the events above, in the order they were sent.
  std::vector<std::string> sentEvents;

  // A session that starts again after a long pause, with the whole hours it lasted.
  void SendAppEventPlayerSessionStart(int hoursAway, SessionStartedAs startedAs) {
    ++sessionStartEventCount;
    (void)hoursAway;
    (void)startedAs;
  }
  void SendAppEventPlayerADSource() { ++adSourceEventCount; }
  // The player's status once per calendar day, at the day's first start.
  void SendAppEventDailyPlayerStatus() { ++dailyPlayerStatusEventCount; }
  int dailyPlayerStatusEventCount = 0;
  // The age prompt was shown / answered with this age.
  void SendAppEventAgeGateStart() { ++ageGateStartEventCount; }
  void SendAppEventAgeGateResponse(int age) {
    ++ageGateResponseEventCount;
    lastAgeGateResponse = age;
  }
  int ageGateStartEventCount = 0;
  int ageGateResponseEventCount = 0;
  int lastAgeGateResponse = 0;
  int sessionStartEventCount = 0;
  int adSourceEventCount = 0;

  // How many level starts were reported; lets tests see the level start announce itself.
  int levelStartEventCount = 0;
};

}  // namespace plumvale
