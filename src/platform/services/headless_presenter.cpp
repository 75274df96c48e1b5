/*
 * Answers advert and purchase cards without drawing them, so the services' flows can run with no
 * window. Showing a card stores its request and queues its callback; Update later calls the queued
 * callbacks with outcomes taken from a script, or with a default when the script is empty. The
 * defaults can come from the settings passed to the constructor, and a value that does not parse
 * leaves the member's built-in default in place.
 */
#include "platform/services/headless_presenter.h"

#include "platform/log/log.h"
#include "platform/settings/settings.h"
#include "platform/settings/settings_keys.h"

namespace platform {

// Matches exactly, case included; nullopt lets the caller keep its own default.
std::optional<AdCardOutcome> HeadlessPresenter::ParseAdOutcome(std::string_view text) {
  if (text == "watch") return AdCardOutcome::Watched;
  if (text == "close_early") return AdCardOutcome::ClosedEarly;
  if (text == "fail") return AdCardOutcome::FailedToShow;
  return std::nullopt;
}

std::optional<PurchaseCardOutcome> HeadlessPresenter::ParsePurchaseOutcome(std::string_view text) {
  if (text == "success") return PurchaseCardOutcome::Confirmed;
  if (text == "cancel") return PurchaseCardOutcome::Cancelled;
  if (text == "fail") return PurchaseCardOutcome::Declined;
  return std::nullopt;
}

HeadlessPresenter::HeadlessPresenter(const Settings& settings) {
  std::string ad = settings.GetString(settings_keys::ADS_HEADLESS_OUTCOME, "watch");
  if (auto o = ParseAdOutcome(ad)) {
    defaultAd_ = *o;
  } else {
    Log::Warning("unknown " + std::string(settings_keys::ADS_HEADLESS_OUTCOME) + " '" + ad +
                 "'; adverts are watched");
  }
  std::string buy = settings.GetString(settings_keys::STORE_HEADLESS_OUTCOME, "success");
  if (auto o = ParsePurchaseOutcome(buy)) {
    defaultPurchase_ = *o;
  } else {
    Log::Warning("unknown " + std::string(settings_keys::STORE_HEADLESS_OUTCOME) + " '" + buy +
                 "'; purchases succeed");
  }
}

void HeadlessPresenter::ShowAdCard(const AdCardRequest& request,
                                   std::function<void(AdCardOutcome)> done) {
  adsShown_.push_back(request);
  openAds_.push_back(std::move(done));
}

void HeadlessPresenter::ShowPurchaseCard(const PurchaseCardRequest& request,
                                         std::function<void(PurchaseCardOutcome)> done) {
  purchasesShown_.push_back(request);
  openPurchases_.push_back(std::move(done));
}

void HeadlessPresenter::Update() {
  // Answer what was open when this frame began; cards opened by the answers wait a frame.
  auto ads = std::move(openAds_);
  // A moved-from deque has unspecified content, so it is emptied explicitly before callbacks can
  // queue new cards.
  openAds_.clear();
  auto purchases = std::move(openPurchases_);
  openPurchases_.clear();
  for (auto& done : ads) {
    AdCardOutcome outcome = defaultAd_;
    if (!adScript_.empty()) {
      // With two open adverts and one scripted ClosedEarly, the first gets ClosedEarly and the
      // second defaultAd_. The entry is used up even when done is empty.
      outcome = adScript_.front();
      adScript_.pop_front();
    }
    if (done) done(outcome);
  }
  for (auto& done : purchases) {
    PurchaseCardOutcome outcome = defaultPurchase_;
    if (!purchaseScript_.empty()) {
      outcome = purchaseScript_.front();
      purchaseScript_.pop_front();
    }
    if (done) done(outcome);
  }
}

}  // namespace platform
