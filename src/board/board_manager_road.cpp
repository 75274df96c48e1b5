/*
 * Sets up the entry and exit gates of a road board, plays the fill effect on them and fills cells
 * with milk tiles. The gate coordinates come from the board data, and the gate objects are held by
 * the manager so that a later call can replace them or attach effects to them. The slots must
 * exist first, because gates are positioned from them and tiles are filled through them. The first
 * fill follows the level's tile map and stores its highest row in GameMain, while later fills take
 * a whole row at a time.
 */
#include <algorithm>

#include "board/board_manager.h"
#include "board/slot.h"
#include "core/spawn/content_assistant.h"
#include "level/map_data.h"
#include "platform/runtime/game_object.h"
#include "play/game_main.h"

namespace plumvale {

namespace {
// Empties the handle as well, so it can be refilled at once; an empty handle is accepted.
void DestroyHeld(platform::Ref<platform::GameObject>& held) {
  if (platform::GameObject* go = held.Get()) platform::Destroy(go);
  held.Reset();
}
}  // namespace

void BoardManager::GenerateGlimmerwayGate() {
  if (boardData == nullptr || MapData::main == nullptr) return;
  MapBoardData& d = *boardData;
  // The last sub-board leads nowhere, so its exit is erased in the board data itself and later
  // readers see none either.
  if (CurrentMapIndex + 1 == MapData::main->SubMapCount()) {
    d.gateExitX = -1;
    d.gateExitY = -1;
  }
  // Equal coordinates also cover a board with neither gate, where all four values are -1.
  if (d.gateEnterX == d.gateExitX && d.gateEnterY == d.gateExitY) return;
  if (ContentAssistant::main == nullptr) return;
  DestroyHeld(objGlimmerwayGateEnter);
  objGlimmerwayGateEnter = ContentAssistant::main->GetItem("GlimmerwayGate");
  if (d.gateExitX != -1 && d.gateExitY != -1) {
    DestroyHeld(objGlimmerwayGateExit);
    DestroyHeld(objGlimmerwayGateExitArrow);
    objGlimmerwayGateExit = ContentAssistant::main->GetItem("GlimmerwayGate");
    objGlimmerwayGateExitArrow = ContentAssistant::main->GetItem("Eff_straw_arrow2");
    platform::GameObject* gate = objGlimmerwayGateExit.Get();
    if (platform::GameObject* arrow = objGlimmerwayGateExitArrow.Get()) {
      arrow->GetTransform().SetLocalRotation(180.0f);
      if (gate != nullptr) {
        // As a child of the gate the arrow shares its later move and turn, and its own 180 degrees
        // stay relative to the gate.
        arrow->GetTransform().SetParent(&gate->GetTransform(), false);
        arrow->GetTransform().SetLocalPosition({});
      }
    }
  }
  auto place = [&](platform::GameObject* gate, int x, int y) {
    Slot* s = GetSlot(x, y);
    if (gate == nullptr || s == nullptr) return;
    if (platform::GameObject* group = slotGroup.Get())
      gate->GetTransform().SetParent(&group->GetTransform(), false);
    platform::Vec3 at = s->GetTransform().Position();
    float turn = 0.0f;
    // Rows are tested before columns, so a gate at (0, 0) is turned 180 degrees and pushed down,
    // not left. A gate on the top row needs no turn, and one in an inner cell stays on its slot.
    if (y == 0) {
      turn = 180.0f;
      at.y -= arrowOffset;
    } else if (y == d.height - 1) {
      at.y += arrowOffset;
    } else if (x == 0) {
      turn = 90.0f;
      at.x -= arrowOffset;
    } else if (x == d.width - 1) {
      turn = -90.0f;
      at.x += arrowOffset;
    }
    gate->GetTransform().SetPosition(at);
    gate->GetTransform().SetLocalRotation(turn);
    StartEffectGlimmerwayGateFillMilk(true);
  };
  place(objGlimmerwayGateEnter.Get(), d.gateEnterX, d.gateEnterY);
  place(objGlimmerwayGateExit.Get(), d.gateExitX, d.gateExitY);
}

void BoardManager::StartEffectGlimmerwayGateFillMilk(bool isEnterGate) {
  if (!isEnterGate) DestroyHeld(objGlimmerwayGateExitArrow);
  platform::GameObject* gate = (isEnterGate ? objGlimmerwayGateEnter : objGlimmerwayGateExit).Get();
  if (gate == nullptr || ContentAssistant::main == nullptr) return;
  // Every fill routine of the exit cell ends here; its gate shows the effect once.
  if (!isEnterGate) {
    for (platform::Transform* child : gate->GetTransform().Children()) {
      if (child->GetGameObject()->GetName() == "Eff_GWmode_fillmilk") return;
    }
  }
  platform::GameObject* fx = ContentAssistant::main->GetItem("Eff_GWmode_fillmilk");
  if (fx == nullptr) return;
  // The child search above goes by this name, so it has to be set here for a second exit call to
  // find the effect.
  fx->SetName("Eff_GWmode_fillmilk");
  fx->GetTransform().SetParent(&gate->GetTransform(), false);
  fx->GetTransform().SetLocalPosition({});
  fx->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  fx->GetTransform().SetLocalRotation(isEnterGate ? 0.0f : 180.0f);
}

void BoardManager::GenerateMilkTileFirst() {
  GameMain* gm = GameMain::main;
  if (boardData == nullptr) return;
  // Stays 0 when no tile is filled. Tiles in rows 0 to 2 give 2, and cells without a slot do not
  // count.
  int highest = 0;
  for (int x = 0; x < boardData->width; ++x) {
    for (int y = 0; y < boardData->height; ++y) {
      if (!boardData->milkTile[x][y]) continue;
      if (Slot* s = GetSlot(x, y)) {
        s->FillMilkTile();
        highest = std::max(highest, y);
      }
    }
  }
  if (gm != nullptr) gm->curOreoMilkHeight = highest;
}

// Fills the row across the board's width without consulting the tile map, and does not itself
// update the height stored in GameMain.
void BoardManager::GenerateMilkTileRow(int height) {
  if (height < 0 || height > 8 || boardData == nullptr) return;
  for (int x = 0; x < boardData->width; ++x) {
    if (Slot* s = GetSlot(x, height)) s->FillMilkTile();
  }
}

}  // namespace plumvale
