// One screen size at a time: a headless app drawn offscreen at that size with the first scene's
// popup stack, interface hub and a store that sells, and the popups opened and filled as their
// openers fill them. The screens a player meets are looked at upright and lying, on a small and
// a tall phone.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "boosters/booster_notice_templates.h"
#include "core/profile/player_data_manager.h"
#include "level/map_data.h"
#include "level/popup_type.h"
#include "platform/input/input.h"
#include "platform/input/input_event.h"
#include "platform/render/graphics.h"
#include "platform/render/presentation.h"
#include "platform/render/render_world.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/render/sprite_registry.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/event_system.h"
#include "support/headless_app.h"
#include "support/screen_audit.h"
#include "support/test_output.h"
#include "tests/ui/popups/shop_fixture.h"
#include "ui/popup_manager.h"
#include "ui/popups/level_flow_templates.h"
#include "ui/ui_manager.h"

namespace plumvale::test {

struct ScreenSize {
  int width, height;
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};
// A phone upright and lying, a wide window and a tall phone.
inline const std::vector<ScreenSize>& ScreenSizes() {
  static const std::vector<ScreenSize> sizes = {{540, 960}, {960, 540}, {1280, 720}, {1080, 2400}};
  return sizes;
}

// The popups a template is made for, in type order.
std::vector<PopupType> PopupsWithLayouts();
// Fills an opened popup as its opener does; with `longest`, with the longest values its labels
// can hold (seven-digit scores, two-digit counts).
void FillAsOpened(Popup* popup, bool longest);

class ScreenAt {
 public:
  explicit ScreenAt(ScreenSize size) : size_(size) {
    platform::Input::Reset();
    platform::Screen::SetSize(size.width, size.height);
    offscreen_ = platform::SdlRenderBackend::CreateOffscreen(size.width, size.height);
    platform::Graphics::SetBackend(offscreen_.get());
    platform::Graphics::Sprites().SetRoot(std::string(PLUMVALE_SOURCE_DIR) + "/assets/sprites");
    platform::Graphics::Sprites().SetScale(
        platform::SpriteRegistry::ScaleForScreen(size.width, size.height));
    app_ = std::make_unique<HeadlessApp>();
    // The pointer is processed each frame; a picture is drawn only when asked for.
    platform::Presentation::Install(app_->Engine(), nullptr);
    LevelFlowTemplates::RegisterMissing();
    BoosterNoticeTemplates::RegisterMissing();
    app_->BuildScene("First", [this](platform::Scene&) {
      popups_ = platform::GameObject::Create("PopupManager")->AddComponent<PopupManager>();
      hub_ = platform::GameObject::Create("UIManager")->AddComponent<UIManager>();
      store_ = platform::GameObject::Create("IAPManager")->AddComponent<CardStore>();
      platform::GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
    });
    app_->StepFrames(1);
    store_->Open();
    PlayerDataManager::Instance().CurrentLevelNo = 12;
    ShopTest::SetCoinTable({{1, 60, 1}, {2, 140, 1}, {3, 220, 1}, {4, 320, 1}, {5, 650, 1}});
  }
  ~ScreenAt() {
    app_.reset();
    MapData::InstallMain(nullptr);
    platform::Graphics::Shutdown();
    platform::Graphics::SetBackend(nullptr);
    offscreen_.reset();
    platform::Input::Reset();
    platform::Screen::SetSize(540, 960);
  }
  ScreenAt(const ScreenAt&) = delete;
  ScreenAt& operator=(const ScreenAt&) = delete;

  HeadlessApp& App() { return *app_; }
  PopupManager& Popups() { return *popups_; }
  UIManager& Hub() { return *hub_; }
  ScreenAudit Audit() const { return ScreenAudit(size_.width, size_.height); }
  const ScreenSize& Size() const { return size_; }

  // Opens a popup as its opener would and lets its opening animation end.
  Popup* OpenSettled(PopupType type, bool longest = false) {
    Popup* popup = popups_->Open(type, {.enableBackCloseButton = true, .enableBlocking = true});
    FillAsOpened(popup, longest);
    app_->StepSeconds(3.2f);
    return popup;
  }
  // The coin counter's root while it shows above the popups, else none (below them the
  // popups' blocker covers it on purpose).
  platform::GameObject* CoinCounterOverPopups() {
    return hub_->IsCoinCurrencyShown() &&
                   hub_->CoinCurrencyDepth() == UIManager::COIN_DEPTH_OVER_POPUPS
               ? hub_->CoinCurrencyCanvas->GetGameObject()
               : nullptr;
  }
  // A tap at the centre of an object, through the pointer.
  void Tap(platform::GameObject* go) {
    const platform::Vec2 p = BoxOf(go).Centre();
    platform::Input::Feed(platform::InputEvent::MouseMove(p.x, p.y));
    platform::Input::Feed(platform::InputEvent::MouseDown(p.x, p.y));
    app_->StepFrames(1);
    platform::Input::Feed(platform::InputEvent::MouseUp(p.x, p.y));
    app_->StepFrames(1);
  }
  // The frame as drawn, kept in the tests' output folder under screens/<size>/<name>.png.
  platform::Bitmap Shoot(const std::string& name) {
    platform::RenderWorld::Get().Render(*offscreen_);
    platform::Bitmap frame = offscreen_->ReadPixels();
    const std::string file = "screens/" + size_.Name() + "/" + name + ".png";
    std::filesystem::create_directories(OutputPath(file).parent_path());
    EXPECT_TRUE(frame.WritePng(OutputPath(file).string())) << file;
    return frame;
  }

 private:
  ScreenSize size_;
  std::unique_ptr<platform::SdlRenderBackend> offscreen_;
  std::unique_ptr<HeadlessApp> app_;
  PopupManager* popups_ = nullptr;
  UIManager* hub_ = nullptr;
  CardStore* store_ = nullptr;
};

}  // namespace plumvale::test
