/*
 * Draws the toast, the advert and purchase cards and the banner strips on an overlay canvas of its
 * own. The Show calls only queue requests; Update creates the interface objects, advances the
 * clocks, delivers answers and hides finished toasts. Cards and toasts are queues whose front
 * entry is the one on screen, while banners are kept by unit and can show together. A click goes
 * through Answer, which marks the front card, and the next Update closes that card and calls its
 * callback. Objects are held through handles that can become empty, and Update rebuilds what is
 * missing.
 */
#include "platform/services/window_presenter.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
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

// Interface units of the overlay: the game's portrait reference, fitted inside any window.
constexpr Vec2 REFERENCE{720, 1280};
constexpr float TOAST_MAX_WIDTH = 580;
constexpr float TOAST_PADDING_X = 44;
constexpr float TOAST_PADDING_Y = 26;
constexpr float TOAST_BOTTOM = 160;  // centre above the bottom edge, clear of a banner
// A bottom banner covers 0 to 100. A toast of the minimum height 84, centred at 160, spans 118 to
// 202 and so clears it; panels up to 120 high still do.
constexpr float BANNER_HEIGHT = 100;
// Frame times add up with rounding: a 2 s toast at 50 fps must end on its 100th frame.
constexpr double TIME_SLACK = 1e-6;
constexpr double CARD_FADE_SECONDS = 0.15;

const Color INK{0.29f, 0.17f, 0.38f, 1};
const Color SOFT_INK{0.48f, 0.38f, 0.55f, 1};

// Places a box at a single anchor point: anchor picks the point in the parent as a fraction, with
// 0, 0 at the bottom left, and pos is the offset from it, y up. Anchor {0.5, 1} with pos {0, -70}
// is 70 units below the middle of the top edge.
RectTransform* Node(const char* name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  RectTransform* rt = RectOf(go);
  rt->anchorMin = rt->anchorMax = anchor;
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(pos);
  return rt;
}

RectTransform* Stretched(const char* name, GameObject* parent) {
  GameObject* go = GameObject::Create(name, parent);
  RectTransform* rt = RectOf(go);
  rt->Stretch();
  return rt;
}

// raycast is off by default so that decoration does not take clicks meant for a control;
// backgrounds that must block the pointer turn it on. With no sprite the image is a plain area to
// be coloured.
Image* AddImage(GameObject* go, const char* sprite, bool sliced, bool raycast = false) {
  auto* img = go->AddComponent<Image>();
  if (sprite) img->SetSprite(sprite);
  if (sliced) img->type = Image::Type::Sliced;
  img->raycastTarget = raycast;
  return img;
}

// Text ignores the pointer, so a click on a caption reaches the button underneath.
Text* Label(const char* name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
            const std::string& text, int fontSize, Color color, bool bold = false) {
  RectTransform* rt = Node(name, parent, anchor, pos, size);
  auto* t = rt->GetGameObject()->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->alignment = TextAnchor::MiddleCenter;
  t->color = color;
  t->fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
  t->raycastTarget = false;
  return t;
}

// A button with a caption gets a sliced sprite, to stretch without distorting its corners, and an
// outlined label; one without, like the advert's close button, shows its sprite whole and ignores
// outline.
Button* MakeButton(const char* name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   const char* sprite, const std::string& caption, Color outline) {
  RectTransform* rt = Node(name, parent, anchor, pos, size);
  GameObject* go = rt->GetGameObject();
  Image* img = AddImage(go, sprite, !caption.empty(), true);
  auto* b = go->AddComponent<Button>();
  b->targetGraphic = img;
  b->colors.highlightedColor = {1, 1, 0.9f, 1};
  b->colors.pressedColor = {0.78f, 0.78f, 0.78f, 1};
  b->colors.disabledColor = {0.62f, 0.6f, 0.66f, 0.45f};
  if (!caption.empty()) {
    Text* t = Label("Label", go, {0.5f, 0.5f}, {0, 4}, {size.x - 20, size.y - 12}, caption, 38,
                    Color::White(), true);
    auto* o = t->GetGameObject()->AddComponent<Outline>();
    o->effectColor = outline;
    o->effectDistance = {2.5f, -2.5f};
  }
  return b;
}

// Rounds up, so the label does not reach 0 before the time is over: 4.2 gives 5. The small
// subtraction keeps a rounding error such as 3.0000000001 from showing 4.
std::string WholeSeconds(double left) {
  return std::to_string(static_cast<int>(std::ceil(left - 1e-9)));
}

}  // namespace

WindowPresenter::~WindowPresenter() {
  // With the engine gone the objects went with it; otherwise take the overlay down now.
  if (Engine::CurrentOrNull() && root_) DestroyImmediate(root_.Get());
}

double WindowPresenter::ToastSeconds(const ToastRequest& request) {
  return request.isLong ? LONG_TOAST_SECONDS : SHORT_TOAST_SECONDS;
}

void WindowPresenter::ShowToast(const ToastRequest& request) {
  if (request.text.empty()) return;
  toasts_.push_back({request, 0});
}

void WindowPresenter::ShowAdCard(const AdCardRequest& request,
                                 std::function<void(AdCardOutcome)> done) {
  Card card;
  card.kind = CardKind::Ad;
  card.ad = request;
  card.adDone = std::move(done);
  cards_.push_back(std::move(card));
}

void WindowPresenter::ShowPurchaseCard(const PurchaseCardRequest& request,
                                       std::function<void(PurchaseCardOutcome)> done) {
  Card card;
  card.kind = CardKind::Purchase;
  card.purchase = request;
  card.purchaseDone = std::move(done);
  cards_.push_back(std::move(card));
}

// Hiding an unknown unit does nothing. A second request for a visible unit replaces its look
// instead of adding a strip.
void WindowPresenter::SetBanner(const BannerRequest& request, bool visible) {
  if (!visible) {
    auto it = banners_.find(request.unit);
    if (it == banners_.end()) return;
    if (it->second.strip) Destroy(it->second.strip.Get());
    banners_.erase(it);
    return;
  }
  Banner& banner = banners_[request.unit];
  banner.request = request;
  // Made again (with the new look) at the next Update.
  if (banner.strip) Destroy(banner.strip.Get());
  // Update builds strips for banners whose handle is empty, so the handle must be cleared here.
  banner.strip.Reset();
}

GameObject* WindowPresenter::Root() const { return root_.Get(); }

WindowPresenter::CardKind WindowPresenter::OpenCard() const {
  return cards_.empty() ? CardKind::None : cards_.front().kind;
}

// Returns 0 both when the countdown has ended and when no advert is at the front; OpenCard tells
// the two apart.
double WindowPresenter::AdSecondsLeft() const {
  if (cards_.empty() || cards_.front().kind != CardKind::Ad) return 0;
  const Card& c = cards_.front();
  double left = c.ad.countdownSeconds - c.elapsed;
  return left <= TIME_SLACK ? 0.0 : left;
}

// A queued toast counts only once its panel is active, so this is empty until Update has shown it
// and in the gap between two toasts.
std::optional<std::string> WindowPresenter::ToastText() const {
  if (toasts_.empty() || !toastObject_ || !toastObject_->ActiveSelf()) return std::nullopt;
  return toasts_.front().request.text;
}

float WindowPresenter::ToastAlpha() const {
  return ToastText() && toastGroup_ ? toastGroup_->alpha : 0.0f;
}

bool WindowPresenter::IsBannerShown(const std::string& unit) const {
  auto it = banners_.find(unit);
  return it != banners_.end() && it->second.strip;
}

// Gives the screen position of a card's button, so a caller can aim a pointer event at it; nullopt
// for an unknown name or a button that is not there or not active.
std::optional<Vec2> WindowPresenter::ControlCenter(std::string_view name) const {
  Button* b = name == "Close"     ? closeButton_.Get()
              : name == "Confirm" ? confirmButton_.Get()
              : name == "Cancel"  ? cancelButton_.Get()
              : name == "Decline" ? declineButton_.Get()
                                  : nullptr;
  if (!b || !b->GetGameObject()->ActiveInHierarchy() || !root_) return std::nullopt;
  if (Canvas* canvas = root_->GetComponent<Canvas>()) canvas->UpdateLayout();
  Vec3 corners[4];
  RectOf(b->GetGameObject())->GetWorldCorners(corners);
  // An overlay canvas's world units are screen pixels with y up.
  return Vec2{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

void WindowPresenter::EnsureRoot() {
  if (!root_) {
    GameObject* root = GameObject::Create(ROOT_NAME);
    GameObject::DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = SORTING_ORDER;
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution = REFERENCE;
    // The scale follows the tighter of the two axes, so all 720 x 1280 units stay visible: a 1440
    // x 1280 window keeps scale 1 and gets a wider canvas.
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    root_ = root;
    // Below the cards and the toast, in this order of siblings.
    bannerLayer_ = Stretched("Banners", root)->GetGameObject();
    // Handles left from an earlier root are cleared so that Update builds the parts again under
    // the new one. A card keeps its elapsed time, as that is stored in the queue.
    for (auto& [unit, banner] : banners_) banner.strip.Reset();
    cardObject_.Reset();
    toastObject_.Reset();
  }
  if (!bannerLayer_) {
    bannerLayer_ = Stretched("Banners", root_.Get())->GetGameObject();
    // Back to the bottom of the drawing order: without this the new layer, added last, would cover
    // the card and the toast.
    bannerLayer_->GetTransform().SetSiblingIndex(0);
  }
  // The cards need pointer events even where the scene brought no event system of its own.
  if (!EventSystem::current() && !ownEventSystem_) {
    GameObject* es = GameObject::Create("EventSystem", root_.Get());
    es->AddComponent<EventSystem>();
    ownEventSystem_ = es;
  }
}

void WindowPresenter::Update() {
  if (!Engine::CurrentOrNull()) {
    // Nothing can be drawn: adverts fail to show and purchases are not made.
    while (!cards_.empty()) {
      // Each card leaves the queue before its callback runs, so a callback that shows another card
      // only adds to the queue.
      Card card = std::move(cards_.front());
      cards_.pop_front();
      Log::Warning("window presenter: no engine running; the card is not shown");
      if (card.kind == CardKind::Ad && card.adDone) card.adDone(AdCardOutcome::FailedToShow);
      if (card.kind == CardKind::Purchase && card.purchaseDone)
        card.purchaseDone(PurchaseCardOutcome::Cancelled);
    }
    toasts_.clear();
    return;
  }
  // Twice in one frame (two callers driving it) must not run the clocks at double speed.
  std::uint64_t frame = Time::FrameCount();
  // updatedOnce_ is needed because the first frame number may equal whatever lastFrame_ starts
  // with.
  if (updatedOnce_ && frame == lastFrame_) return;
  updatedOnce_ = true;
  lastFrame_ = frame;
  // Unscaled time, so cards and toasts go on even when the game slows or stops its own time.
  double dt = Time::UnscaledDeltaTime();
  EnsureRoot();

  for (auto& [unit, banner] : banners_)
    if (!banner.strip) BuildBanner(banner);

  // An answer picked by a click reaches its caller here, never inside the click.
  if (!cards_.empty() && cards_.front().answer >= 0) {
    // The card is off the queue and off the screen before its callback runs. A card that the
    // callback shows can then be built further down in this same Update.
    Card card = std::move(cards_.front());
    cards_.pop_front();
    CloseCard();
    if (card.kind == CardKind::Ad && card.adDone)
      card.adDone(static_cast<AdCardOutcome>(card.answer));
    if (card.kind == CardKind::Purchase && card.purchaseDone)
      card.purchaseDone(static_cast<PurchaseCardOutcome>(card.answer));
  }
  if (!cards_.empty()) {
    Card& card = cards_.front();
    if (!cardObject_) {
      // The clock does not advance in the frame that builds the card, so a new card starts at
      // alpha 0 with its full countdown.
      BuildCard(card);
    } else {
      card.elapsed += dt;
    }
    if (card.kind == CardKind::Ad)
      RefreshAdCard(card);
    else if (cardGroup_)
      cardGroup_->alpha = static_cast<float>(std::min(1.0, card.elapsed / CARD_FADE_SECONDS));
  }

  if (!toasts_.empty()) {
    Toast& toast = toasts_.front();
    if (!toastObject_) BuildToast();
    // Layout is redone only when the panel was hidden or the text differs. Two toasts with the
    // same text are still told apart, because the panel is hidden after each one.
    if (!toastObject_->ActiveSelf() || toastLabel_->text != toast.request.text) {
      toastLabel_->text = toast.request.text;
      RectTransform* labelRt = RectOf(toastLabel_->GetGameObject());
      // One line when it fits, else wrapped at the widest toast.
      toastLabel_->horizontalOverflow = HorizontalWrapMode::Overflow;
      float width = toastLabel_->preferredWidth();
      if (width > TOAST_MAX_WIDTH) {
        width = TOAST_MAX_WIDTH;
        toastLabel_->horizontalOverflow = HorizontalWrapMode::Wrap;
      }
      // The width is set before the height is read, because wrapped text needs its width to know
      // how many lines it takes. A text 700 wide is held to 580 and gives a 668-wide panel; one of
      // 300 gives 388.
      labelRt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, width);
      float height = toastLabel_->preferredHeight();
      labelRt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height + 4);
      RectTransform* panel = RectOf(toastObject_.Get());
      panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                       width + 2 * TOAST_PADDING_X);
      panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical,
                                       std::max(84.0f, height + 2 * TOAST_PADDING_Y));
      toastObject_->SetActive(true);
    }
    toast.elapsed += dt;
    double total = ToastSeconds(toast.request);
    if (toast.elapsed + TIME_SLACK >= total) {
      toasts_.pop_front();
      // The next toast waits for the next Update, which finds the panel hidden and lays it out
      // afresh.
      toastObject_->SetActive(false);
    } else {
      // The smallest of three values: full, the fade-in since the start, the fade-out before the
      // end. A toast shorter than both fades together would peak below 1.
      double a = std::min(
          {1.0, toast.elapsed / TOAST_FADE_SECONDS, (total - toast.elapsed) / TOAST_FADE_SECONDS});
      toastGroup_->alpha = static_cast<float>(std::clamp(a, 0.0, 1.0));
    }
  }
}

// Takes the outcome as an int because both card kinds share it. Confirm followed by Cancel before
// the next Update stays Confirmed.
void WindowPresenter::Answer(int outcome) {
  if (cards_.empty() || cards_.front().answer >= 0) return;  // one answer per card
  cards_.front().answer = outcome;
}

// The handles into the card are cleared too, because Update takes an empty cardObject_ as the sign
// to build the next card and ControlCenter must not find the old buttons.
void WindowPresenter::CloseCard() {
  if (cardObject_) Destroy(cardObject_.Get());
  cardObject_.Reset();
  cardGroup_.Reset();
  countdownLabel_.Reset();
  notice_.Reset();
  progressFill_.Reset();
  closeButton_.Reset();
  confirmButton_.Reset();
  cancelButton_.Reset();
  declineButton_.Reset();
}

void WindowPresenter::BuildCard(Card& card) {
  GameObject* cardGo = Stretched(card.kind == CardKind::Ad ? "AdCard" : "PurchaseCard", root_.Get())
                           ->GetGameObject();
  // Cards sit above the banners and below the toast.
  cardGo->GetTransform().SetSiblingIndex(1);
  cardObject_ = cardGo;
  cardGroup_ = cardGo->AddComponent<CanvasGroup>();
  cardGroup_->alpha = 0;
  // The dimmed screen takes every pointer event meant for the game's interface below.
  Image* dim = AddImage(Stretched("Dim", cardGo)->GetGameObject(), nullptr, false, true);
  dim->color = {0.07f, 0.03f, 0.11f, 0.78f};
  if (card.kind == CardKind::Ad) {
    GameObject* panel = Node("Panel", cardGo, {0.5f, 0.5f}, {0, 40}, {640, 880})->GetGameObject();
    AddImage(panel, "UI/Panel", true, true);
    BuildAdCard(card, panel);
  } else {
    GameObject* panel = Node("Panel", cardGo, {0.5f, 0.5f}, {0, 20}, {620, 640})->GetGameObject();
    AddImage(panel, "UI/Panel", true, true);
    BuildPurchaseCard(card, panel);
  }
}

void WindowPresenter::BuildAdCard(Card& card, GameObject* panel) {
  bool rewarded = card.ad.kind == AdCardKind::Rewarded;
  Label("Title", panel, {0.5f, 1}, {0, -70}, {440, 64}, "Advertisement", 44, INK, true);
  Label("Kind", panel, {0.5f, 1}, {0, -120}, {520, 34},
        std::string(rewarded ? "Rewarded video" : "Interstitial") +
            (card.ad.unit.empty() ? "" : " · " + card.ad.unit),
        22, SOFT_INK);
  RectTransform* creative = Node("Creative", panel, {0.5f, 1}, {0, -380}, {540, 440});
  AddImage(creative->GetGameObject(), "UI/AdCreative", false);
  Text* headline = Label("Headline", creative->GetGameObject(), {0.5f, 0}, {0, 50}, {500, 60},
                         "Your advert here", 40, Color::White(), true);
  auto* o = headline->GetGameObject()->AddComponent<Outline>();
  o->effectColor = {0.16f, 0.35f, 0.14f, 1};
  o->effectDistance = {2.5f, -2.5f};

  RectTransform* gauge = Node("Progress", panel, {0.5f, 1}, {0, -644}, {500, 28});
  AddImage(gauge->GetGameObject(), "UI/Gauge", true);
  RectTransform* fill = Node("Fill", gauge->GetGameObject(), {0.5f, 0.5f}, {0, 0}, {494, 22});
  Image* fillImg = AddImage(fill->GetGameObject(), "UI/GaugeFill", false);
  fillImg->type = Image::Type::Filled;
  fillImg->fillMethod = Image::FillMethod::Horizontal;
  fillImg->fillAmount = 0;
  progressFill_ = fillImg;

  countdownLabel_ = Label("Countdown", panel, {0.5f, 1}, {0, -704}, {520, 48}, "", 32, INK, true);
  notice_ = Label("Notice", panel, {0.5f, 1}, {0, -784}, {560, 80}, "", 26, SOFT_INK);

  Button* close =
      MakeButton("Close", panel, {1, 1}, {-20, -20}, {84, 84}, "UI/ButtonClose", "", {});
  closeButton_ = close;
  close->onClick.AddListener([this] {
    if (cards_.empty() || cards_.front().kind != CardKind::Ad) return;
    const Card& c = cards_.front();
    // Uses the same slack as RefreshAdCard, so the answer follows the same rule as the text on the
    // card.
    bool over = c.elapsed + TIME_SLACK >= c.ad.countdownSeconds;
    // An interstitial's button only works once the countdown ran out; a rewarded video may be
    // left at any time, without its reward.
    if (!over && c.ad.kind != AdCardKind::Rewarded) return;
    Answer(static_cast<int>(over ? AdCardOutcome::Watched : AdCardOutcome::ClosedEarly));
  });
}

// Sets everything on the card that depends on the time. With a countdown of 5 s and 2 s elapsed,
// left is 3, the gauge is at 0.4 and an interstitial reads "Close in 3".
void WindowPresenter::RefreshAdCard(const Card& card) {
  if (!countdownLabel_) return;
  bool rewarded = card.ad.kind == AdCardKind::Rewarded;
  double total = card.ad.countdownSeconds;
  double left = std::max(0.0, total - card.elapsed);
  bool over = left <= TIME_SLACK;
  // A countdown of 0 or less counts as finished and shows a full gauge, without dividing by zero.
  if (progressFill_)
    progressFill_->fillAmount =
        total > 0 ? static_cast<float>(std::min(1.0, card.elapsed / total)) : 1;
  if (rewarded) {
    countdownLabel_->text = over ? "Reward earned!" : "Reward in " + WholeSeconds(left);
    notice_->text = over ? "Close the advert to collect your reward."
                         : "Watch to the end to earn your reward.\nClosing now forfeits it.";
    countdownLabel_->color = over ? Color{0.2f, 0.55f, 0.22f, 1} : INK;
  } else {
    countdownLabel_->text = over ? "Advert finished" : "Close in " + WholeSeconds(left);
    notice_->text = over ? "Close the advert to go back to the game."
                         : "The close button unlocks when the\ncountdown ends.";
  }
  if (closeButton_) closeButton_->SetInteractable(over || rewarded);
  if (cardGroup_)
    cardGroup_->alpha = static_cast<float>(std::min(1.0, card.elapsed / CARD_FADE_SECONDS));
}

void WindowPresenter::BuildPurchaseCard(Card& card, GameObject* panel) {
  Label("Title", panel, {0.5f, 1}, {0, -70}, {520, 64}, "Confirm purchase", 44, INK, true);
  RectTransform* coin = Node("Coin", panel, {0.5f, 1}, {0, -170}, {96, 96});
  AddImage(coin->GetGameObject(), "UI/Coin", false);
  Label("Product", panel, {0.5f, 1}, {0, -252}, {560, 44}, card.purchase.productId, 28, SOFT_INK);
  Text* price =
      Label("Price", panel, {0.5f, 1}, {0, -314}, {560, 72},
            card.purchase.priceText.empty() ? "-" : card.purchase.priceText, 56, INK, true);
  price->GetGameObject()->AddComponent<Gradient>()->ChangeColor({150, 84, 200, 255},
                                                                {82, 36, 124, 255});
  Label("Note", panel, {0.5f, 0}, {0, 206}, {540, 36}, "Simulated store: nothing is charged.", 22,
        SOFT_INK);

  Button* cancel = MakeButton("Cancel", panel, {0.5f, 0}, {-140, 124}, {250, 100}, "UI/ButtonPlum",
                              "Cancel", {0.27f, 0.12f, 0.37f, 1});
  Button* confirm = MakeButton("Confirm", panel, {0.5f, 0}, {140, 124}, {250, 100}, "UI/Button",
                               "Confirm", {0.12f, 0.35f, 0.15f, 1});
  // A quiet way to try the refused-payment path by hand.
  RectTransform* declineRt = Node("Decline", panel, {0.5f, 0}, {0, 46}, {420, 44});
  auto* decline = declineRt->GetGameObject()->AddComponent<Button>();
  Text* declineText = Label("Label", declineRt->GetGameObject(), {0.5f, 0.5f}, {0, 0}, {420, 40},
                            "Simulate a declined payment", 22, {0.55f, 0.32f, 0.62f, 1});
  declineText->fontStyle = FontStyle::Bold;
  declineText->raycastTarget = true;  // the words are what takes the click
  decline->targetGraphic = declineText;
  cancelButton_ = cancel;
  confirmButton_ = confirm;
  declineButton_ = decline;
  cancel->onClick.AddListener([this] { Answer(static_cast<int>(PurchaseCardOutcome::Cancelled)); });
  confirm->onClick.AddListener(
      [this] { Answer(static_cast<int>(PurchaseCardOutcome::Confirmed)); });
  decline->onClick.AddListener([this] { Answer(static_cast<int>(PurchaseCardOutcome::Declined)); });
}

// Built hidden and reused from toast to toast; Update sets the text, size and alpha.
void WindowPresenter::BuildToast() {
  GameObject* go =
      Node("Toast", root_.Get(), {0.5f, 0}, {0, TOAST_BOTTOM}, {200, 84})->GetGameObject();
  toastGroup_ = go->AddComponent<CanvasGroup>();
  // A toast lets clicks through to whatever it covers.
  toastGroup_->blocksRaycasts = false;
  toastGroup_->interactable = false;
  toastGroup_->alpha = 0;
  toastPanel_ = AddImage(go, "UI/Toast", true);
  Text* label =
      Label("Text", go, {0.5f, 0.5f}, {0, 0}, {TOAST_MAX_WIDTH, 40}, "", 30, {1, 0.97f, 1, 1});
  label->lineSpacing = 1.05f;
  toastLabel_ = label;
  toastObject_ = go;
  go->SetActive(false);
}

void WindowPresenter::BuildBanner(Banner& banner) {
  const BannerRequest& r = banner.request;
  Vec2 anchor{0.5f, r.top ? 1.0f : 0.0f};
  RectTransform* rt = Node("Banner", bannerLayer_.Get(), anchor,
                           {0, r.top ? -BANNER_HEIGHT / 2 : BANNER_HEIGHT / 2}, {0, BANNER_HEIGHT});
  // Anchors at both sides with a width of 0 make the strip as wide as the banner layer, and the
  // offset of half its height keeps it flush with the edge.
  rt->anchorMin = {0, anchor.y};
  rt->anchorMax = {1, anchor.y};
  GameObject* go = rt->GetGameObject();
  Image* strip = AddImage(go, "UI/Banner", true, true);
  strip->color = {r.r, r.g, r.b, r.a};
  // Light text on a dark strip, dark on a light one.
  float luma = 0.3f * r.r + 0.59f * r.g + 0.11f * r.b;
  // Black has luma 0 and gets light text, white has 1 and gets dark; a colour of 0.5, 0.6, 0.4
  // gives 0.548, just under the limit, so light.
  Color ink = luma > 0.55f ? Color{0.15f, 0.1f, 0.2f, 1} : Color{0.95f, 0.92f, 1, 1};
  Label("Text", go, {0.5f, 0.5f}, {0, 0}, {680, 60}, "Advertisement · banner", 28, ink, true);
  banner.strip = go;
}

}  // namespace platform
