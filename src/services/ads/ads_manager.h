#pragma once

#include <functional>

#include "platform/di/di_container.h"
#include "services/ads/i_ad_manager.h"
#include "services/analytics/app_event_vocabulary.h"

namespace plumvale {

// The ads manager: one plain object made at application start, before the game's installer
// runs, so the container can bind it by instance.
class AdsManager : public Kestrum::Managers::IAdManager, public platform::Injectable {
 public:
  static AdsManager& Instance();

  bool GetNoAdsMode() override { return _noAdsEnabled; }
  void SetNoAdsMode(bool noAdsModeEnabled) override { _noAdsEnabled = noAdsModeEnabled; }

  // Called by the game's installer once its bindings are in; the ads manager needs none of them.
  void InjectDependencies(platform::DiContainer& /*container*/) override {}

  // The bottom banner. Without an ad network nothing is shown; the flag records the wish.
  void ShowBanner(bool show) { bannerShown = show; }
  // An interstitial that cannot be shown is skipped and the continuation runs at once.
  void ShowInterstitialAd(app_event::AdAccessedBy accessedBy, std::function<void()> onEnd,
                          bool force);

  // A rewarded advert; the answer says whether the reward was earned. One that is not ready
  // shows the toast "Ad not available. Please try again later." and never answers.
  void ShowRewardedAd(app_event::AdAccessedBy accessedBy, std::function<void(bool)> onEnd);
  // Where rewarded adverts come from; none is ready without one.
  std::function<void(app_event::AdAccessedBy, std::function<void(bool)>)> rewardedSource;

  bool bannerShown = false;
  int interstitialRequests = 0;

 private:
  AdsManager() = default;
  bool _noAdsEnabled = false;
};

}  // namespace plumvale
