#pragma once
// The one place that shows advertising: paced interstitials between levels, rewarded adverts
// for a reward, the bottom banner, the no-ads mode and its daily offer. The adverts come from the
// platform's ad-mediation service; this adds the pacing, the load retries, the loading overlay
// around full-screen adverts and the hand-over of results to the callers, who grant their own
// rewards.
//
//   AdsManager::RuntimeInit();     // once at application start, services bound
//   AdsManager::Instance().ShowInterstitialAd(AdAccessedBy::Game_Fail, next, false);
//   AdsManager::Instance().ShowRewardedAd(AdAccessedBy::Game_Continue, [](bool earned) {...});
//
// The rewarded impression is reported here, with the caller's location, once the advert is on
// screen; a rewarded advert that is not ready shows the toast and never calls back.

#include <functional>
#include <string>

#include "core/analytics/app_event_vocabulary.h"
#include "platform/clock/date_time.h"
#include "platform/di/di_container.h"
#include "platform/signal/signal.h"
#include "platform/timer/main_thread_timer.h"
#include "services/ads/i_ad_manager.h"

namespace platform {
class AdMediation;
}

namespace plumvale {

class AdsManager : public Kestrum::Managers::IAdManager, public platform::Injectable {
 public:
  static constexpr float INTERSTITIAL_INTERVAL_SECONDS = 180.0f;
  static constexpr int MAX_RETRY_EXPONENT = 6;

  static AdsManager& Instance();

  // What the ads ask of the screens and the level above them; the composition root connects them.
  // The loading overlay while an advert is asked for and shown (true) and once it is gone (false).
  static inline platform::Signal<void(bool shown)> onLoadingOverlay;
  // Opens the daily no-ads offer; false when it could not open. onClose runs when it closes.
  static inline platform::Delegate<bool(std::function<void()> onClose)> openNoAdsOffer;
  // Whether a level is being played and not yet decided.
  static inline platform::Delegate<bool()> isLevelInPlay;
  // The words of an interface text key in the player's language; empty when it has none.
  static inline platform::Delegate<std::string(const std::string& key)> interfaceText;
  // Init on the instance; once at application start, before the first advert is asked for.
  static void RuntimeInit();
  // Start-up against the bound platform services. Running it again (a new run of the services,
  // as in tests) starts over with a fresh state.
  void Init();

  bool GetNoAdsMode() override { return _noAdsEnabled; }
  void SetNoAdsMode(bool noAdsModeEnabled) override;

  // Called by the game's installer once its bindings are in; the ads manager needs none of them.
  void InjectDependencies(platform::DiContainer& /*container*/) override {}

  // The bottom banner, shown or hidden; requests before the service is ready wait for it.
  void ShowBanner(bool shouldShow);
  // Shows an interstitial when one is due (or forced), then runs onEnd; otherwise runs it at once.
  void ShowInterstitialAd(app_event::AdAccessedBy accessedBy, std::function<void()> onEnd,
                          bool force);
  // A rewarded advert; the answer says whether the reward was earned.
  void ShowRewardedAd(app_event::AdAccessedBy accessedBy, std::function<void(bool)> onEnd);
  // Restarts the interstitial pacing; after every completed purchase.
  void ResetAdTime();
  bool AdTimeExpiredOrSufficientLevelsCleared();
  static bool checkCountryAD();
  // The load-retry delay after this many failures in a row: 2^min(6, attempts) seconds.
  static float RetryDelaySeconds(int attempts);

  // Tests of the callers script rewarded adverts here; when set it stands in for the service.
  std::function<void(app_event::AdAccessedBy, std::function<void(bool)>)> rewardedSource;

  std::string RewardedAdUnitId;
  std::string InterstitialAdUnitId;
  std::string BannerAdUnitId;
  // Levels cleared since the pacing last restarted; the level-clear step raises it.
  int GameClearedCountForAD = 0;
  // What the game last asked of the banner (not what is on screen).
  bool isBannerShowing = false;
  bool bannerShown = false;  // the same, under its older name
  int interstitialRequests = 0;
  int interstitialRetryAttempt = 0;
  int rewardedRetryAttempt = 0;
  double adCheckTime = 0.0;

 private:
  AdsManager() = default;
  platform::AdMediation* Mediation() const;
  double Now() const;
  void InitializeUnits();
  void OnSdkInitialized();
  void ShowNotReadyReward();
  void CheckNoAdsAndFinish(bool fromLoadFailure);
  void DoPostInterstitialActions();
  void LoadInterstitial();
  void LoadRewarded();

  platform::AdMediation* mediation_ = nullptr;  // the service Init ran against
  int sdkInitHandler_ = 0;
  std::function<void(bool)> _actionReward;
  app_event::AdAccessedBy rewardedLocation_{};
  bool _successReward = false;
  std::function<void()> _interstitialCallback;
  platform::DateTime _lastNoAdPopupTimeUtc;
  bool _noAdsEnabled = false;
  platform::MainThreadTimer::Id interstitialRetryTimer_ = 0;
  platform::MainThreadTimer::Id rewardedRetryTimer_ = 0;
};

}  // namespace plumvale
