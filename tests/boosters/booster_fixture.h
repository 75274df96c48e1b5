// A headless game scene with the booster bar, platform services online or offline, and popups
// of the routed types that record their opening.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "boosters/booster.h"
#include "boosters/button_booster.h"
#include "core/analytics/app_event_manager.h"
#include "core/di/app_services.h"
#include "core/profile/player_data_manager.h"
#include "platform/input/input.h"
#include "platform/runtime/templates.h"
#include "platform/services/platform_services.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "support/play_fixture.h"
#include "ui/hud/c_panel_game_ui.h"
#include "ui/hud/in_game_ui_orientation_variable.h"
#include "ui/popup_manager.h"

namespace plumvale::test {

class BoosterTest : public PlayTest {
 protected:
  void SetUp() override {
    platform::PlatformServicesOptions options;
    options.dataDirArgument = app.DataDir();
    options.inMemoryPreferences = true;
    options.probeServer = false;
    options.installSettings = false;
    services = std::make_unique<platform::PlatformServices>(options);
    AppServices::Bind(services.get());
    SetOnline(true);
    platform::Templates::Register("PopupShopCoin", [] {
      auto* go = platform::GameObject::Create("PopupShopCoin");
      go->AddComponent<Popup>();
      return go;
    });
    PlayTest::SetUp();
    PlayerDataManager::Instance().BoosterCount = {1, 1, 1, 1, 1, 1, 1, 1};
    PlayerDataManager::Instance().SetCoinValue(0);
    AppEventManager::Instance().sentEvents.clear();
    AppEventManager::m_TempBox.listUsedBoosterOrder.clear();
  }
  void TearDown() override {
    PlayTest::TearDown();
    AppServices::Bind(nullptr);
  }
  // A board without any move would shuffle at the turn end and move the chips the tests watch.
  void Start(const std::shared_ptr<MapData>& level, uint32_t seed = 1) {
    KeepOneMoveInTheCorner(*level);
    PlayTest::Start(level, seed);
  }
  void SetOnline(bool online) {
    services->Reachability().SetStatus(online ? platform::NetStatus::Verified
                                              : platform::NetStatus::Offline);
  }
  // The bar's booster at a bar position (0 hammer, 1 candy pack, 2 H bomb, 3 V bomb, 4 shuffle).
  Booster& Bar(size_t i) { return *CPanelGameUI::Instance().varPortrait->boosterUI.at(i); }
  // A press on the button, as the player's tap on it.
  void Press(size_t i) {
    Bar(i).GetGameObject()->GetComponent<ButtonBooster>()->UseBoosterInterface();
  }
  // The player's own tap on the button: the pointer pressed and released on its middle, once the
  // bar has slid in. The interface takes pointer events from the first such tap on.
  void TapButton(size_t i) {
    if (!interfaceEvents) {
      interfaceEvents = platform::GameObject::Create("EventSystem");
      interfaceEvents->AddComponent<platform::EventSystem>();
    }
    if (!interfaceHooked) {
      interfaceHooked = true;
      app.Engine().AddPhaseHook(platform::FramePhase::Input, [] {
        if (platform::EventSystem* es = platform::EventSystem::current()) es->Process();
      });
    }
    app.StepFrames(100);
    platform::Vec3 c[4];
    platform::RectOf(Bar(i).GetGameObject())->GetWorldCorners(c);
    pointer->PressAt({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    pointer->Release();
  }
  static int Count(BoosterType t) {
    return PlayerDataManager::Instance().BoosterCount[static_cast<size_t>(t)];
  }
  static void SetCount(BoosterType t, int n) {
    PlayerDataManager::Instance().BoosterCount[static_cast<size_t>(t)] = n;
  }
  static bool Sent(const std::string& name) {
    for (const auto& e : AppEventManager::Instance().sentEvents)
      if (e == name) return true;
    return false;
  }
  // The back key, down and up (the scripted pointer begins each input frame).
  void Escape() {
    for (bool down : {true, false}) {
      platform::Input::Feed(platform::InputEvent::Key(platform::KeyCode::Escape, down));
      app.StepFrames(1);
    }
  }
  // Steps until the armed booster has been used and the turn after it has ended.
  bool StepUntilUsed(Booster& b, int maxFrames = 600) {
    if (!app.StepUntil([&] { return !b.onSelect; }, maxFrames)) return false;
    return StepUntilTurnEnd();
  }
  std::unique_ptr<platform::PlatformServices> services;
  platform::Ref<platform::GameObject> interfaceEvents;
  bool interfaceHooked = false;
};

}  // namespace plumvale::test
