/*
 * Turns a mouse press into the crush of a special chip. Update converts the mouse position to a
 * world point, and FireAt scans the cells column by column for the first chip that is neither
 * simple nor already being destroyed, counts a board event and then crushes that cell.
 */
#include "board/bomb_clicker.h"

#include "board/board_manager.h"
#include "board/slot.h"
#include "level/map_board_data.h"
#include "level/score_type.h"
#include "pieces/chip.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "play/game_main.h"

namespace plumvale {

bool BombClicker::FireAt(platform::Vec3 world) {
  BoardManager* board = BoardManager::main;
  if (board == nullptr || board->boardData == nullptr || GameMain::main == nullptr) return false;
  const float half = BoardManager::slotoffset / 2.0f;
  for (int x = 0; x < board->boardData->width; ++x) {
    for (int y = 0; y < board->boardData->height; ++y) {
      Slot* s = board->GetSlot(x, y);
      Chip* c = s != nullptr ? s->GetChip() : nullptr;
      if (c == nullptr || c->chipType == ChipType::SimpleChip || c->destroing) continue;
      const platform::Vec3 d = s->GetTransform().Position() - world;
      // The reach is a circle around the slot's centre, compared in squares to spare a root.
      if (d.x * d.x + d.y * d.y > half * half) continue;
      GameMain::main->EventCounter();
      board->SlotCrush(x, y, false, ScoreType::Match3, true, 0, -1, Side::Null, false, -1);
      return true;
    }
  }
  return false;
}

void BombClicker::Update() {
  platform::Camera* camera = platform::Camera::main();
  if (camera == nullptr || !platform::Input::GetMouseButtonDown(0)) return;
  FireAt(camera->ScreenToWorldPoint(platform::Input::mousePosition()));
}

}  // namespace plumvale
