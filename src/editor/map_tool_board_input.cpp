#include "editor/map_tool_board_input.h"

#include "editor/map_tool_manager.h"
#include "platform/input/collider_2d.h"
#include "platform/input/input.h"
#include "platform/input/physics_2d.h"
#include "platform/render/camera.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/event_system.h"

namespace quillon::gw::maptool {

void MapToolBoardInput::Start() {
  // Each cell object takes the hits of its square (cell units of 100).
  for (auto& slot : MapToolManager::Instance().SlotsInfo) {
    platform::GameObject* cell = slot ? slot->objParent() : nullptr;
    if (cell == nullptr || cell->GetComponent<platform::BoxCollider2D>()) continue;
    cell->AddComponent<platform::BoxCollider2D>()->size = {100, 100};
  }
}

void MapToolBoardInput::Update() {
  MapToolManager& manager = MapToolManager::Instance();
  // The primary button's release is the controller's; the other button ends its stroke here.
  if (platform::Input::GetMouseButtonUp(1)) manager.prevInputDownSlot.Reset();
  for (int button : {0, 1}) {
    // A quick tap can press and release within one frame: it paints all the same.
    if (!platform::Input::GetMouseButton(button) && !platform::Input::GetMouseButtonDown(button))
      continue;
    PaintUnderPointer(manager, button);
    if (platform::Input::GetMouseButtonUp(button)) manager.prevInputDownSlot.Reset();
    return;
  }
}

void MapToolBoardInput::PaintUnderPointer(MapToolManager& manager, int button) {
  const platform::Vec3 mouse = platform::Input::mousePosition();
  if (platform::EventSystem::RaycastTop({mouse.x, mouse.y}) != nullptr) return;
  platform::Camera* camera = platform::Camera::main();
  if (camera == nullptr) return;
  const platform::Vec3 world = camera->ScreenToWorldPoint({mouse.x, mouse.y, 10});
  for (platform::Collider2D* hit : platform::Physics2D::OverlapPointAll({world.x, world.y})) {
    platform::GameObject* go = hit->GetGameObject();
    if (go == nullptr || go->Parent() == nullptr || go->Parent()->GetName() != "MapToolBoard")
      continue;
    manager.OnSelectSlot(go, button);
    return;
  }
}

}  // namespace quillon::gw::maptool
