/*
 * Keeps two separate queues of pending callbacks and two separate scripts, one of each for adverts
 * and for purchases, so scripting one kind of card does not shift the answers of the other. The
 * lists of shown requests only grow, which lets a caller inspect the whole run at the end.
 */
#pragma once
// A presenter with no window: it records what would be shown and answers cards at its next
// Update() with the next scripted outcome, else with its default.

#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/services/service_presenter.h"

namespace platform {

class Settings;

// SetBanner is not overridden, so banner requests fall through to the base class's empty body and
// are not recorded.
class HeadlessPresenter final : public ServicePresenter {
 public:
  HeadlessPresenter() = default;
  // Defaults from ads.sim.headless_outcome ("watch", "close_early", "fail") and
  // store.sim.headless_outcome ("success", "cancel", "fail").
  explicit HeadlessPresenter(const Settings& settings);

  void ShowToast(const ToastRequest& request) override { toasts_.push_back(request); }
  void ShowAdCard(const AdCardRequest& request, std::function<void(AdCardOutcome)> done) override;
  void ShowPurchaseCard(const PurchaseCardRequest& request,
                        std::function<void(PurchaseCardOutcome)> done) override;
  void Update() override;

  // Each scripted outcome answers one card, first in, first out.
  void ScriptAdOutcome(AdCardOutcome outcome) { adScript_.push_back(outcome); }
  void ScriptPurchaseOutcome(PurchaseCardOutcome outcome) { purchaseScript_.push_back(outcome); }
  void SetDefaultAdOutcome(AdCardOutcome outcome) { defaultAd_ = outcome; }
  void SetDefaultPurchaseOutcome(PurchaseCardOutcome outcome) { defaultPurchase_ = outcome; }

  const std::vector<ToastRequest>& Toasts() const { return toasts_; }
  const std::vector<AdCardRequest>& AdCardsShown() const { return adsShown_; }
  const std::vector<PurchaseCardRequest>& PurchaseCardsShown() const { return purchasesShown_; }
  // Update empties both queues before it runs callbacks, so inside a callback this is true only if
  // a card was opened since that Update began.
  bool HasOpenCard() const { return !openAds_.empty() || !openPurchases_.empty(); }

  static std::optional<AdCardOutcome> ParseAdOutcome(std::string_view text);
  static std::optional<PurchaseCardOutcome> ParsePurchaseOutcome(std::string_view text);

 private:
  std::vector<ToastRequest> toasts_;
  std::vector<AdCardRequest> adsShown_;
  std::vector<PurchaseCardRequest> purchasesShown_;
  std::deque<std::function<void(AdCardOutcome)>> openAds_;
  std::deque<std::function<void(PurchaseCardOutcome)>> openPurchases_;
  std::deque<AdCardOutcome> adScript_;
  std::deque<PurchaseCardOutcome> purchaseScript_;
  AdCardOutcome defaultAd_ = AdCardOutcome::Watched;
  PurchaseCardOutcome defaultPurchase_ = PurchaseCardOutcome::Confirmed;
};

}  // namespace platform
