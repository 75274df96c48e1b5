#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/runtime/object.h"
#include "platform/services/service_presenter.h"

namespace platform {

class GameObject;
class Text;
class Button;
class CanvasGroup;

// The window build's presenter: draws the toast, the simulated advert card and the purchase card
// over the game on a top-most overlay canvas, and answers with what the player clicks. Answers go
// out from Update(), never from inside a Show call.
class ScreenPresenter final : public ServicePresenter {
 public:
  ScreenPresenter() = default;
  ~ScreenPresenter() override;

  void ShowToast(const ToastRequest& request) override;
  void ShowAdCard(const AdCardRequest& request, std::function<void(AdCardOutcome)> done) override;
  void ShowPurchaseCard(const PurchaseCardRequest& request, std::function<void(PurchaseCardOutcome)> done) override;
  void Update() override;

  bool HasOpenCard() const { return adDone_ || purchaseDone_; }
  // For tests: the buttons of the open card.
  Button* CloseAdButton() const;
  Button* ConfirmButton() const;
  Button* CancelButton() const;

 private:
  void EnsureRoot();
  GameObject* Card(const std::string& title, const std::string& body);

  Ref<GameObject> root_;
  // Toast
  Ref<GameObject> toast_;
  Ref<Text> toastText_;
  Ref<CanvasGroup> toastGroup_;
  double toastLeft_ = 0;
  std::deque<ToastRequest> toasts_;
  // Cards
  Ref<GameObject> card_;
  Ref<Text> countdown_;
  Ref<Button> close_, confirm_, cancel_, decline_;
  std::function<void(AdCardOutcome)> adDone_;
  std::function<void(PurchaseCardOutcome)> purchaseDone_;
  double adLeft_ = 0;
  std::optional<AdCardOutcome> adAnswer_;
  std::optional<PurchaseCardOutcome> purchaseAnswer_;
  std::deque<std::pair<AdCardRequest, std::function<void(AdCardOutcome)>>> pendingAds_;
  std::deque<std::pair<PurchaseCardRequest, std::function<void(PurchaseCardOutcome)>>> pendingPurchases_;
  bool failNextAd_ = false;
};

}  // namespace platform
