/*
 * Turns clicks on palette items into the manager's current selection and opens the extra panels
 * that belong to some items. The base class hooks up the item triggers in Start, handles the
 * shortcut keys and the selection marker, and then calls SelectItem, which the tabs extend with
 * their own panels. The manager's SelectedSpriteKey is the shared state: on being enabled again,
 * tabs compare it with their items to restore what they show.
 */
#include "editor/map_tool_select_object.h"

#include "editor/map_tool_manager.h"
#include "platform/input/input.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace quillon::gw::maptool {

using platform::GameObject;

namespace {

// Shows the panel when it was hidden and `open` holds; hides it otherwise.
void ToggleOpen(GameObject* panel, bool open) {
  if (panel == nullptr) return;
  panel->SetActive(open && !panel->ActiveSelf());
}

}  // namespace

void MapToolPointerTrigger::OnPointerClick(platform::PointerEventData& event) {
  // Iterates over a copy, so a listener may add to or clear onClick without invalidating the loop.
  auto listeners = onClick;
  for (auto& listener : listeners) listener(event);
}

// ---- Base ----

void MapToolSelectObject::Start() {
  // Meant to run once: a second run would append another listener to each trigger and handle every
  // click twice.
  if (!layoutGroup) return;
  platform::Ref<MapToolSelectObject> self(this);
  for (MapToolPointerTrigger* trigger :
       layoutGroup->GetComponentsInChildren<MapToolPointerTrigger>(true)) {
    platform::Ref<GameObject> item(trigger->GetGameObject());
    trigger->onClick.push_back([self, item](platform::PointerEventData&) {
      if (self && item) self->OnPointerClick(item.Get());
    });
  }
}

// The marker survives only if the item last clicked here is still the selected key; a choice made
// in another tab hides it.
void MapToolSelectObject::OnEnable() {
  if (!ObjSelectedObject) return;
  const bool current = selectedItem && MapToolManager::IsInstantiated() &&
                       selectedItem->GetName() == MapToolManager::Instance().SelectedSpriteKey;
  if (!current) ObjSelectedObject->SetActive(false);
}

void MapToolSelectObject::OnPointerClick(GameObject* item) {
  if (item == nullptr) return;
  selectedItem = item;
  // Shift is tested first, so it wins when both keys are held. Either shortcut returns before the
  // marker moves or the selection changes, though selectedItem already points to the clicked item.
  if (platform::Input::GetKey(platform::KeyCode::LeftShift)) {
    MapToolManager::OpenBlockSearchPage("obs", item->GetName());
    return;
  }
  if (platform::Input::GetKey(platform::KeyCode::LeftControl)) {
    MapToolManager::OpenBlockSearchPage("drop", item->GetName());
    return;
  }
  // A single marker serves the tab's items: it is moved under the clicked one, then its position
  // is reset.
  if (ObjSelectedObject) {
    ObjSelectedObject->GetTransform().SetParent(&item->GetTransform(), false);
    platform::RectOf(ObjSelectedObject.Get())->SetAnchoredPosition({0, 0});
    ObjSelectedObject->SetActive(true);
  }
  SelectItem(item);
}

void MapToolSelectObject::SelectItem(GameObject* item) {
  MapToolManager::Instance().OnSelectItem(menuType, item);
}

// ---- Slot tab ----

void MapToolSelectObjectTabSlot::Start() {
  MapToolSelectObject::Start();
  listSubMenuPanels = {ObjSubMenuPanelRotation, ObjSubMenuPanelMoving};
  for (auto& panel : listSubMenuPanels)
    if (panel) panel->SetActive(false);
}

void MapToolSelectObjectTabSlot::SelectItem(GameObject* item) {
  MapToolSelectObject::SelectItem(item);
  if (item != nullptr && item == ObjSubMenuItemRotation.Get())
    SetSubMenu(SubMenuType::Rotation);
  else if (item != nullptr && item == ObjSubMenuItemMoving.Get())
    SetSubMenu(SubMenuType::Moving);
  else
    SetSubMenu(SubMenuType::None);
}

void MapToolSelectObjectTabSlot::SetSubMenu(SubMenuType type) {
  // Clicking the same item again leaves its sub-menu open, unlike the lists driven by ToggleOpen.
  if (type == CurrentSubMenuType) return;
  for (auto& panel : listSubMenuPanels)
    if (panel) panel->SetActive(false);
  if (type == SubMenuType::Rotation && ObjSubMenuPanelRotation)
    ObjSubMenuPanelRotation->SetActive(true);
  if (type == SubMenuType::Moving && ObjSubMenuPanelMoving) ObjSubMenuPanelMoving->SetActive(true);
  CurrentSubMenuType = type;
}

// ---- Direction tab ----

std::vector<std::pair<std::string, GameObject*>> MapToolSelectObjectTabDirection::Panels() const {
  // Pairs an item's name with the panel it opens. Panels may be null; both callers cope with that.
  return {{"G", generatorMenu.Get()},         {"GS", generatorSpecialMenu.Get()},
          {"ImgRail", ObjListRail.Get()},     {"ImgTunnel", ObjListTunnel.Get()},
          {"ImgRibbon", ObjListRibbon.Get()}, {"ImgYarn", ObjListYarn.Get()}};
}

void MapToolSelectObjectTabDirection::SelectItem(GameObject* item) {
  MapToolSelectObject::SelectItem(item);
  const std::string name = item ? item->GetName() : std::string();
  // A second click on "G" closes generatorMenu again, while panels of other names are hidden on
  // either click.
  for (auto& [key, panel] : Panels()) ToggleOpen(panel, name == key);
}

void MapToolSelectObjectTabDirection::OnEnable() {
  MapToolSelectObject::OnEnable();
  const std::string& key = MapToolManager::Instance().SelectedSpriteKey;
  if (key.empty()) return;
  // Sets the state outright instead of toggling, so returning to the tab shows the selected key's
  // panel.
  for (auto& [name, panel] : Panels())
    if (panel) panel->SetActive(key == name);
}

void MapToolSelectObjectTabDirection::OnValueChangedDropLock(int index) {
  if (index < 0 || index >= static_cast<int>(ImageDropIcons.size())) return;
  GameObject* icon = ImageDropIcons[index].Get();
  // Selecting again matters just for the item in use; calling SelectItem directly leaves the
  // marker alone.
  if (icon != nullptr && icon == selectedItem.Get()) SelectItem(icon);
}

// ---- Obstacle tab ----

void MapToolSelectObjectObstacle::SelectItem(GameObject* item) {
  MapToolSelectObject::SelectItem(item);
  SetSubList(item ? item->GetName() : std::string());
}

void MapToolSelectObjectObstacle::OnEnable() {
  MapToolSelectObject::OnEnable();
  SetSubList(MapToolManager::Instance().SelectedSpriteKey);
}

void MapToolSelectObjectObstacle::SetSubList(const std::string& key) {
  ToggleOpen(MapToolSubParamList.Get(), key == "O6");
  if (MapToolSubParamList && MapToolSubParamList->ActiveSelf()) {
    static const char* const TITLES[] = {"Turn Count", "Num Count"};
    for (std::size_t i = 0; i < TextTitleParams.size() && i < 2; ++i)
      if (TextTitleParams[i]) TextTitleParams[i]->text = TITLES[i];
  }
  ToggleOpen(ListCement.Get(), key == "O8");
  ToggleOpen(ListNumberChocolate.Get(), key == "O13");
  ToggleOpen(ListSpriteDrink.Get(), key == "O11");
}

// ---- Rescue figures ----

void MapToolSelectObjectRescueBear::SelectItem(GameObject* item) {
  if (item == nullptr) return;
  const std::string& name = item->GetName();
  MapToolManager& manager = MapToolManager::Instance();
  // A name such as "RB2" is handed over as plain "RB", and the full name is stored after the call
  // so that it is the key that remains.
  manager.OnSelectItem(menuType, name.rfind("RB", 0) == 0 ? std::string("RB") : name);
  manager.SelectedSpriteKey = name;
}

}  // namespace quillon::gw::maptool
