#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/di/scene_singleton.h"
#include "platform/clock/clock.h"
#include "platform/di/event.h"
#include "platform/render/sprite.h"
#include "platform/routine/routine.h"
#include "platform/runtime/object.h"
#include "platform/runtime/vec.h"
#include "platform/signal/signal.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "ui/market_version_checker.h"
#include "ui/ui_modal_loading.h"

namespace plumvale {

// The app-wide interface hub: the coin overlay, the loading overlay, the back key (Escape on the
// desktop), the coin fly into the coin label, the coin-shop entry, the booster-cancel event and
// the reaction to pause and resume. Without scene-made overlays it builds its own when created.
class UIManager : public SceneSingleton<UIManager> {
 public:
  // The coin overlay is drawn over the popups at this depth, else under them.
  static constexpr int COIN_DEPTH_OVER_POPUPS = 13;
  static constexpr int COIN_DEPTH_UNDER_POPUPS = 1;
  static constexpr platform::Vec2 COIN_BAR_SIZE{260.0f, 70.0f};
  static constexpr platform::Vec2 COIN_COUNTER_PLACE{-20.0f, -20.0f};
  static constexpr float COIN_BAR_GAP = 10.0f;

  platform::Ref<UIModalLoading> modalLoading;
  bool IsModalLoading = false;
  // The coin overlay's canvas; its object is the overlay root, the add button a child of it.
  platform::Ref<platform::Canvas> CoinCurrencyCanvas;
  platform::Ref<platform::Button> ButtonAddCoin;
  platform::Ref<platform::GameObject> ObjDoubleShopCoinAlarm;
  // Reward item icons by server item index minus 1.
  std::vector<std::shared_ptr<platform::Sprite>> SpriteRewardItemType;
  std::shared_ptr<platform::Sprite> spriteBGMaskPortrait;
  // The look of a locked pre-level booster.
  std::shared_ptr<platform::Sprite> sprLock;
  std::string TemplateGetCoinEffect1 = "GetCoinEffect1";
  std::string TemplateGetCoinEffect2 = "GetCoinEffect2";
  std::string TemplateGetCoinEffect3 = "GetCoinEffect3";
  platform::Event<> eventCancelBooster;
  bool shakeSelectedBooster = false;
  bool refreshLobby = false;
  bool IsInit = false;
  bool IsAppPause = false;
  std::chrono::system_clock::time_point appPauseLastTime;
  platform::Ref<MarketVersionChecker> VersionChecker;
  platform::Ref<platform::EventSystem> currentEventSystem;
  // The wall clock of pauses; the app's clock when none is set.
  const platform::Clock* clock = nullptr;

  static inline bool holdOnUpdateCoin = false;
  // A resume after a day restarts the game-table check, which lives above the interface
  // (GameDataLoadManager::StartLoadData); refreshLobby is set first.
  static inline platform::Signal<void()> onResumeTableCheck;
  // The app's page in the platform store.
  static std::string StoreURL();

  // Counted: the overlay stays up until every ShowLoading has had its HideLoading.
  void ShowLoading();
  void HideLoading();
  int LoadingHolders() const { return loadingHolders_; }
  void SetCoinCurrencyMenuLayer(bool isPopupOverLayer);
  void HideCoinCurrentMenuLayer();
  int CoinCurrencyDepth() const { return coinDepth_; }
  bool IsCoinCurrencyShown() const;
  // Where the coin counter's top right corner stands, from the screen's top right corner in the
  // counter's units: each screen puts it where it covers nothing of its own.
  void PlaceCoinCounter(platform::Vec2 fromTopRight);
  platform::Vec2 CoinCounterPlace() const { return coinCounterPlace_; }
  // How far down from the screen's top edge the counter reaches, with a gap, in screen pixels:
  // popups keep their panels below it, so the counter raised above them covers none of their
  // buttons.
  float CoinCounterReach() const;
  void ShowGetCoinEffect(platform::Transform* parentTransform, platform::Vec2 offset,
                         std::function<void()> callBack, int getCoin);
  void ShowDoubleShopCoinAlarm(bool show);
  // Nothing for an index that names no item.
  std::shared_ptr<platform::Sprite> GetServerRewardItemTypeSprite(int itemIndex) const;
  void OnPopupShopCoin(platform::Button* addButton);
  void StarterPackCloseEventAfterShopCoinButtonPress();
  void OffPopupShopCoin();
  void CancelBooster();
  void DisableEventSystem();
  void EnableEventSystem();
  static bool IsNotchScreen() { return false; }
  void UpdateStoreVersionCheck();
  // The back key: closes the top popup, or asks to quit the lobby or the level.
  void OnBackKey();
  // A coin fly's flights: coins to fly for an amount.
  static int CoinsToFly(int getCoin);
  // Coins that reached the coin label.
  int coinsLanded = 0;

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void BuildOverlays();
  // The icons of the items a reward can hold (coins and the boosters), from our art.
  void LoadRewardItemIcons();
  void OpenCoinShop();
  platform::Routine StartRoutineOnce();
  platform::Routine WaitStore();
  platform::Routine CoinFly(platform::Ref<platform::GameObject> parent, platform::Vec2 offset,
                            std::function<void()> callBack, int getCoin);
  platform::Routine CoinFlight(platform::Ref<platform::GameObject> parent, platform::Vec2 offset,
                               std::shared_ptr<platform::Vec3> lastKnown);
  platform::GameObject* CoinTarget() const;
  int loadingHolders_ = 0;
  int coinDepth_ = COIN_DEPTH_UNDER_POPUPS;
  platform::Vec2 coinCounterPlace_ = COIN_COUNTER_PLACE;
};

}  // namespace plumvale
