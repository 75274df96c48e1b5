#pragma once
// The ad-mediation service as the ads manager calls it, simulated on the desktop: initialise
// with an SDK key; interstitial and rewarded units that load, report ready and show; a banner.
// A shown advert is a full-screen card of ours (through the presenter) with a countdown and a
// close button. Settings decide the start-up time, load time and fill rate; tests script each
// load. Every event is delivered from Update(), on the caller's thread, never inside the call
// that caused it.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/services/service_presenter.h"

namespace platform {

class Clock;
class Settings;

struct AdSimulation {
  double initSeconds = 0.5;
  double loadSeconds = 1.0;
  double fillRate = 1.0;  // share of loads that fill, 0 to 1
  double countdownSeconds = 5.0;
  std::uint32_t seed = 1;
  static AdSimulation FromSettings(const Settings& settings);
};

enum class BannerPosition { TopCenter, BottomCenter };

struct AdColor {
  float r = 0, g = 0, b = 0, a = 1;
};

class AdMediation {
 public:
  // Error codes of the failure events.
  static constexpr int ERROR_NO_FILL = 204;
  static constexpr int ERROR_NOT_INITIALIZED = -1;
  static constexpr int ERROR_NOT_READY = -24;
  static constexpr int ERROR_DISPLAY = -23;

  using UnitEvent = std::function<void(const std::string& unit)>;
  using UnitErrorEvent = std::function<void(const std::string& unit, int errorCode)>;
  using RewardEvent =
      std::function<void(const std::string& unit, const std::string& label, int amount)>;

  struct InterstitialEvents {
    UnitEvent loaded;
    UnitErrorEvent loadFailed;
    UnitErrorEvent displayFailed;
    UnitEvent displayed;
    UnitEvent hidden;
  };
  struct RewardedEvents {
    UnitEvent loaded;
    UnitErrorEvent loadFailed;
    UnitErrorEvent displayFailed;
    UnitEvent displayed;
    UnitEvent clicked;
    UnitEvent hidden;
    RewardEvent receivedReward;
  };

  AdMediation(const Clock& clock, ServicePresenter& presenter, AdSimulation simulation = {});

  void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
  // Without an SDK key the service never becomes ready (logged).
  void Initialize();
  bool IsInitialized() const { return initialized_; }
  // Runs (from Update) when initialisation completes; a handler may remove itself.
  int AddInitializedHandler(std::function<void()> handler);
  void RemoveInitializedHandler(int id);

  void SetInterstitialEvents(InterstitialEvents events) { interstitialEvents_ = std::move(events); }
  void SetRewardedEvents(RewardedEvents events) { rewardedEvents_ = std::move(events); }

  void LoadInterstitial(const std::string& unit) { Load(unit, false); }
  bool IsInterstitialReady(const std::string& unit) const { return IsReady(unit); }
  void ShowInterstitial(const std::string& unit) { Show(unit, false); }

  void LoadRewardedAd(const std::string& unit) { Load(unit, true); }
  bool IsRewardedAdReady(const std::string& unit) const { return IsReady(unit); }
  void ShowRewardedAd(const std::string& unit) { Show(unit, true); }

  void CreateBanner(const std::string& unit, BannerPosition position);
  void SetBannerBackgroundColor(const std::string& unit, AdColor color);
  void ShowBanner(const std::string& unit);
  void HideBanner(const std::string& unit);
  // What the window draws: a banner strip while this holds.
  bool IsBannerVisible(const std::string& unit) const;

  // Tests: the outcome of the next loads, in order (true fills, false fails with no fill);
  // without a script the fill rate decides.
  void ScriptLoadOutcome(bool fills) { loadScript_.push_back(fills); }
  bool IsShowing() const { return showing_; }

  void Update();

 private:
  enum class UnitState { Idle, Loading, Ready, Showing };
  struct Unit {
    UnitState state = UnitState::Idle;
    bool rewarded = false;
  };
  struct Banner {
    BannerPosition position = BannerPosition::BottomCenter;
    AdColor color;
    bool visible = false;
    bool presented = false;  // what the presenter was last told
    bool changed = false;    // position or colour changed since then
  };

  void Load(const std::string& unit, bool rewarded);
  bool IsReady(const std::string& unit) const;
  void Show(const std::string& unit, bool rewarded);
  void SyncBanners();
  void At(double delaySeconds, std::function<void()> action);
  double Now() const;

  const Clock& clock_;
  ServicePresenter& presenter_;
  AdSimulation sim_;
  std::mt19937 random_;
  std::string sdkKey_;
  bool initializing_ = false;
  bool initialized_ = false;
  bool showing_ = false;
  std::map<int, std::function<void()>> initHandlers_;
  int nextHandlerId_ = 1;
  InterstitialEvents interstitialEvents_;
  RewardedEvents rewardedEvents_;
  std::map<std::string, Unit> units_;
  std::map<std::string, Banner> banners_;
  std::deque<bool> loadScript_;
  struct Timed {
    double due;
    std::uint64_t order;
    std::function<void()> action;
  };
  std::vector<Timed> timers_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace platform
