#pragma once
// The on-screen parts of the phone-only services: the toast, the simulated advert's full-screen
// card and the purchase confirmation card. The services ask; a presenter shows and answers.
// The window presenter draws them over the game; HeadlessPresenter answers from settings or a
// script, so tests and headless runs go through the same paths.

#include <functional>
#include <string>

namespace platform {

struct ToastRequest {
  std::string text;
  bool isLong = false;  // long display (about 3.5 s) or short (about 2 s)
};

enum class AdCardKind { Interstitial, Rewarded };

struct AdCardRequest {
  AdCardKind kind = AdCardKind::Interstitial;
  std::string unit;
  double countdownSeconds = 5.0;  // the close button counts down this long
};

enum class AdCardOutcome {
  Watched,       // the countdown ran out and the player closed the card
  ClosedEarly,   // closed before the countdown ran out (no reward)
  FailedToShow,  // the card could not be shown
};

struct PurchaseCardRequest {
  std::string productId;
  std::string priceText;
};

enum class PurchaseCardOutcome {
  Confirmed,  // the player confirmed: the purchase goes through
  Cancelled,  // the player cancelled
  Declined,   // the simulated payment was refused
};

// A banner unit's strip along one edge of the screen.
struct BannerRequest {
  std::string unit;
  bool top = false;                  // top edge, else bottom
  float r = 0, g = 0, b = 0, a = 1;  // background colour
};

class ServicePresenter {
 public:
  virtual ~ServicePresenter() = default;
  virtual void ShowToast(const ToastRequest& request) = 0;
  // done runs exactly once, from a later Update() of the presenter (never inside this call).
  virtual void ShowAdCard(const AdCardRequest& request,
                          std::function<void(AdCardOutcome)> done) = 0;
  virtual void ShowPurchaseCard(const PurchaseCardRequest& request,
                                std::function<void(PurchaseCardOutcome)> done) = 0;
  // Shows or hides a banner strip; the ad service calls it when a banner's visibility or look
  // changes. Presenters with nothing to draw ignore it.
  virtual void SetBanner(const BannerRequest& request, bool visible) {
    (void)request;
    (void)visible;
  }
  // Once per frame.
  virtual void Update() = 0;
};

}  // namespace platform
