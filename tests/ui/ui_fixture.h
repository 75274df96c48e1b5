// A headless app with the first scene's popup stack and interface hub, and popups that record
// what happened to them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/scenes/scene_control_manager.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "support/headless_app.h"
#include "ui/popup.h"
#include "ui/popup_common.h"
#include "ui/popup_manager.h"
#include "ui/popups/popup_starter_pack.h"
#include "ui/ui_manager.h"

namespace plumvale::test {

// A popup that counts its sounds of showing.
class PlainTestPopup : public Popup {
 public:
  // Goes up on each call, before the base class does its own part.
  int shows = 0;
  void SoundPlayShow() override {
    ++shows;
    Popup::SoundPlayShow();
  }
};

// Popup templates are registered first and the scene is built second, so a popup asked for in the
// very first frame already has its template.
class UiTest : public ::testing::Test {
 public:
  void SetUp() override {
    for (const char* name :
         {"PopupGameStart", "PopupSetting", "PopupGameQuit", "PopupShopCoin", "PopupCoinDoubleShop",
          "PopupConnectionLost", "PopupAppQuitCrossPromotion", "PopupSeansonSpinEventValentine",
          "PopupSeansonSpinEventChristmas"})
      RegisterPopup<PlainTestPopup>(name);
    RegisterPopup<PopupStarterPack>("PopupStarterPack");
    RegisterPopup<PopupCommonInfo>("PopupCommonInfo");
    // The popup stack is created before the hub. Both pointers stay null until this builder runs,
    // so tests use them only after SetUp.
    app.BuildScene("First", [this](platform::Scene&) {
      popups = platform::GameObject::Create("PopupManager")->AddComponent<PopupManager>();
      hub = platform::GameObject::Create("UIManager")->AddComponent<UIManager>();
    });
    app.StepFrames(1);
  }

  template <typename T>
  static void RegisterPopup(const std::string& name) {
    // The name is captured by copy because the factory runs later, when the reference passed in
    // may be gone.
    platform::Templates::Register(name, [name] {
      auto* go = platform::GameObject::Create(name);
      go->AddComponent<T>();
      return go;
    });
  }

  PopupManager& Popups() { return *popups; }
  // Sets the field alone and loads no scene, so a test can pose as the lobby or a level while
  // keeping the same popup stack and hub.
  static void InScene(SceneType type) { SceneControlManager::Instance().CurrentSceneType = type; }

  HeadlessApp app;
  PopupManager* popups = nullptr;
  UIManager* hub = nullptr;
  std::vector<std::string> ran;
};

}  // namespace plumvale::test
