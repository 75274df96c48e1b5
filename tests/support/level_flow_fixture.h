// A game scene with the level-flow popups: the start banner, the result popups, quit and retry.
// Adverts, interstitials and purchases are scripted: each interstitial is recorded (and its
// continuation run unless holdInterstitials), each rewarded advert answers with the next
// scripted outcome, each purchase with the next scripted result.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "board/board_random.h"
#include "core/analytics/app_event_vocabulary.h"
#include "core/scenes/scene_control_manager.h"
#include "core/scenes/scene_type.h"
#include "level/map_data.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "play/game_main.h"
#include "services/store/i_iap_manager.h"
#include "support/play_fixture.h"
#include "ui/popup_manager.h"
#include "ui/popups/level_flow_templates.h"
#include "ui/popups/level_offers.h"

namespace plumvale::test {

class LevelFlowTest : public PlayTest {
 protected:
  struct Interstitial {
    app_event::AdAccessedBy by;
    bool forced;
  };
  enum class Purchase { Success, Cancel, Fail };

  void SetUp() override {
    PlayTest::SetUp();
    LevelFlowTemplates::RegisterMissing();
    // The coin shop, as far as these popups open it.
    if (!platform::Templates::Has("PopupShopCoin")) {
      platform::Templates::Register("PopupShopCoin", [] {
        auto* go = platform::GameObject::Create("PopupShopCoin");
        go->AddComponent<Popup>();
        return go;
      });
    }
    LevelOffers::interstitial.Set(
        [this](app_event::AdAccessedBy by, std::function<void()> then, bool force) {
          interstitials.push_back({by, force});
          if (!holdInterstitials && then) then();
        });
    LevelOffers::rewarded.Set([this](app_event::AdAccessedBy, LevelOffers::RewardedDone done) {
      if (adOutcomes.empty()) return false;
      const bool earned = adOutcomes.front();
      adOutcomes.pop_front();
      done(earned);
      return true;
    });
    LevelOffers::storeReady.Set([] { return true; });
    LevelOffers::buy.Set([this](StoreProductType, Kestrum::Managers::PurchaseSucceeded ok,
                                Kestrum::Managers::PurchaseFailed failed) {
      if (!purchase) return false;
      switch (*purchase) {
        case Purchase::Success:
          ok({"extra_moves", "t-1", {}, 0.0, {}});
          break;
        case Purchase::Cancel:
          failed(Kestrum::Managers::PurchaseFailureReason::UserCancelled);
          break;
        case Purchase::Fail:
          failed(Kestrum::Managers::PurchaseFailureReason::Other);
          break;
      }
      return true;
    });
    testPlayEnded_ = GameMain::onTestPlayEnded.Connect([this] { ++backToEditor; });
    SceneControlManager::Instance().OldSceneType = SceneType::None;
  }
  void TearDown() override {
    LevelOffers::interstitial.Reset();
    LevelOffers::rewarded.Reset();
    LevelOffers::storeReady.Reset();
    LevelOffers::buy.Reset();
    GameMain::onTestPlayEnded.Disconnect(testPlayEnded_);
    SceneControlManager::Instance().OldSceneType = SceneType::None;
    PlayTest::TearDown();
  }

  // Starts the level through its start banner and steps until play has begun.
  void Start(const std::shared_ptr<MapData>& level, uint32_t seed = 1) {
    BoardRandom::SetSeed(seed);
    Game().StartProto(level);
    ASSERT_TRUE(app.StepUntil(
        [&] {
          return Popups().OpenCount() == 0 && Game().isPlaying && Game().isTurnResultEnd &&
                 !Game().isFirstBoardSetting && Game().CanIWait();
        },
        1500));
  }
  static PopupManager& Popups() { return PopupManager::Instance(); }
  static PopupType Top() { return PopupManager::Instance().CurrentPopupType(); }
  template <typename P>
  static P* TopAs() {
    return dynamic_cast<P*>(PopupManager::Instance().CurrentPopup());
  }

  std::vector<Interstitial> interstitials;
  bool holdInterstitials = false;
  std::deque<bool> adOutcomes;
  std::optional<Purchase> purchase;
  int backToEditor = 0;
  platform::Signal<void()>::Id testPlayEnded_ = 0;
};

}  // namespace plumvale::test
