#pragma once
// The analytics facade: game code reports game moments here, fire and forget. Nineteen events
// reach the analytics client (AppEventMgr); the other operations describe moments for a sink that
// keeps nothing, and exist for their callers and their few lasting effects.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/analytics/app_event_temp_box.h"
#include "core/analytics/app_event_vocabulary.h"
#include "core/analytics/ev_param.h"
#include "level/booster_type.h"
#include "level/store_product_type.h"

namespace plumvale {

enum class SceneType;
enum class GameFailResultReason : int32_t;
enum class ServerItemIndex : std::int32_t;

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
  using SinkValue = std::variant<int32_t, int64_t, float, double, bool, std::string>;

  // The one scratch record of the run.
  static AppEventTempBox m_TempBox;

  static AppEventManager& Instance();

  // Once per run, from the profile's start: reads the carried analytics preferences, starts the
  // client with the device id (which queues "session_start"), and on the first run after
  // install queues "registered".
  void Initialize();

  // Events that reach the analytics service.
  void SendAppEventLevelStart(int gid, int prevGamePlayCount, int prevGameClearCount,
                              int prevGameFailCount, int prevGameStar, int prevGameBestScore,
                              const std::string& sessionId, bool booster1Used, bool booster2Used,
                              bool booster3Used, bool wasCleared);
  void SendAppEventLevelClear(int gid, int starCount, int getScore, int remainMoveCount,
                              const std::string& sessionId, bool wasSkippedFinale);
  void SendAppEventLevelFail(int gid, int getStarCount, int getScore, int remainMoveCount,
                             const std::vector<int>& countOfEachTargetRemainCount,
                             const std::string& sessionId, bool wasForceQuit);
  void SendAppEventOutOfMoves(int gid, const std::string& sessionId,
                              const std::vector<int>& countOfEachTargetRemainCount);
  void SendAppEventInGameItemUsed(int gid, int price, int prevNumOfItem, BoosterType itemType,
                                  int givenMoveCount, int remainMoveCount,
                                  const std::vector<int>& countOfEachTargetRemainCount,
                                  const std::string& sessionId);
  void SendAppEventCoinConsumed(int usedCoin, int gid, int userCoinBefore, int userCoinAfter,
                                CoinCategory byWhere, const std::string& specific_type, int iid,
                                BoosterType boosterType);
  // localizedPrice is the store's local price; it goes as text with "." as separator.
  void SendAppEventPurchased(int gid, int userCoinBefore, int getCoin, int listIndexByPosition,
                             float priceDollar, double localizedPrice,
                             const std::string& isoCurrencyCode, const std::string& productId);
  // product: the store's details of productType, which the caller looks up.
  void SendAppEventPurchaseFunnelButtonClicked(PurchaseTypeOfPopup popupType,
                                               int listIndexByPosition, float priceDollar,
                                               int popupOpenDurationTimeSec,
                                               StoreProductType productType,
                                               const Kestrum::Managers::ProductDetails& product);
  void SendEventRewardAdImpression(AdAccessedBy adAccessedBy);
  void SendAppEventAdCompleteSimple(AdAccessedBy adAccessedBy);
  void SendAppEventRewardAdSkipped(AdAccessedBy adAccessedBy);
  void SendAppEventShowIntetstitialAD(AdAccessedBy adAccessedBy);
  void SendAppEventDailySpinBonusCollected(bool isAutoPopup, int spinIndex, int iid,
                                           int rewardValue, bool spinByCoin);
  void SendAppEventRandomBoxResult(int howManyBoxesOpened, int gid, bool openByCoin, int ownedCoin,
                                   ServerItemIndex iid, int rewardValue, int boxPosition);
  void SendAppEventCrossPromo(bool hasClicked, const std::string& fromLocation,
                              const std::string& destinationGame);

  // Moments described for the sink only.
  void SendAppEventDailyPlayerStatus() { ++dailyPlayerStatusEventCount; }
  // A session that starts again after a long pause, with the whole hours it lasted.
  void SendAppEventPlayerSessionStart(int durationHour, SessionStartedAs sessionStartedAs);
  void SendAppEventPlayerADSource() { ++adSourceEventCount; }
  void SendAppEventMovePackPurchased(BoosterType type, int gid, int movePackPriceCoin,
                                     int continueCount, int userCoinBefore, int userCoinAfter,
                                     const std::vector<int>& countOfEachTargetRemainCount);
  void SendAppEventPopupLevelCleared() {}
  void SendAppEventLevelClearScore(int gid, int getStarCount, int getScore, int remainMoveCount);
  void SendAppEventLevelResetWithoutUsingMove(int gid);
  void SendAppEventCoinPurchased(int gid, int userCoinBefore, int getCoin, int listIndexByPosition,
                                 float priceDollar);
  void SendAppEventCoinEarned(int gid, int userCoinBefore, int getCoin, int userCoinAfter,
                              ItemEarnedBy rewardEarnedBy);
  void SendAppEventInGameItemEarned(BoosterType itemType, ItemEarnedBy earnedBy,
                                    int NumOfEarnedItem, int price, int prevNumOfItem);
  void SendAppEventFreeInGameItemUsed(int gid, int prevNumOfItem, BoosterType itemType,
                                      int givenMoveCount, int remainMoveCount,
                                      const std::vector<int>& countOfEachTargetRemainCount);
  void SendAppEventFirstTimePurchase(int gid, int userCoinBefore, int getCoin,
                                     int listIndexByPosition, float priceDollar, int iid);
  // Stores "FirstLevelFail" = 1 at once and sets IsFirstLevelFail.
  void SendAppEventFirstTimeLevelFailed(int gid);
  void SendAppEventTimeSpent(SceneType sceneTypeWhere, int gid);
  // Restarts the funnel clock.
  void SendAppEventPurchaseFunnelPopupShown(PurchaseTypeOfPopup popupType);
  void SendAppEventPurchaseFunnelConversionRate(PurchaseTypeOfPopup popupType,
                                                PurchaseReachedStep step, int userCoinBefore,
                                                int listIndexByPosition, float priceDollar,
                                                int popupOpenDurationTimeSec);
  // These two restart the funnel clock.
  void SendAppEventPurchaseFunnelCanceled(PurchaseTypeOfPopup popupType, int listIndexByPosition,
                                          float priceDollar, int popupOpenDurationTimeSec);
  void SendAppEventPurchaseFunnelConfirmed(PurchaseTypeOfPopup popupType, int userCoinBefore,
                                           int listIndexByPosition, float priceDollar,
                                           int popupOpenDurationTimeSec);
  void SendAppEventCreateSpecialBlock(int gid, bool isClearStage);
  void SendAppEventMISCUnMatchedMove(GameFailResultReason resultReason, int gid);
  void SendAppEventShuffleOccurred(int gid, bool isClearStage, int shuffleCount);
  void SendAppEventAdCompleted(int beforeLife, int beforeCoin, AdRewardType adRewardType,
                               int rewardCount, AdAccessedBy adAccessedBy);
  void SendAppEventAdWatchingFunnel(AdCompletedStepReached step, int popupOpenDurationTimeSec,
                                    int beforeLife, int beforeCoin, AdRewardType adRewardType,
                                    int rewardCount, AdAccessedBy adAccessedBy);
  void SendAppEventPreBoosterUsed(int gid, int boosterTypeIndex);
  void SendAppEventPreBoosterPurchased(int gid, const std::string& boosterType);
  void SendAppEventAgeGateStart() { ++ageGateStartEventCount; }
  void SendAppEventAgeGateResponse(int age) {
    ++ageGateResponseEventCount;
    lastAgeGateResponse = age;
  }
  void SendAppEventSeansonSpinEventCollected(const std::string& eventName, int gid, int retryCount,
                                             int spinIndex, const std::string& rewardType);
  // The sink: keeps nothing.
  void SendAppEvent(const std::string& appEventName, std::optional<float> valueToSum,
                    const std::map<std::string, SinkValue>& parameters);
  // The names of the events passed on, in the order they came: what the session reported.
  std::vector<std::string> sentEvents;

  // How often the facade was told of these moments in this run (the status report, sessions,
  // level starts, the age prompt); tests watch the callers through them.
  int dailyPlayerStatusEventCount = 0;
  int ageGateStartEventCount = 0;
  int ageGateResponseEventCount = 0;
  int lastAgeGateResponse = 0;
  int sessionStartEventCount = 0;
  int adSourceEventCount = 0;
  int levelStartEventCount = 0;

 private:
  // Queues through the client when it runs in this app; dropped otherwise, as the client drops
  // what comes before its start.
  static void Event(const std::string& name, std::vector<Kestrum::AppEvent::EvParam> params);
  static int AdvertLevel(AdAccessedBy location, bool skipRule);
  static void AddPurpose(std::vector<Kestrum::AppEvent::EvParam>& params, AdAccessedBy location);
};

}  // namespace plumvale
