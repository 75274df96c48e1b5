/*
 * Shows advert cards, purchase cards and toasts on a canvas of its own, driven by Update. The Show
 * calls only queue a request; Update first delivers answers, then opens the next card, then
 * advances the countdown and the toast. Button clicks merely record an answer, so a card's
 * callback runs from a later Update and not inside the click. Adverts and purchases share one card
 * slot, while toasts have their own slot and can appear beside a card.
 */
#include "platform/ui/screen_presenter.h"

#include <cmath>
#include <string>

#include "platform/runtime/engine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/gradient.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace platform {

namespace {

RectTransform* Box(const char* name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  RectTransform* rt = RectOf(go);
  rt->anchorMin = rt->anchorMax = anchor;
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(pos);
  return rt;
}

Text* AddText(GameObject* parent, const char* name, Vec2 pos, Vec2 size, const std::string& s, int fontSize, Color c) {
  RectTransform* rt = Box(name, parent, {0.5f, 0.5f}, pos, size);
  auto* t = rt->GetGameObject()->AddComponent<Text>();
  t->text = s;
  t->fontSize = fontSize;
  t->alignment = TextAnchor::MiddleCenter;
  t->color = c;
  // Keeps the text from catching clicks meant for the button beneath it.
  t->raycastTarget = false;
  return t;
}

Button* AddButton(GameObject* parent, const char* name, Vec2 pos, const std::string& label, const char* sprite) {
  RectTransform* rt = Box(name, parent, {0.5f, 0.5f}, pos, {240, 84});
  auto* img = rt->GetGameObject()->AddComponent<Image>();
  img->SetSprite(sprite);
  img->type = Image::Type::Sliced;
  auto* b = rt->GetGameObject()->AddComponent<Button>();
  Text* t = AddText(rt->GetGameObject(), "Label", {0, 3}, {230, 70}, label, 32, Color::White());
  t->fontStyle = FontStyle::Bold;
  return b;
}

}  // namespace

ScreenPresenter::~ScreenPresenter() {
  // The object is destroyed only while an engine still exists, as the presenter may outlive it.
  if (Engine::CurrentOrNull() && root_) DestroyImmediate(root_.Get());
}

// Builds the canvas on first need. Without an engine root_ stays empty, and callers have to check
// for that.
void ScreenPresenter::EnsureRoot() {
  if (root_ || !Engine::CurrentOrNull()) return;
  GameObject* root = GameObject::Create("ServiceCards");
  GameObject::DontDestroyOnLoad(root);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = 30000;  // over everything the game draws
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {720, 1280};
  // Clicks need an event system; one is added only when none is current, as a child of the root so
  // that it shares its lifetime.
  if (!EventSystem::current()) GameObject::Create("ServiceEvents", root)->AddComponent<EventSystem>();
  root_ = root;
}

Button* ScreenPresenter::CloseAdButton() const { return close_.Get(); }
Button* ScreenPresenter::ConfirmButton() const { return confirm_.Get(); }
Button* ScreenPresenter::CancelButton() const { return cancel_.Get(); }

void ScreenPresenter::ShowToast(const ToastRequest& request) { toasts_.push_back(request); }

// Returns the inner panel for the caller to fill, but card_ keeps the full-screen parent, so
// destroying card_ removes the panel and its buttons too. Null means there is no root to build on.
GameObject* ScreenPresenter::Card(const std::string& title, const std::string& body) {
  EnsureRoot();
  if (!root_) return nullptr;
  RectTransform* dim = Box("Card", root_.Get(), {0.5f, 0.5f}, {0, 0}, {0, 0});
  dim->Stretch();
  dim->GetGameObject()->AddComponent<Image>()->color = {0.08f, 0.04f, 0.12f, 0.8f};  // takes every click
  RectTransform* panel = Box("Panel", dim->GetGameObject(), {0.5f, 0.5f}, {0, 0}, {600, 560});
  auto* img = panel->GetGameObject()->AddComponent<Image>();
  img->SetSprite("UI/Panel");
  img->type = Image::Type::Sliced;
  Text* t = AddText(panel->GetGameObject(), "Title", {0, 200}, {540, 70}, title, 44, {0.42f, 0.25f, 0.58f, 1});
  t->fontStyle = FontStyle::Bold;
  AddText(panel->GetGameObject(), "Body", {0, 70}, {520, 160}, body, 30, {0.3f, 0.2f, 0.35f, 1});
  card_ = dim->GetGameObject();
  return panel->GetGameObject();
}

void ScreenPresenter::ShowAdCard(const AdCardRequest& request, std::function<void(AdCardOutcome)> done) {
  pendingAds_.push_back({request, std::move(done)});
}

void ScreenPresenter::ShowPurchaseCard(const PurchaseCardRequest& request,
                                       std::function<void(PurchaseCardOutcome)> done) {
  pendingPurchases_.push_back({request, std::move(done)});
}

void ScreenPresenter::Update() {
  // Unscaled time keeps the countdown and toasts running while game time is slowed or paused.
  float dt = Engine::CurrentOrNull() ? Time::UnscaledDeltaTime() : 0;
  // Answers first: a card closed by a click answers on the next update.
  if (adDone_ && (adAnswer_ || !card_)) {
    // The callback is moved out and all card state cleared before it is called, so a callback that
    // queues another request does not disturb this one.
    auto done = std::move(adDone_);
    adDone_ = nullptr;
    // A card that vanished without an answer still completes its request, as a failure.
    AdCardOutcome outcome = adAnswer_.value_or(AdCardOutcome::FailedToShow);
    adAnswer_.reset();
    if (card_) Destroy(card_.Get());
    card_ = nullptr;
    done(outcome);
  }
  // Same steps as for adverts, except that a card lost without an answer counts as cancelled.
  if (purchaseDone_ && (purchaseAnswer_ || !card_)) {
    auto done = std::move(purchaseDone_);
    purchaseDone_ = nullptr;
    PurchaseCardOutcome outcome = purchaseAnswer_.value_or(PurchaseCardOutcome::Cancelled);
    purchaseAnswer_.reset();
    if (card_) Destroy(card_.Get());
    card_ = nullptr;
    done(outcome);
  }
  // One card at a time.
  if (!adDone_ && !purchaseDone_ && !pendingAds_.empty()) {
    // Request and callback are moved into locals first, because pop_front destroys the queue's
    // entry.
    auto [request, done] = std::move(pendingAds_.front());
    pendingAds_.pop_front();
    GameObject* panel = Card(request.kind == AdCardKind::Rewarded ? "Rewarded advert" : "Advert",
                             "A short advert plays here.\n" + request.unit);
    adDone_ = std::move(done);
    if (!panel) {
      // Only recorded here, so the callback runs on the next update, as it does for a clicked
      // card.
      adAnswer_ = AdCardOutcome::FailedToShow;
    } else {
      adLeft_ = request.countdownSeconds;
      countdown_ = AddText(panel, "Countdown", {0, -60}, {520, 60}, "", 30, {0.3f, 0.2f, 0.35f, 1});
      close_ = AddButton(panel, "Close", {0, -190}, "Close", "UI/ButtonPlum");
      close_->onClick.AddListener([this] {
        // The first click decides, judged by the time left at that moment: with 2 seconds to go it
        // is ClosedEarly, at 0 it is Watched.
        if (!adAnswer_) adAnswer_ = adLeft_ > 0 ? AdCardOutcome::ClosedEarly : AdCardOutcome::Watched;
      });
    }
  }
  // Checked after the adverts, so a waiting purchase card opens only once no advert is showing or
  // queued.
  if (!adDone_ && !purchaseDone_ && !pendingPurchases_.empty()) {
    auto [request, done] = std::move(pendingPurchases_.front());
    pendingPurchases_.pop_front();
    GameObject* panel = Card("Confirm purchase", request.productId + "\n" + request.priceText);
    purchaseDone_ = std::move(done);
    if (!panel) {
      purchaseAnswer_ = PurchaseCardOutcome::Declined;
    } else {
      confirm_ = AddButton(panel, "Buy", {-135, -150}, "Buy", "UI/Button");
      cancel_ = AddButton(panel, "Cancel", {135, -150}, "Cancel", "UI/ButtonPlum");
      RectTransform* declineRt = Box("Decline", panel, {0.5f, 0.5f}, {0, -235}, {300, 44});
      // Fully transparent, but it gives the button an area to click, since its label ignores the
      // pointer.
      declineRt->GetGameObject()->AddComponent<Image>()->color = {1, 1, 1, 0};
      decline_ = declineRt->GetGameObject()->AddComponent<Button>();
      AddText(declineRt->GetGameObject(), "Label", {0, 0}, {300, 44}, "Simulate a refused payment", 22,
              {0.55f, 0.3f, 0.3f, 1});
      // As with adverts, the first button pressed wins and later clicks are ignored until the card
      // is gone.
      confirm_->onClick.AddListener([this] { if (!purchaseAnswer_) purchaseAnswer_ = PurchaseCardOutcome::Confirmed; });
      cancel_->onClick.AddListener([this] { if (!purchaseAnswer_) purchaseAnswer_ = PurchaseCardOutcome::Cancelled; });
      decline_->onClick.AddListener([this] { if (!purchaseAnswer_) purchaseAnswer_ = PurchaseCardOutcome::Declined; });
    }
  }
  if (adDone_ && countdown_) {
    // Also runs in the update that opened the card, so the empty countdown text is filled at once.
    adLeft_ = std::max(0.0, adLeft_ - dt);
    // Rounded up, so 0.2 seconds left still reads 1 and the thanks appear only when closing would
    // count as Watched.
    countdown_->text = adLeft_ > 0 ? "Reward in " + std::to_string(static_cast<int>(std::ceil(adLeft_))) + " s"
                                   : "Thanks for watching";
  }
  // Toasts: one at a time near the bottom, fading out at the end.
  if (!toast_ && !toasts_.empty()) {
    EnsureRoot();
    if (root_) {
      // Taken from the queue only once a root exists; until then the toast keeps waiting.
      ToastRequest request = toasts_.front();
      toasts_.pop_front();
      RectTransform* rt = Box("Toast", root_.Get(), {0.5f, 0}, {0, 220}, {620, 90});
      auto* bg = rt->GetGameObject()->AddComponent<Image>();
      bg->color = {0.1f, 0.06f, 0.15f, 0.85f};
      bg->raycastTarget = false;
      toastText_ = AddText(rt->GetGameObject(), "Text", {0, 0}, {600, 80}, request.text, 28, Color::White());
      toastGroup_ = rt->GetGameObject()->AddComponent<CanvasGroup>();
      toastLeft_ = request.isLong ? 3.5 : 2.0;
      toast_ = rt->GetGameObject();
    }
  }
  if (toast_) {
    toastLeft_ -= dt;
    // Opaque until the last 0.3 seconds, then fading evenly: 0.15 seconds left gives an alpha of
    // 0.5.
    if (toastGroup_) toastGroup_->alpha = static_cast<float>(std::clamp(toastLeft_ / 0.3, 0.0, 1.0));
    if (toastLeft_ <= 0) {
      Destroy(toast_.Get());
      // Frees the slot; the next queued toast starts on the following update.
      toast_ = nullptr;
    }
  }
}

}  // namespace platform
