#pragma once
// The presenter of the window build: toasts, the simulated advert card, the purchase card and
// banner strips, drawn with the UI toolkit on an overlay canvas above everything else.
//
//   platform::WindowPresenter presenter;
//   options.presenter = &presenter;   // PlatformServicesOptions; Update() then runs each frame
//
// The on-screen objects are made on the first Update() that finds an engine running, kept out of
// scene unloads, and made again if something destroys them; what is open and how long it has
// left lives here, not in the objects. Time is the engine's unscaled frame time, so a paused game
// (time scale 0) still counts an advert down. Card answers reach `done` from Update(), once.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/object.h"
#include "platform/runtime/vec.h"
#include "platform/services/service_presenter.h"

namespace platform {

class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;

class WindowPresenter final : public ServicePresenter {
 public:
  static constexpr int SORTING_ORDER = 30000;  // above every canvas of the game
  static constexpr double SHORT_TOAST_SECONDS = 2.0;
  static constexpr double LONG_TOAST_SECONDS = 3.5;
  static constexpr double TOAST_FADE_SECONDS = 0.25;  // in and out, inside the display time
  static constexpr const char* ROOT_NAME = "ServiceOverlay";

  WindowPresenter() = default;
  // Objects still alive go with it. Open cards are not answered: their callers go first.
  ~WindowPresenter() override;
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;

  void ShowToast(const ToastRequest& request) override;
  void ShowAdCard(const AdCardRequest& request, std::function<void(AdCardOutcome)> done) override;
  void ShowPurchaseCard(const PurchaseCardRequest& request,
                        std::function<void(PurchaseCardOutcome)> done) override;
  void SetBanner(const BannerRequest& request, bool visible) override;
  void Update() override;

  enum class CardKind { None, Ad, Purchase };
  // The card on screen (cards asked for while one is open wait their turn).
  CardKind OpenCard() const;
  std::size_t WaitingCards() const { return cards_.empty() ? 0 : cards_.size() - 1; }
  // Seconds left on the open advert's countdown (0 once it ran out or with no advert open).
  double AdSecondsLeft() const;
  // The toast on screen, or nothing; toasts asked for meanwhile wait in turn.
  std::optional<std::string> ToastText() const;
  float ToastAlpha() const;
  std::size_t WaitingToasts() const { return toasts_.empty() ? 0 : toasts_.size() - 1; }
  bool IsBannerShown(const std::string& unit) const;

  // The overlay's root object (null before the first Update with an engine).
  GameObject* Root() const;
  // Screen point (pixels, origin bottom-left) at the centre of a control of the open card:
  // "Close", "Confirm", "Cancel" or "Decline"; nothing when it is not on screen.
  std::optional<Vec2> ControlCenter(std::string_view name) const;

 private:
  struct Card {
    CardKind kind = CardKind::None;
    AdCardRequest ad;
    PurchaseCardRequest purchase;
    std::function<void(AdCardOutcome)> adDone;
    std::function<void(PurchaseCardOutcome)> purchaseDone;
    double elapsed = 0;
    int answer = -1;  // the outcome picked by the player, delivered at the next Update
  };
  struct Toast {
    ToastRequest request;
    double elapsed = 0;
  };
  struct Banner {
    BannerRequest request;
    Ref<GameObject> strip;
  };

  void EnsureRoot();
  void BuildCard(Card& card);
  void BuildAdCard(Card& card, GameObject* panel);
  void BuildPurchaseCard(Card& card, GameObject* panel);
  void RefreshAdCard(const Card& card);
  void BuildToast();
  void BuildBanner(Banner& banner);
  void CloseCard();
  void Answer(int outcome);
  static double ToastSeconds(const ToastRequest& request);

  std::deque<Card> cards_;  // front is on screen
  std::deque<Toast> toasts_;
  std::map<std::string, Banner> banners_;

  Ref<GameObject> root_;
  Ref<GameObject> bannerLayer_;
  Ref<GameObject> cardObject_;
  Ref<CanvasGroup> cardGroup_;
  Ref<GameObject> toastObject_;
  Ref<CanvasGroup> toastGroup_;
  Ref<Text> toastLabel_;
  Ref<Image> toastPanel_;
  Ref<Text> countdownLabel_;
  Ref<Text> notice_;
  Ref<Image> progressFill_;
  Ref<Button> closeButton_;
  Ref<Button> confirmButton_;
  Ref<Button> cancelButton_;
  Ref<Button> declineButton_;
  Ref<GameObject> ownEventSystem_;
  bool updatedOnce_ = false;
  std::uint64_t lastFrame_ = 0;
};

}  // namespace platform
