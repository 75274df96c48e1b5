/*
 * Simulates an advert service with a timer list driven by Update. Calls change the unit and banner
 * state at once, but their events are queued through At and run in a later Update, ordered by due
 * time and then by scheduling order. A unit goes from Idle through Loading and Ready to Showing
 * and back to Idle, with one full-screen advert at a time. Banners are stored as wanted state,
 * which Update compares with what the presenter was last told.
 */
#include "platform/services/ad_mediation.h"

#include <algorithm>

#include "platform/clock/clock.h"
#include "platform/log/log.h"
#include "platform/settings/settings.h"
#include "platform/settings/settings_keys.h"

namespace platform {

AdSimulation AdSimulation::FromSettings(const Settings& settings) {
  AdSimulation s;
  s.initSeconds = settings.GetDouble(settings_keys::ADS_INIT_SECONDS, s.initSeconds);
  s.loadSeconds = settings.GetDouble(settings_keys::ADS_LOAD_SECONDS, s.loadSeconds);
  // Kept within 0 to 1 because Load compares it with a random draw from that range.
  s.fillRate = std::clamp(settings.GetDouble(settings_keys::ADS_FILL_RATE, s.fillRate), 0.0, 1.0);
  s.countdownSeconds = settings.GetDouble(settings_keys::ADS_COUNTDOWN_SECONDS, s.countdownSeconds);
  s.seed = static_cast<std::uint32_t>(
      settings.GetInt(settings_keys::ADS_SEED, static_cast<int>(s.seed)));
  return s;
}

// Clock and presenter are held by reference and must outlive this object. The fixed seed makes the
// sequence of random fills repeatable.
AdMediation::AdMediation(const Clock& clock, ServicePresenter& presenter, AdSimulation simulation)
    : clock_(clock), presenter_(presenter), sim_(simulation), random_(simulation.seed) {}

double AdMediation::Now() const { return clock_.RealtimeSinceStartup(); }

void AdMediation::At(double delaySeconds, std::function<void()> action) {
  // Negative delays count as 0. The order number separates actions due at the same time.
  timers_.push_back({Now() + std::max(0.0, delaySeconds), nextOrder_++, std::move(action)});
}

void AdMediation::Initialize() {
  if (initialized_ || initializing_) return;
  // Returns before any flag is set, so Initialize can be called again once a key is present.
  if (sdkKey_.empty()) {
    Log::Error("ad mediation: no SDK key set; adverts stay off");
    return;
  }
  initializing_ = true;
  At(sim_.initSeconds, [this] {
    initializing_ = false;
    initialized_ = true;
    // Copy first: a handler may remove itself or add another.
    std::vector<int> ids;
    for (auto& [id, h] : initHandlers_) ids.push_back(id);
    for (int id : ids) {
      // Looks each id up again, so a handler removed by an earlier one is skipped. Running a copy
      // keeps the function alive while it removes itself from the map.
      auto it = initHandlers_.find(id);
      if (it == initHandlers_.end()) continue;
      auto handler = it->second;
      handler();
    }
  });
}

// Add handlers before initialisation completes: they run in that single pass, and later additions
// are not called. Ids count up from 1 and are not reused.
int AdMediation::AddInitializedHandler(std::function<void()> handler) {
  int id = nextHandlerId_++;
  initHandlers_.emplace(id, std::move(handler));
  return id;
}

void AdMediation::RemoveInitializedHandler(int id) { initHandlers_.erase(id); }

void AdMediation::Load(const std::string& unit, bool rewarded) {
  Unit& u = units_[unit];
  u.rewarded = rewarded;
  auto failed = [this, rewarded](const std::string& name, int code) {
    // Looks up the callback when the event fires, so handlers set after the load call are still
    // used.
    auto& cb = rewarded ? rewardedEvents_.loadFailed : interstitialEvents_.loadFailed;
    if (cb) cb(name, code);
  };
  if (!initialized_) {
    At(0, [failed, unit] { failed(unit, ERROR_NOT_INITIALIZED); });
    return;
  }
  // A repeated load is ignored and produces no event of its own.
  if (u.state != UnitState::Idle) return;  // loading, loaded or on screen already
  u.state = UnitState::Loading;
  // The outcome is fixed now, not when the timer fires, so scripted results match the order of the
  // accepted load calls. A scripted load draws no random number.
  bool fills;
  if (!loadScript_.empty()) {
    fills = loadScript_.front();
    loadScript_.pop_front();
  } else {
    // The draw is below 1, so a rate of 1 always fills and a rate of 0 never does.
    fills = std::uniform_real_distribution<double>(0.0, 1.0)(random_) < sim_.fillRate;
  }
  At(sim_.loadSeconds, [this, unit, rewarded, fills, failed] {
    Unit& v = units_[unit];
    if (v.state != UnitState::Loading) return;
    if (fills) {
      // The state changes before the callback runs, so a handler can show the advert straight
      // away, or in the failure case start another load.
      v.state = UnitState::Ready;
      auto& cb = rewarded ? rewardedEvents_.loaded : interstitialEvents_.loaded;
      if (cb) cb(unit);
    } else {
      v.state = UnitState::Idle;
      failed(unit, ERROR_NO_FILL);
    }
  });
}

bool AdMediation::IsReady(const std::string& unit) const {
  // Uses find rather than [], so asking about an unknown unit doesn't create it.
  auto it = units_.find(unit);
  return initialized_ && it != units_.end() && it->second.state == UnitState::Ready;
}

void AdMediation::Show(const std::string& unit, bool rewarded) {
  auto displayFailed = [this, rewarded](const std::string& name, int code) {
    auto& cb = rewarded ? rewardedEvents_.displayFailed : interstitialEvents_.displayFailed;
    if (cb) cb(name, code);
  };
  if (!IsReady(unit) || showing_) {
    At(0, [displayFailed, unit, this] {
      displayFailed(unit, showing_ ? ERROR_DISPLAY : ERROR_NOT_READY);
    });
    return;
  }
  // Set before the presenter is called, since its callback resets both values and may run during
  // that call.
  units_[unit].state = UnitState::Showing;
  showing_ = true;
  AdCardRequest card;
  card.kind = rewarded ? AdCardKind::Rewarded : AdCardKind::Interstitial;
  card.unit = unit;
  card.countdownSeconds = sim_.countdownSeconds;
  // Queued before the card is requested, so this event keeps a lower order number than the hidden
  // event even if the presenter answers at once.
  At(0, [this, unit, rewarded] {
    auto& cb = rewarded ? rewardedEvents_.displayed : interstitialEvents_.displayed;
    if (cb) cb(unit);
  });
  presenter_.ShowAdCard(card, [this, unit, rewarded, displayFailed](AdCardOutcome outcome) {
    showing_ = false;
    units_[unit].state = UnitState::Idle;  // a shown advert is used up: load the next one
    if (outcome == AdCardOutcome::FailedToShow) {
      At(0, [displayFailed, unit] { displayFailed(unit, ERROR_DISPLAY); });
      return;
    }
    At(0, [this, unit, rewarded, outcome] {
      // Only a rewarded advert that was watched pays out, and the reward arrives before the hidden
      // event, so a hidden handler can already rely on it.
      if (rewarded && outcome == AdCardOutcome::Watched && rewardedEvents_.receivedReward) {
        rewardedEvents_.receivedReward(unit, "reward", 1);
      }
      auto& cb = rewarded ? rewardedEvents_.hidden : interstitialEvents_.hidden;
      if (cb) cb(unit);
    });
  });
}

void AdMediation::CreateBanner(const std::string& unit, BannerPosition position) {
  // Creates the entry if needed; calling it again moves the banner but keeps its colour and
  // visibility.
  banners_[unit].position = position;
  banners_[unit].changed = true;
}

void AdMediation::SetBannerBackgroundColor(const std::string& unit, AdColor color) {
  banners_[unit].color = color;
  banners_[unit].changed = true;
}

void AdMediation::ShowBanner(const std::string& unit) {
  auto it = banners_.find(unit);
  if (it == banners_.end()) {
    Log::Warning("ad mediation: banner " + unit + " was never created");
    return;
  }
  // Only records the wish. It may be set before initialisation, and the banner then appears once
  // the service is ready.
  it->second.visible = true;
}

void AdMediation::HideBanner(const std::string& unit) {
  auto it = banners_.find(unit);
  if (it != banners_.end()) it->second.visible = false;
}

bool AdMediation::IsBannerVisible(const std::string& unit) const {
  auto it = banners_.find(unit);
  return initialized_ && it != banners_.end() && it->second.visible;
}

void AdMediation::Update() {
  double now = Now();
  // Run what is due, in the order it was scheduled; actions may schedule more (for later frames).
  std::vector<Timed> due;
  std::vector<Timed> later;
  for (auto& t : timers_) (t.due <= now ? due : later).push_back(std::move(t));
  // Replaced before any action runs, so what actions schedule lands in the new list. Even a zero
  // delay then waits for the next Update.
  timers_ = std::move(later);
  // Due times 1.0, 1.0 and 0.5 with orders 5, 3 and 7 run as 7, 3, 5.
  std::sort(due.begin(), due.end(), [](const Timed& a, const Timed& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (auto& t : due) t.action();
  // Comes after the actions, so banner changes made by their handlers reach the presenter in the
  // same Update.
  SyncBanners();
}

void AdMediation::SyncBanners() {
  for (auto& [unit, banner] : banners_) {
    bool visible = IsBannerVisible(unit);
    // Sends a request only when visibility flips or a visible banner has changed. Changes to a
    // hidden banner wait until it is shown, as each request carries the full position and colour.
    if (visible == banner.presented && !(visible && banner.changed)) continue;
    BannerRequest request;
    request.unit = unit;
    request.top = banner.position == BannerPosition::TopCenter;
    request.r = banner.color.r;
    request.g = banner.color.g;
    request.b = banner.color.b;
    request.a = banner.color.a;
    presenter_.SetBanner(request, visible);
    banner.presented = visible;
    banner.changed = false;
  }
}

}  // namespace platform
