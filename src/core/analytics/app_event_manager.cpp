/*
 * Turns game moments into analytics events. The sending methods choose the parameters and pass
 * them to Event, which hands them to AppEventMgr. Beside that path the object keeps local records,
 * the sentEvents list of names and two counters, which are filled whether or not the event goes
 * out. The static m_TempBox carries state between calls: the collect total behind the progress
 * figures, the first-fail flag and the time of the last purchase funnel step. Initialize restores
 * the stored part of it and sets up AppEventMgr, so it belongs before the first send.
 */
#include "core/analytics/app_event_manager.h"

#include <charconv>

#include "core/analytics/app_event_common_parameters.h"
#include "core/analytics/app_event_mgr.h"
#include "core/analytics/kestrum_app_event_consts.h"
#include "core/di/app_services.h"
#include "core/profile/player_data_manager.h"
#include "level/map_data.h"
#include "platform/services/platform_services.h"

namespace plumvale {

using Kestrum::AppEvent::AppEventCommonParameters;
using Kestrum::AppEvent::AppEventMgr;
using Kestrum::AppEvent::EvParam;
using Kestrum::AppEvent::KestrumAppEventConsts;
using C = Kestrum::AppEvent::KestrumAppEventConsts;

// The progress events divide by its totalCollectCount, so that must hold the current level's total
// before a fail, an out-of-moves or an item use is sent.
AppEventTempBox AppEventManager::m_TempBox;

namespace {

// The progress reported when a level has no collect total: 100 in the fail and quit events, 0 in
// the out-of-moves and item events.
constexpr float FAIL_RULE_NO_TOTAL = 100.f;
constexpr float COMMON_RULE_NO_TOTAL = 0.f;

// Booleans travel as the integers 1 and 0.
EvParam Flag(const char* key, bool value) { return EvParam(key, int32_t{value ? 1 : 0}); }
EvParam Int(const char* key, int value) { return EvParam(key, int32_t{value}); }
// An absent value still makes a parameter, with an empty optional in it, so the key is not left
// out here.
EvParam Text(const char* key, const std::optional<std::string>& value) {
  return EvParam(key, value);
}

// A price with "." as separator and only the places it carries.
std::string PriceText(double value) {
  // to_chars ignores the locale and writes the shortest digits that read back as the same number:
  // 4.99 gives "4.99" and 5.0 gives "5". It adds no terminator, so the length comes from the end
  // pointer. A value too long for the 64 characters ends as "0".
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  return std::string(buf, end);
}

// Null while no services are installed; the callers then skip loading or storing and work with the
// values in memory.
platform::Preferences* Prefs() {
  platform::PlatformServices* services = AppServices::Get();
  return services ? &services->Prefs() : nullptr;
}

}  // namespace

AppEventManager& AppEventManager::Instance() {
  static AppEventManager instance;
  return instance;
}

// The one way out to AppEventMgr. An event that comes before AppEventMgr is instantiated is
// dropped, not queued. Level start, clear, fail and purchase have calls of their own and must go
// through them; any other name takes the general call. Just one branch runs, so moving the
// parameters in each is sound.
void AppEventManager::Event(const std::string& name, std::vector<EvParam> params) {
  if (!AppEventMgr::IsInstantiated()) return;
  if (name == Kestrum::AppEvent::AppEventConst::LevelStart) {
    AppEventMgr::LevelStartEvent(std::move(params));
  } else if (name == Kestrum::AppEvent::AppEventConst::LevelClear) {
    AppEventMgr::LevelClearEvent(std::move(params));
  } else if (name == Kestrum::AppEvent::AppEventConst::LevelFail) {
    AppEventMgr::LevelFailEvent(std::move(params));
  } else if (name == Kestrum::AppEvent::AppEventConst::Purchase) {
    AppEventMgr::PurchaseEvent(std::move(params));
  } else {
    AppEventMgr::Event(name, std::move(params));
  }
}

void AppEventManager::Initialize() {
  // Restores what earlier runs stored. The flag is true only for a stored 1, the value
  // SendAppEventFirstTimeLevelFailed writes; without preferences both fields keep what they had.
  if (platform::Preferences* p = Prefs()) {
    m_TempBox.IsFirstLevelFail = p->GetInt("FirstLevelFail", 0) == 1;
    m_TempBox.countFailStreak = p->GetInt("CountFailStreak", 0);
  }
  platform::PlatformServices* services = AppServices::Get();
  if (services == nullptr) return;
  // Static because AppEventMgr receives its address, which has to stay valid after this method
  // returns.
  static Kestrum::AppEvent::AppEventLogger logger;
  AppEventMgr::Initialize(services->DeviceServices().UniqueDeviceId(), &logger);
  // The profile is asked only if it is already instantiated. The register event follows the set-up
  // above, as it goes through the same manager, and is sent in a first session only.
  if (PlayerDataManager::IsInstantiated() && PlayerDataManager::Instance().IsFirstSession)
    AppEventMgr::RegisterEvent();
}

// The level id to report with an advert: the current map's gid for places tied to a level, 0 for
// the rest.
int AppEventManager::AdvertLevel(AdAccessedBy location, bool skipRule) {
  switch (location) {
    case AdAccessedBy::InGameLastMove:
      // A skipped advert for the last move reports level 0, while its impression and its
      // completion fall through to the map's id. On a level with gid 42 the three events carry 0,
      // 42 and 42.
      if (skipRule) return 0;
      [[fallthrough]];
    case AdAccessedBy::Level_Result_Popup:
    case AdAccessedBy::Game_Continue:
    case AdAccessedBy::Game_Start_HV_Booster:
    case AdAccessedBy::PreMoveBooster:
      // With no map loaded the level is 0, as for an advert outside a level.
      return MapData::main ? MapData::main->gid : 0;
    default:
      return 0;
  }
}

void AppEventManager::AddPurpose(std::vector<EvParam>& params, AdAccessedBy location) {
  params.push_back(Text(C::PurposeParamName, KestrumAppEventConsts::AdLocationNames(location)));
}

void AppEventManager::SendAppEventLevelStart(int gid, int, int, int, int, int,
                                             const std::string& sessionId, bool booster1Used,
                                             bool booster2Used, bool booster3Used,
                                             bool wasCleared) {
  // Counted before the send, so starts that Event drops are included.
  ++levelStartEventCount;
  Event(
      Kestrum::AppEvent::AppEventConst::LevelStart,
      {Int(C::LevelIdParamName, gid), Flag(C::WasClearedParamName, wasCleared),
       Flag(C::Booster1UsageParamName, booster1Used), Flag(C::Booster2UsageParamName, booster2Used),
       Flag(C::Booster3UsageParamName, booster3Used), EvParam(C::SessionIdParamName, sessionId)});
}

void AppEventManager::SendAppEventLevelClear(int gid, int starCount, int, int remainMoveCount,
                                             const std::string& sessionId, bool wasSkippedFinale) {
  Event(Kestrum::AppEvent::AppEventConst::LevelClear,
        {Int(C::LevelIdParamName, gid), Int(C::StarsParamName, starCount),
         Int(C::LeftMovesParamName, remainMoveCount),
         Flag(C::IsFinaleSkippedParamName, wasSkippedFinale),
         EvParam(C::SessionIdParamName, sessionId)});
}

void AppEventManager::SendAppEventLevelFail(int gid, int, int, int,
                                            const std::vector<int>& countOfEachTargetRemainCount,
                                            const std::string& sessionId, bool wasForceQuit) {
  // The share collected, as a fraction: with a total of 20 and 5 and 3 left it is 1 - 8/20 = 0.6.
  const float progress = AppEventCommonParameters::Progress(
      countOfEachTargetRemainCount, m_TempBox.totalCollectCount, FAIL_RULE_NO_TOTAL);
  // A forced quit replaces the fail event, with the same parameters under another name, so an
  // attempt reported here counts as one or the other.
  Event(wasForceQuit ? C::LevelQuitEventName : Kestrum::AppEvent::AppEventConst::LevelFail,
        {Int(C::LevelIdParamName, gid), EvParam(C::ProgressParamName, progress),
         EvParam(C::SessionIdParamName, sessionId)});
}

void AppEventManager::SendAppEventOutOfMoves(int gid, const std::string& sessionId,
                                             const std::vector<int>& countOfEachTargetRemainCount) {
  const float progress = AppEventCommonParameters::Progress(
      countOfEachTargetRemainCount, m_TempBox.totalCollectCount, COMMON_RULE_NO_TOTAL);
  Event(C::OutOfMovesEventName,
        {Int(C::LevelIdParamName, gid), EvParam(C::ProgressParamName, progress),
         EvParam(C::SessionIdParamName, sessionId)});
}

void AppEventManager::SendAppEventInGameItemUsed(
    int gid, int price, int prevNumOfItem, BoosterType itemType, int, int remainMoveCount,
    const std::vector<int>& countOfEachTargetRemainCount, const std::string& sessionId) {
  // Comes before the filter below, so a use of any booster type leaves its name in sentEvents,
  // even when nothing is sent on.
  SendAppEvent("InGameItemUsed", std::nullopt,
               {{"gid", gid}, {"price", price}, {"prevNumOfItem", prevNumOfItem}});
  // Only the five boosters used during a level go further; the pre-level kinds and the move packs
  // end here.
  switch (itemType) {
    case BoosterType::Hammer:
    case BoosterType::CandyPack:
    case BoosterType::Shuffle:
    case BoosterType::HBomb:
    case BoosterType::VBomb:
      break;
    default:
      return;
  }
  const float progress = AppEventCommonParameters::Progress(
      countOfEachTargetRemainCount, m_TempBox.totalCollectCount, COMMON_RULE_NO_TOTAL);
  Event(C::InGameItemUsedEventName,
        {Int(C::LevelIdParamName, gid), EvParam(C::ProgressParamName, progress),
         EvParam(C::SessionIdParamName, sessionId), Int(C::LeftMovesParamName, remainMoveCount),
         Text(C::ItemIdParamName, KestrumAppEventConsts::BoosterNames(itemType))});
}

void AppEventManager::SendAppEventCoinConsumed(int usedCoin, int gid, int userCoinBefore,
                                               int userCoinAfter, CoinCategory byWhere,
                                               const std::string& specific_type, int,
                                               BoosterType boosterType) {
  // Recorded for every category, including those the switch below turns away.
  SendAppEvent("CoinConsumed", std::nullopt,
               {{"usedCoin", usedCoin},
                {"gid", gid},
                {"userCoinBefore", userCoinBefore},
                {"userCoinAfter", userCoinAfter},
                {"specific_type", specific_type}});
  std::optional<std::string> purpose;
  std::optional<std::string> item;
  // Picks the purpose and the item for the spend event. Booster purchases name the item by
  // boosterType, while a continue and a daily spin use fixed item ids and ignore that argument.
  // Any other category returns, so both optionals have been assigned when Event is reached; a new
  // category needs a case here to be sent.
  switch (byWhere) {
    case CoinCategory::InGameItem:
      purpose = C::CoinPurposeIngameBooster;
      item = KestrumAppEventConsts::BoosterNames(boosterType);
      break;
    case CoinCategory::Move:
      purpose = C::CoinPurposeOutOfMoves;
      item = C::ItemIdContinue;
      break;
    case CoinCategory::DailySpin:
      purpose = C::CoinPurposeDailySpin;
      item = C::ItemIdDailySpin;
      break;
    case CoinCategory::PreBooster:
      purpose = C::CoinPurposeStartupBooster;
      item = KestrumAppEventConsts::BoosterNames(boosterType);
      break;
    default:
      return;
  }
  // The price is the number of coins spent; the balances before and after it are not sent.
  Event(C::HardCurrencySpentEventName,
        {Text(C::PurposeParamName, purpose), Text(C::ItemIdParamName, item),
         Int(C::CoinPriceParamName, usedCoin)});
}

void AppEventManager::SendAppEventPurchased(int, int, int, int, float, double localizedPrice,
                                            const std::string& isoCurrencyCode,
                                            const std::string& productId) {
  // Kept even if Event drops the purchase, so the list shows that the call was made, not that the
  // event arrived.
  sentEvents.emplace_back("Purchased");
  // The price is the localised one because it has to match the currency code sent beside it.
  Event(Kestrum::AppEvent::AppEventConst::Purchase,
        {EvParam(C::PriceParamName, PriceText(localizedPrice)),
         EvParam(C::CurrencyParamName, isoCurrencyCode), EvParam(C::SkuParamName, productId)});
}

void AppEventManager::SendAppEventPurchaseFunnelButtonClicked(
    PurchaseTypeOfPopup, int, float, int, StoreProductType,
    const Kestrum::Managers::ProductDetails& details) {
  // Price, currency and SKU all come from the same product details, so they agree with each other;
  // the other arguments do not affect the event.
  Event(C::PurchaseInitiatedEventName, {EvParam(C::PriceParamName, PriceText(details.localPrice)),
                                        Text(C::CurrencyParamName, details.currencyCode),
                                        Text(C::SkuParamName, details.storeProductId)});
}

// Impression, completion and skip carry the same two parameters, purpose and level id, so the
// three can be compared by place and level.
void AppEventManager::SendEventRewardAdImpression(AdAccessedBy adAccessedBy) {
  sentEvents.emplace_back("RewardAdImpression");
  std::vector<EvParam> params;
  AddPurpose(params, adAccessedBy);
  params.push_back(Int(C::LevelIdParamName, AdvertLevel(adAccessedBy, false)));
  Event(C::RewardedAdImpressionEventName, std::move(params));
}

void AppEventManager::SendAppEventAdCompleteSimple(AdAccessedBy adAccessedBy) {
  sentEvents.emplace_back("AdCompleteSimple");
  std::vector<EvParam> params;
  AddPurpose(params, adAccessedBy);
  params.push_back(Int(C::LevelIdParamName, AdvertLevel(adAccessedBy, false)));
  Event(C::RewardedAdFinishedEventName, std::move(params));
}

void AppEventManager::SendAppEventRewardAdSkipped(AdAccessedBy adAccessedBy) {
  sentEvents.emplace_back("RewardAdSkipped");
  std::vector<EvParam> params;
  AddPurpose(params, adAccessedBy);
  // True selects the skip rule, which matters only for the last-move place.
  params.push_back(Int(C::LevelIdParamName, AdvertLevel(adAccessedBy, true)));
  Event(C::RewardedAdSkippedEventName, std::move(params));
}

void AppEventManager::SendAppEventShowIntetstitialAD(AdAccessedBy) {
  sentEvents.emplace_back("ShowIntetstitialAD");
  // Sent without parameters, so the place that showed the advert is not reported.
  Event(C::InterstitialAdEventName, {});
}

void AppEventManager::SendAppEventDailySpinBonusCollected(bool, int, int, int, bool spinByCoin) {
  Event(C::DailySpinEventName, {Flag(C::IsPaidSpinParamName, spinByCoin)});
}

void AppEventManager::SendAppEventRandomBoxResult(int howManyBoxesOpened, int gid, bool, int,
                                                  ServerItemIndex, int, int boxPosition) {
  // The box count goes out one lower than the number opened: 3 opened is sent as 2, and 1 as 0.
  // The box position is sent unchanged.
  Event(C::GiftboxOpenedEventName,
        {Int(C::LevelIdParamName, gid), Int(C::BoxOrderParamName, boxPosition),
         Int(C::BoxCountParamName, howManyBoxesOpened - 1)});
}

void AppEventManager::SendAppEventCrossPromo(bool hasClicked, const std::string& fromLocation,
                                             const std::string& destinationGame) {
  // One call reports one thing, a click or an impression, so a promotion that is shown and then
  // clicked needs two calls.
  Event(hasClicked ? C::CrossPromoClickedEventName : C::CrossPromoImpressionEventName,
        {EvParam(C::CrossPromoFromParamName, fromLocation),
         EvParam(C::CrossPromoDestinationParamName, destinationGame)});
}

void AppEventManager::SendAppEventPlayerSessionStart(int, SessionStartedAs) {
  // Only the counter changes; no event is sent from here.
  ++sessionStartEventCount;
}
void AppEventManager::SendAppEventMovePackPurchased(BoosterType, int, int, int, int, int,
                                                    const std::vector<int>&) {}
void AppEventManager::SendAppEventLevelClearScore(int, int, int, int) {}
void AppEventManager::SendAppEventLevelResetWithoutUsingMove(int) {}
void AppEventManager::SendAppEventCoinPurchased(int, int, int, int, float) {
  // Leaves just the name in the local list, as the coin earned, free item and first purchase
  // methods below also do; none of their arguments is kept.
  sentEvents.emplace_back("CoinPurchased");
}
void AppEventManager::SendAppEventCoinEarned(int, int, int, int, ItemEarnedBy) {
  sentEvents.emplace_back("CoinEarned");
}
void AppEventManager::SendAppEventInGameItemEarned(BoosterType, ItemEarnedBy, int, int, int) {}
void AppEventManager::SendAppEventFreeInGameItemUsed(int, int, BoosterType, int, int,
                                                     const std::vector<int>&) {
  sentEvents.emplace_back("FreeInGameItemUsed");
}
void AppEventManager::SendAppEventFirstTimePurchase(int, int, int, int, float, int) {
  sentEvents.emplace_back("FirstTimePurchase");
}

void AppEventManager::SendAppEventFirstTimeLevelFailed(int) {
  // Set in memory first, so the flag holds for this run even without preferences.
  m_TempBox.IsFirstLevelFail = true;
  if (platform::Preferences* p = Prefs()) {
    p->SetInt("FirstLevelFail", 1);
    // Writes the flag out at once, so that it is still there for the next Initialize if the app is
    // closed soon after.
    p->Flush();
  }
}

void AppEventManager::SendAppEventTimeSpent(SceneType, int) {}

void AppEventManager::SendAppEventPurchaseFunnelPopupShown(PurchaseTypeOfPopup) {
  // Restarts the timing of the purchase funnel. Cancelling and confirming set the same field, so
  // each of these steps overwrites the time of the one before. It is wall-clock time, so a change
  // of the device clock shifts a duration measured from it.
  m_TempBox.PurchaseFunnelStepElapsedTime = std::chrono::system_clock::now();
}
void AppEventManager::SendAppEventPurchaseFunnelConversionRate(PurchaseTypeOfPopup,
                                                               PurchaseReachedStep, int, int, float,
                                                               int) {}
void AppEventManager::SendAppEventPurchaseFunnelCanceled(PurchaseTypeOfPopup, int, float, int) {
  m_TempBox.PurchaseFunnelStepElapsedTime = std::chrono::system_clock::now();
}
void AppEventManager::SendAppEventPurchaseFunnelConfirmed(PurchaseTypeOfPopup, int, int, float,
                                                          int) {
  // Marks the confirmation only; the purchase event itself is sent by SendAppEventPurchased.
  sentEvents.emplace_back("PurchaseFunnelConfirmed");
  m_TempBox.PurchaseFunnelStepElapsedTime = std::chrono::system_clock::now();
}
void AppEventManager::SendAppEventCreateSpecialBlock(int, bool) {}
void AppEventManager::SendAppEventMISCUnMatchedMove(GameFailResultReason, int) {}
void AppEventManager::SendAppEventShuffleOccurred(int, bool, int) {}
void AppEventManager::SendAppEventAdCompleted(int, int, AdRewardType, int, AdAccessedBy) {}
void AppEventManager::SendAppEventAdWatchingFunnel(AdCompletedStepReached, int, int, int,
                                                   AdRewardType, int, AdAccessedBy) {}
void AppEventManager::SendAppEventPreBoosterUsed(int, int) {}
void AppEventManager::SendAppEventPreBoosterPurchased(int, const std::string&) {
  sentEvents.emplace_back("PreBoosterPurchased");
}
void AppEventManager::SendAppEventSeansonSpinEventCollected(const std::string&, int, int, int,
                                                            const std::string&) {}
void AppEventManager::SendAppEvent(const std::string& appEventName, std::optional<float>,
                                   const std::map<std::string, SinkValue>&) {
  // Keeps the name alone. The value and the parameter map are ignored, so what callers put in the
  // map is not sent or stored; data that must reach analytics has to go through Event.
  sentEvents.push_back(appEventName);
}

}  // namespace plumvale
