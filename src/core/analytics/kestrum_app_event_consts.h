/*
 * Gathers the fixed analytics texts in one struct that holds no data of its own and needs no
 * instance. The constants are compile-time C strings, grouped as event names, parameter names,
 * then coin purposes and item ids. The two lookup functions complete them for names that depend on
 * an enumeration value. The texts are what leaves the program, so a constant can be renamed
 * freely, while changing its text changes the reported data.
 */
#pragma once
// The names the analytics service knows: events, parameters, coin-spending purposes, and the
// two name tables (boosters and advert locations).

#include <optional>
#include <string>

#include "core/analytics/app_event_vocabulary.h"
#include "level/booster_type.h"

namespace Kestrum::AppEvent {

struct KestrumAppEventConsts {
  static constexpr const char* PurchaseInitiatedEventName = "purchase_initiated";
  static constexpr const char* OutOfMovesEventName = "out_of_moves";
  static constexpr const char* LevelQuitEventName = "level_quit";
  static constexpr const char* HardCurrencySpentEventName = "hard_currency_spent";
  static constexpr const char* InGameItemUsedEventName = "ingame_booster_used";
  static constexpr const char* InterstitialAdEventName = "interstitial_ads_impression";
  // Rewarded adverts have three separate events, for the impression, the finish and the skip,
  // while interstitials have only the impression.
  static constexpr const char* RewardedAdImpressionEventName = "reward_ads_impression";
  static constexpr const char* RewardedAdFinishedEventName = "reward_ads_finished";
  static constexpr const char* RewardedAdSkippedEventName = "reward_ads_skipped";
  static constexpr const char* GiftboxOpenedEventName = "giftbox_opened";
  static constexpr const char* DailySpinEventName = "daily_spin";
  static constexpr const char* CrossPromoImpressionEventName = "cross_promo_impression";
  static constexpr const char* CrossPromoClickedEventName = "cross_promo_landed";

  // Parameter names serve as the Key of an EvParam. They need to be distinct only within one
  // event, not across the list.
  static constexpr const char* LevelIdParamName = "level";
  static constexpr const char* SessionIdParamName = "session_id";
  static constexpr const char* ProgressParamName = "progress";
  static constexpr const char* PriceParamName = "price";
  static constexpr const char* CurrencyParamName = "currency";
  static constexpr const char* SkuParamName = "sku";
  static constexpr const char* WasClearedParamName = "was_cleared";
  static constexpr const char* Booster1UsageParamName = "booster_1_usage";
  static constexpr const char* Booster2UsageParamName = "booster_2_usage";
  static constexpr const char* Booster3UsageParamName = "booster_3_usage";
  static constexpr const char* StarsParamName = "stars";
  static constexpr const char* LeftMovesParamName = "left_moves";
  static constexpr const char* IsFinaleSkippedParamName = "is_finale_skipped";
  static constexpr const char* PurposeParamName = "purpose";
  static constexpr const char* ItemIdParamName = "item_id";
  // Same text as PriceParamName, so an event carrying both would hold two parameters under one
  // key.
  static constexpr const char* CoinPriceParamName = "price";
  static constexpr const char* BoxOrderParamName = "order";
  static constexpr const char* BoxCountParamName = "opened_boxes";
  static constexpr const char* IsPaidSpinParamName = "is_paid_spin";
  static constexpr const char* CrossPromoFromParamName = "from";
  static constexpr const char* CrossPromoDestinationParamName = "destination";

  static constexpr const char* CoinPurposeIngameBooster = "ingame_booster";
  // The same text as the advert location name of Game_Continue, so coin spending and adverts at
  // that point share one label.
  static constexpr const char* CoinPurposeOutOfMoves = "ingame_out_of_moves";
  static constexpr const char* CoinPurposeDailySpin = "daily_spin";
  static constexpr const char* CoinPurposeStartupBooster = "startup_booster";
  static constexpr const char* ItemIdContinue = "continue";
  // daily_spin is also an event name, a coin purpose and an advert location name; the constants
  // stay separate so that each use can change alone.
  static constexpr const char* ItemIdDailySpin = "daily_spin";

  // The eight boosters 0..7 have names; any other type has none.
  static std::optional<std::string> BoosterNames(plumvale::BoosterType type);
  // The named advert locations (the advert purposes); any other location has none.
  static std::optional<std::string> AdLocationNames(plumvale::app_event::AdAccessedBy location);
};

}  // namespace Kestrum::AppEvent
