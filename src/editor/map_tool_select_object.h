#pragma once
// The palettes of the editor's tabs. Every item is an object named by its palette key; a click
// makes that key the one painting applies (with left Shift or left Control held it opens the
// block-usage search page instead). The tab palettes also open their sub-palettes and panels.

#include <functional>
#include <string>
#include <vector>

#include "editor/map_tool_main_menu.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/ui/event_system.h"

namespace platform {
class GameObject;
class Text;
class InputField;
class Toggle;
}  // namespace platform

namespace quillon::gw::maptool {

class MapToolGeneratorMenu;
class MapToolGeneratorSpecialMenu;

// The pointer-event trigger of a palette item: a click reaches every listener.
class MapToolPointerTrigger : public platform::Component, public platform::IPointerClickHandler {
 public:
  std::vector<std::function<void(platform::PointerEventData&)>> onClick;
  void OnPointerClick(platform::PointerEventData& event) override;
};

class MapToolSelectObject : public platform::Component {
 public:
  platform::Ref<platform::GameObject> layoutGroup;
  MapToolMainMenu::MenuType menuType = MapToolMainMenu::MenuType::Block;
  platform::Ref<platform::GameObject> ObjSelectedObject;
  platform::Ref<platform::GameObject> selectedItem;

  void OnPointerClick(platform::GameObject* item);
  virtual void SelectItem(platform::GameObject* item);

 protected:
  void Start() override;
  void OnEnable() override;
};

class MapToolSelectObjectTabSlot : public MapToolSelectObject {
 public:
  enum class SubMenuType { None = 0, Rotation = 1, Moving = 2 };
  platform::Ref<platform::GameObject> ObjSubMenuItemRotation, ObjSubMenuItemMoving;
  platform::Ref<platform::GameObject> ObjSubMenuPanelRotation, ObjSubMenuPanelMoving;
  std::vector<platform::Ref<platform::GameObject>> listSubMenuPanels;
  SubMenuType CurrentSubMenuType = SubMenuType::None;

  void SelectItem(platform::GameObject* item) override;
  void SetSubMenu(SubMenuType type);

 protected:
  void Start() override;
};

class MapToolSelectObjectTabDirection : public MapToolSelectObject {
 public:
  platform::Ref<platform::GameObject> generatorMenu, generatorSpecialMenu;
  platform::Ref<platform::GameObject> ObjListRail, ObjListTunnel, ObjListRibbon, ObjListYarn;
  // The four drop-direction items, by direction (Down, Right, Left, Up); each group holds a lock
  // toggle.
  std::vector<platform::Ref<platform::GameObject>> ImageDropIcons;

  void SelectItem(platform::GameObject* item) override;
  void OnValueChangedDropLock(int index);

 protected:
  void OnEnable() override;

 private:
  std::vector<std::pair<std::string, platform::GameObject*>> Panels() const;
};

class MapToolSelectObjectObstacle : public MapToolSelectObject {
 public:
  platform::Ref<platform::GameObject> MapToolSubParamList;
  std::vector<platform::Ref<platform::Text>> TextTitleParams;
  std::vector<platform::Ref<platform::InputField>> InputFieldParams;
  platform::Ref<platform::GameObject> ListCement, ListNumberChocolate, ListSpriteDrink;

  void SelectItem(platform::GameObject* item) override;
  void SetSubList(const std::string& key);

 protected:
  void OnEnable() override;
};

class MapToolSelectObjectRescueBear : public MapToolSelectObject {
 public:
  void SelectItem(platform::GameObject* item) override;
};

// Sub-palettes: they behave exactly like the base.
class MapToolSelectObjectSubMenuCement : public MapToolSelectObject {};
class MapToolSelectObjectSubMenuNumberChocolate : public MapToolSelectObject {};
class MapToolSelectObjectSubMenuRail : public MapToolSelectObject {};
class MapToolSelectObjectSubMenuRibbon : public MapToolSelectObject {};
class MapToolSelectObjectSubMenuSpriteDrink : public MapToolSelectObject {};
class MapToolSelectObjectSubMenuTunnel : public MapToolSelectObject {};

}  // namespace quillon::gw::maptool
