/*
 * Paces full-screen adverts, keeps one interstitial and one rewarded advert loading, and hands
 * each result back to the caller that asked. Init must run first: it reads the saved state and
 * unit ids and registers the handlers that set up the adverts once the service is up. A show
 * request stores its callback, raises the loading overlay and asks the service; the service's
 * events later lower the overlay, run the callback and load the next advert. Interstitials also
 * pass through the daily no-ads offer before their callback runs. The handlers, timers and show
 * methods share the callback, retry and pacing fields of the single instance.
 */
#include "services/ads/ads_manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/analytics/app_event_manager.h"
#include "core/debug/debug.h"
#include "core/di/app_services.h"
#include "core/net/server_data_table.h"
#include "core/profile/player_data_manager.h"
#include "core/util/toast_helper.h"
#include "platform/services/platform_services.h"
#include "platform/settings/settings_keys.h"

namespace plumvale {

namespace {
// Made during static initialisation, as the application starts.
AdsManager& g_instance = AdsManager::Instance();

// Numbers the calendar day, so two times compare by date and not by hours apart: 23:50 and 00:10
// the next morning differ by one day although only 20 minutes passed.
std::int64_t UtcDay(const platform::DateTime& utc) {
  return platform::DaysFromCivil(utc.year, utc.month, utc.day);
}
}  // namespace

AdsManager& AdsManager::Instance() {
  static AdsManager* instance = new AdsManager();  // lives for the whole run
  return *instance;
}

void AdsManager::RuntimeInit() { Instance().Init(); }

// Null before Init, with no services bound, or once they were replaced. The stored pointer is only
// compared with the current service until they match, so a stale one is not dereferenced; callers
// have to check the result.
platform::AdMediation* AdsManager::Mediation() const {
  platform::PlatformServices* services = AppServices::Get();
  // Only the service Init registered with answers; another run's service is not ours.
  if (services == nullptr || &services->Ads() != mediation_) return nullptr;
  return mediation_;
}

double AdsManager::Now() const {
  platform::PlatformServices* services = AppServices::Get();
  return services == nullptr ? 0.0 : services->AppClock().RealtimeSinceStartup();
}

// The callers raise their counter before asking, so the first failure waits 2 seconds, the third
// 8, and the sixth and later ones 64.
float AdsManager::RetryDelaySeconds(int attempts) {
  return std::pow(2.0f, static_cast<float>(std::min(MAX_RETRY_EXPONENT, attempts)));
}

void AdsManager::Init() {
  platform::PlatformServices* services = AppServices::Get();
  // Timers left from an earlier run would start loads in this one, so they go before their ids are
  // cleared.
  platform::MainThreadTimer::Cancel(interstitialRetryTimer_);
  platform::MainThreadTimer::Cancel(rewardedRetryTimer_);
  interstitialRetryTimer_ = rewardedRetryTimer_ = 0;
  _actionReward = {};
  _successReward = false;
  _interstitialCallback = {};
  interstitialRetryAttempt = rewardedRetryAttempt = 0;
  isBannerShowing = bannerShown = false;
  // 1, 2. Pacing, and the no-ads state from the profile.
  adCheckTime = Now();
  GameClearedCountForAD = 0;
  // Read from the preferences: the profile's manager is made later, by the first scene.
  {
    const std::string seen = PlayerDataManager::Prefs().GetString(PlayerDataManager::NoAdPopupKey);
    std::int64_t ticks = 0;
    auto [end, ec] = std::from_chars(seen.data(), seen.data() + seen.size(), ticks);
    // The text has to be a whole number from start to end: an empty value, trailing characters, an
    // overflow or a negative number all count as zero ticks.
    if (seen.empty() || ec != std::errc() || end != seen.data() + seen.size() || ticks < 0)
      ticks = 0;
    _lastNoAdPopupTimeUtc = platform::DateTimeFromWallTicks(ticks);
  }
  _noAdsEnabled = PlayerDataManager::Prefs().GetBool(PlayerDataManager::NoAdsEnabledKey, false);
  mediation_ = services == nullptr ? nullptr : &services->Ads();
  if (mediation_ == nullptr) {
    Debug::LogWarning("[Ads] no ad service: adverts stay off");
    return;
  }
  // The unit ids have to be in place before InitializeUnits runs, as the loads and the banner use
  // them.
  const auto& settings = services->AppSettings();
  RewardedAdUnitId = settings.GetString(platform::settings_keys::ADS_REWARDED_UNIT);
  InterstitialAdUnitId = settings.GetString(platform::settings_keys::ADS_INTERSTITIAL_UNIT);
  BannerAdUnitId = settings.GetString(platform::settings_keys::ADS_BANNER_UNIT);
  // 3 to 6.
  mediation_->AddInitializedHandler([this] { InitializeUnits(); });
  mediation_->SetSdkKey(settings.GetString(platform::settings_keys::ADS_SDK_KEY));
  // The id is kept so that OnSdkInitialized can remove its own handler. Both handlers are added
  // before Initialize, so an event fired during that call still finds them.
  sdkInitHandler_ = mediation_->AddInitializedHandler([this] { OnSdkInitialized(); });
  mediation_->Initialize();
  // A service that is up already fires no initialised event again.
  if (mediation_->IsInitialized()) {
    InitializeUnits();
    OnSdkInitialized();
  }
}

void AdsManager::InitializeUnits() {
  platform::AdMediation* ads = Mediation();
  if (ads == nullptr) return;
  platform::AdMediation::InterstitialEvents interstitial;
  interstitial.loaded = [this](const std::string&) { interstitialRetryAttempt = 0; };
  // A failed load also releases a caller still waiting on an interstitial. The timer id is stored
  // so that Init can cancel the pending retry.
  interstitial.loadFailed = [this](const std::string&, int code) {
    Debug::LogFormat("[Ads] interstitial load failed ({0})", code);
    CheckNoAdsAndFinish(true);
    ++interstitialRetryAttempt;
    interstitialRetryTimer_ = platform::MainThreadTimer::After(
        RetryDelaySeconds(interstitialRetryAttempt), [this] { LoadInterstitial(); });
  };
  interstitial.displayFailed = [this](const std::string&, int code) {
    Debug::LogFormat("[Ads] interstitial failed to display ({0})", code);
    onLoadingOverlay(false);
    CheckNoAdsAndFinish(false);
    LoadInterstitial();
  };
  // The overlay goes down before the offer or the caller's next step can open anything, and the
  // next advert starts loading without a retry delay.
  interstitial.hidden = [this](const std::string&) {
    onLoadingOverlay(false);
    CheckNoAdsAndFinish(false);
    LoadInterstitial();
  };
  ads->SetInterstitialEvents(std::move(interstitial));
  LoadInterstitial();

  platform::AdMediation::RewardedEvents rewarded;
  rewarded.loaded = [this](const std::string&) { rewardedRetryAttempt = 0; };
  rewarded.loadFailed = [this](const std::string&, int code) {
    Debug::LogFormat("[Ads] rewarded load failed ({0})", code);
    ++rewardedRetryAttempt;
    rewardedRetryTimer_ = platform::MainThreadTimer::After(RetryDelaySeconds(rewardedRetryAttempt),
                                                           [this] { LoadRewarded(); });
  };
  rewarded.displayFailed = [this](const std::string&, int code) {
    Debug::LogFormat("[Ads] rewarded failed to display ({0})", code);
    onLoadingOverlay(false);
    _actionReward = {};
    _successReward = false;
    LoadRewarded();
  };
  rewarded.displayed = [this](const std::string&) {
    if (_actionReward) AppEventManager::Instance().SendEventRewardAdImpression(rewardedLocation_);
  };
  rewarded.clicked = [](const std::string&) {};
  // Only notes the reward; the caller hears of it when the advert is hidden, so this event has to
  // come before that one to count.
  rewarded.receivedReward = [this](const std::string&, const std::string&, int) {
    _successReward = true;
  };
  rewarded.hidden = [this](const std::string&) {
    onLoadingOverlay(false);
    // Callback and flag are taken out and cleared before the call, so a callback that asks for
    // another rewarded advert does not have its new request wiped afterwards. An advert closed
    // without the reward event answers false.
    auto callback = std::move(_actionReward);
    const bool earned = _successReward;
    _successReward = false;
    _actionReward = {};
    if (callback) callback(earned);
    LoadRewarded();
  };
  ads->SetRewardedEvents(std::move(rewarded));
  LoadRewarded();

  ads->CreateBanner(BannerAdUnitId, platform::BannerPosition::BottomCenter);
  ads->SetBannerBackgroundColor(BannerAdUnitId, {0.0f, 0.0f, 0.0f, 1.0f});
}

void AdsManager::OnSdkInitialized() {
  platform::AdMediation* ads = Mediation();
  if (ads == nullptr) return;
  ads->RemoveInitializedHandler(sdkInitHandler_);
  // Catches up on a banner asked for while the service was still starting; ShowBanner had only
  // recorded the wish.
  if (isBannerShowing) ads->ShowBanner(BannerAdUnitId);
}

void AdsManager::LoadInterstitial() {
  if (platform::AdMediation* ads = Mediation()) ads->LoadInterstitial(InterstitialAdUnitId);
}

void AdsManager::LoadRewarded() {
  if (platform::AdMediation* ads = Mediation()) ads->LoadRewardedAd(RewardedAdUnitId);
}

// Turning the mode on hides the banner, and ShowBanner lets a hide through even with the flag
// already set. Turning it off does not bring the banner back; that takes a new request.
void AdsManager::SetNoAdsMode(bool noAdsModeEnabled) {
  _noAdsEnabled = noAdsModeEnabled;
  PlayerDataManager::Instance().SetNoAdsEnabled(noAdsModeEnabled);
  if (noAdsModeEnabled) ShowBanner(false);
}

// The wish is recorded before the service is checked, which is what lets OnSdkInitialized act on
// it later. Repeating the current state does nothing.
void AdsManager::ShowBanner(bool shouldShow) {
  if ((shouldShow && _noAdsEnabled) || shouldShow == isBannerShowing) return;
  isBannerShowing = bannerShown = shouldShow;
  platform::AdMediation* ads = Mediation();
  if (ads == nullptr || !ads->IsInitialized()) return;  // OnSdkInitialized shows it if still asked
  if (shouldShow)
    ads->ShowBanner(BannerAdUnitId);
  else
    ads->HideBanner(BannerAdUnitId);
}

void AdsManager::ResetAdTime() {
  adCheckTime = Now();
  GameClearedCountForAD = 0;
}

bool AdsManager::checkCountryAD() {
  const std::string code = PlayerDataManager::Prefs().GetString("CountryCode", "");
  return code == "IN" || code == "ID" || code == "PH";
}

// Either rule is enough: the cleared levels reach the table's count, or 180 seconds have passed
// since the last reset. For a player at level 100 or above who never paid, in one of the listed
// countries, the count in the shared table is overwritten with 1, so a single cleared level
// suffices, and this method does not put the old value back.
bool AdsManager::AdTimeExpiredOrSufficientLevelsCleared() {
  const PlayerDataManager& profile = PlayerDataManager::Instance();
  ServerDataTable& table = ServerDataTable::Instance();
  if (profile.CurrentLevelNo >= 100 && profile.PayCount == 0 && checkCountryAD())
    table.InterstitalGameClearCount = 1;
  if (GameClearedCountForAD >= table.InterstitalGameClearCount) return true;
  return Now() - adCheckTime >= INTERSTITIAL_INTERVAL_SECONDS;
}

// Forcing skips the pacing but not the no-ads mode. The request counter also counts requests that
// show nothing.
void AdsManager::ShowInterstitialAd(app_event::AdAccessedBy accessedBy, std::function<void()> onEnd,
                                    bool force) {
  ++interstitialRequests;
  if (_noAdsEnabled || (!force && !AdTimeExpiredOrSufficientLevelsCleared())) {
    if (onEnd) onEnd();
    return;
  }
  // Pacing restarts before readiness is known, so a due request that finds no advert loaded still
  // begins a new wait.
  ResetAdTime();
  platform::AdMediation* ads = Mediation();
  if (ads == nullptr || !ads->IsInterstitialReady(InterstitialAdUnitId)) {
    // Nothing to show: no impression, and the caller goes on at once.
    _interstitialCallback = {};
    if (onEnd) onEnd();
    return;
  }
  AppEventManager::Instance().SendAppEventShowIntetstitialAD(accessedBy);
  // Stored before the service is asked to show, so the hidden or display-failed event finds it.
  _interstitialCallback = std::move(onEnd);
  onLoadingOverlay(true);
  ads->ShowInterstitial(InterstitialAdUnitId);
}

// Opens the offer at most once per UTC day, and not after a load failure in the middle of a level.
// When it opens, the waiting callback runs on its closing; otherwise it runs here at once.
void AdsManager::CheckNoAdsAndFinish(bool fromLoadFailure) {
  platform::PlatformServices* services = AppServices::Get();
  const bool levelInPlay = isLevelInPlay.Ask(false);
  if (!_noAdsEnabled && services != nullptr && !(fromLoadFailure && levelInPlay)) {
    const platform::DateTime now = platform::UtcNow(services->AppClock());
    if (UtcDay(_lastNoAdPopupTimeUtc) < UtcDay(now)) {
      // The day is marked and saved before the offer is tried, so one that cannot open is not
      // tried again until the next day.
      _lastNoAdPopupTimeUtc = now;
      PlayerDataManager::Instance().SaveNoAdPopupLastSeenDate(now);
      if (openNoAdsOffer.Ask(false, [] { AdsManager::Instance().DoPostInterstitialActions(); }))
        return;
      Debug::LogWarning("[Ads] the no-ads offer has no popup to open");
    }
  }
  DoPostInterstitialActions();
}

// Emptying the field before the call makes a second call harmless and lets the callback request
// another interstitial without losing the newly stored one.
void AdsManager::DoPostInterstitialActions() {
  if (!_interstitialCallback) return;
  auto action = std::move(_interstitialCallback);
  _interstitialCallback = {};
  action();
}

void AdsManager::ShowRewardedAd(app_event::AdAccessedBy accessedBy,
                                std::function<void(bool)> onEnd) {
  if (rewardedSource) {
    AppEventManager::Instance().SendEventRewardAdImpression(accessedBy);
    rewardedSource(accessedBy, std::move(onEnd));
    return;
  }
  platform::AdMediation* ads = Mediation();
  if (ads == nullptr || !ads->IsRewardedAdReady(RewardedAdUnitId)) {
    ShowNotReadyReward();
    return;
  }
  _actionReward = std::move(onEnd);
  rewardedLocation_ = accessedBy;
  _successReward = false;
  onLoadingOverlay(true);
  ads->ShowRewardedAd(RewardedAdUnitId);
}

void AdsManager::ShowNotReadyReward() {
  constexpr const char* ENGLISH = "Ad not available. Please try again later.";
  std::string text = interfaceText.Ask(std::string(), "TOAST_AD_NOT_READY");
  ToastHelper::ShowToast(text.empty() ? ENGLISH : text, false);
}

}  // namespace plumvale
