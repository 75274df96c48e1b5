#pragma once
// What a designer does with the pointer on the editor: tabs, palette items, strokes over the
// board's cells, the Save button and the answers to its popups. Built on the scripted input of
// editor_input.h, on a game run of editor_session.h.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../core/net/server_session.h"
#include "editor/map_tool_main_menu.h"
#include "editor/map_tool_manager.h"
#include "editor/map_tool_select_object.h"
#include "editor/map_tool_top_menu.h"
#include "editor_input.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "ui/popup_manager.h"

namespace editortest {

class DesignerHands {
 public:
  using MenuType = quillon::gw::maptool::MapToolMainMenu::MenuType;
  using Cells = std::vector<std::pair<int, int>>;

  explicit DesignerHands(nettest::GameRun& run) : run_(run), input_(run.App()) {}

  EditorInput& Input() { return input_; }
  static quillon::gw::maptool::MapToolManager& Manager() {
    return quillon::gw::maptool::MapToolManager::Instance();
  }

  platform::Vec2 CellPoint(int x, int y) {
    const platform::Vec3 s = platform::Camera::main()->WorldToScreenPoint(
        Manager().Slot(x, y)->objParent()->GetTransform().Position());
    return {s.x, s.y};
  }
  // One press at the first cell, moves over the others, the release at the last.
  void Stroke(const Cells& cells) {
    const platform::Vec2 first = CellPoint(cells.front().first, cells.front().second);
    platform::Input::Feed(platform::InputEvent::MouseMove(first.x, first.y));
    platform::Input::Feed(platform::InputEvent::MouseDown(first.x, first.y));
    run_.App().StepFrames(1);
    platform::Vec2 p = first;
    for (std::size_t i = 1; i < cells.size(); ++i) {
      p = CellPoint(cells[i].first, cells[i].second);
      platform::Input::Feed(platform::InputEvent::MouseMove(p.x, p.y));
      run_.App().StepFrames(1);
    }
    platform::Input::Feed(platform::InputEvent::MouseUp(p.x, p.y));
    run_.App().StepFrames(1);
  }
  static Cells Row(int y, int fromX, int toX) {
    Cells cells;
    for (int x = fromX; x <= toX; ++x) cells.emplace_back(x, y);
    return cells;
  }
  platform::GameObject* Panel(MenuType type) {
    return Manager().mainMenu->tabPanels[static_cast<int>(type)].Get();
  }
  void OpenTab(MenuType type) {
    platform::Toggle* toggle = Manager().mainMenu->tabToggles[static_cast<int>(type)].Get();
    if (!toggle->isOn()) input_.Tap(toggle->GetGameObject());
    ASSERT_TRUE(Panel(type)->ActiveInHierarchy());
  }
  // The palette item of that name in the open tab, clicked.
  void Choose(const std::string& key) {
    platform::GameObject* panel = Manager().objCurrentMainMenuTab.Get();
    ASSERT_NE(panel, nullptr);
    platform::GameObject* found = nullptr;
    for (auto* trigger :
         panel->GetComponentsInChildren<quillon::gw::maptool::MapToolPointerTrigger>())
      if (trigger->GetGameObject()->GetName() == key) found = trigger->GetGameObject();
    ASSERT_NE(found, nullptr) << key;
    input_.Tap(found);
  }
  // A named control anywhere in the open tab (the Mode tab's sub-level buttons), clicked.
  void Press(MenuType tab, const std::string& name) {
    OpenTab(tab);
    platform::GameObject* found = Child(Panel(tab), name);
    ASSERT_NE(found, nullptr) << name;
    ASSERT_TRUE(found->ActiveInHierarchy()) << name;
    input_.Tap(found);
  }
  // The common popup on top, once its opening tween has run.
  bool WaitForPopup(plumvale::PopupType type) {
    auto& popups = plumvale::PopupManager::Instance();
    if (!run_.StepUntil([&] { return popups.CurrentPopupType() == type; })) return false;
    run_.App().StepFrames(30);
    return true;
  }
  // The title of the popup on top ("" with none).
  static std::string PopupTitle() {
    plumvale::Popup* top = plumvale::PopupManager::Instance().CurrentPopup();
    platform::GameObject* title = top ? Child(top->GetGameObject(), "TextTitle") : nullptr;
    auto* text = title ? title->GetComponent<platform::Text>() : nullptr;
    return text ? text->text : std::string();
  }
  // The popup of that title on top, once its opening tween has run.
  bool WaitForPopupTitled(const std::string& title) {
    if (!run_.StepUntil([&] { return PopupTitle() == title; })) return false;
    run_.App().StepFrames(30);
    return true;
  }
  // Yes ("ButtonOK") or no on the yes/no popup on top.
  void Answer(bool yes) {
    auto& popups = plumvale::PopupManager::Instance();
    ASSERT_EQ(popups.CurrentPopupType(), plumvale::PopupType::PopupCommonYesNo);
    platform::GameObject* button =
        Child(popups.CurrentPopup()->GetGameObject(), yes ? "ButtonOK" : "ButtonNo");
    ASSERT_NE(button, nullptr);
    input_.Tap(button);
  }
  // The Save button and yes to "[Mobile] Save ?".
  void Save() {
    input_.Tap(Manager().topMenu->ButtonSaveMobile->GetGameObject());
    ASSERT_TRUE(WaitForPopup(plumvale::PopupType::PopupCommonYesNo));
    Answer(true);
  }

 private:
  nettest::GameRun& run_;
  EditorInput input_;
};

}  // namespace editortest
