#pragma once
// Scratch record of analytics values kept while the game runs. Play, boosters and popups fill it;
// the analytics facade reads it when it builds its events. Nothing here is stored by itself.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/analytics/app_event_vocabulary.h"

namespace plumvale {

enum class BoosterType : int32_t;

class AppEventTempBox {
 public:
  app_event::AdAccessedBy adAccessedBy = app_event::AdAccessedBy::Etc;
  app_event::StageClearPopupClosedAction stageClearedPopupClosedAction =
      app_event::StageClearPopupClosedAction::None;
  bool AutoDailyRewardPopup = false;
  app_event::CoinCategory coinCategory = app_event::CoinCategory::Null;
  app_event::CoinPurchasedProductType coinProductType =
      app_event::CoinPurchasedProductType::Regular_Coin_Pack;
  // Loaded from "CountFailStreak" when the facade starts.
  int32_t countFailStreak = 0;
  // 1: the level's first swap was its tutorial swap, -1: another swap, 0: no tutorial swap.
  int32_t didAreaTutorialPlay = 0;
  int32_t didClearLastPlayedLevel = -1;
  int32_t didPlayerQuit = 0;
  int32_t gameContinueCount = 0;
  int32_t GameUnMatchedMoveBlockCount = 0;
  // Loaded from "FirstLevelFail" when the facade starts.
  bool IsFirstLevelFail = false;
  bool isPurchaseInGameOver = false;
  std::vector<BoosterType> listUsedBoosterOrder;
  int32_t prevGameBestScore = 0;
  int32_t prevGameClearCount = 0;
  int32_t prevGameFailCount = 0;
  int32_t prevGamePlayCount = 0;
  int32_t prevGameStar = 0;
  app_event::SessionStartedAs remotePushAs = app_event::SessionStartedAs::Relaunched;
  std::chrono::system_clock::time_point PurchaseFunnelStepElapsedTime =
      std::chrono::system_clock::now();
  int32_t sessionGameClearCount = 0;
  int32_t sessionGameFailCount = 0;
  int32_t sessionGamePlayCount = 0;
  // Sum of the level's goal counts: the denominator of the progress the level events report.
  int32_t totalCollectCount = 0;
  // Moves spent in this play; the advert booster button of the in-game display follows it.
  int32_t UsedMoveCount = 0;
  bool firstSessionFailCheck = true;
  std::optional<std::string> SessionId;

  // Per-play fields back to their start values; run at every level start.
  void InitGamePlay();
  // totalCollectCount = the sum of the counts.
  void SetTotalCollectCount(const std::vector<int>& countOfEachTargetCount);
  void SetTotalCollectCount(const int* counts, int length);

  // The id of a play: local-clock ticks (100 ns since the start of year 1) followed by a random
  // integer from 0 to 2147483646, both in decimal.
  static std::string MakeSessionId(int64_t localTicks, int32_t randomValue);
  // Ticks of the local clock now, 100-nanosecond units since 0001-01-01 00:00.
  static int64_t LocalTicksNow();
};

}  // namespace plumvale
