#include "services/ads/ads_manager.h"

#include "core/util/toast_helper.h"

namespace plumvale {

namespace {
// Made during static initialisation, as the application starts.
AdsManager& g_instance = AdsManager::Instance();
}  // namespace

AdsManager& AdsManager::Instance() {
  static AdsManager* instance = new AdsManager();  // lives for the whole run
  return *instance;
}

void AdsManager::ShowInterstitialAd(app_event::AdAccessedBy /*accessedBy*/,
                                    std::function<void()> onEnd, bool /*force*/) {
  ++interstitialRequests;
  if (onEnd) onEnd();
}

void AdsManager::ShowRewardedAd(app_event::AdAccessedBy accessedBy,
                                std::function<void(bool)> onEnd) {
  if (!rewardedSource) {
    ToastHelper::ShowToast("Ad not available. Please try again later.", false);
    return;
  }
  rewardedSource(accessedBy, std::move(onEnd));
}

}  // namespace plumvale
