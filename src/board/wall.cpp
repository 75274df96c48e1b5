/*
 * Turns a wall's placement into blocked sides on the slots around it. Both kinds first check that
 * the two cells they part are slots, and only then cut the straight link from both its ends; Wall
 * goes on to cut two diagonals.
 */
#include "board/wall.h"

#include "board/board_manager.h"
#include "board/slot.h"
#include "level/map_board_data.h"
#include "platform/runtime/game_object.h"

namespace plumvale {

namespace {
bool BothCells(int x1, int y1, int x2, int y2) {
  BoardManager* board = BoardManager::main;
  if (board == nullptr || board->boardData == nullptr) return false;
  return board->boardData->GetSlot(x1, y1) && board->boardData->GetSlot(x2, y2);
}

void Cut(Slot* s, Side side) {
  if (s != nullptr) s->SetWall(side);
}

void CutStraight(bool h, int x, int y) {
  // Needs no null check, as BothCells has already answered false for a missing board.
  BoardManager* board = BoardManager::main;
  if (h) {
    Cut(board->GetNearSlot(x, y, Side::Top), Side::Bottom);
    Cut(board->GetSlot(x, y), Side::Top);
  } else {
    Cut(board->GetNearSlot(x, y, Side::Right), Side::Left);
    Cut(board->GetSlot(x, y), Side::Right);
  }
}
}  // namespace

void Wall::Initialize() {
  const bool both = h ? BothCells(x, y, x, y + 1) : BothCells(x, y, x + 1, y);
  if (!both) {
    platform::Destroy(GetGameObject());
    return;
  }
  BoardManager* board = BoardManager::main;
  CutStraight(h, x, y);
  if (h) {
    // For a wall at (4, 3) this closes the diagonals into (4, 3) from (3, 4) and (5, 4).
    Cut(board->GetNearSlot(x, y, Side::TopLeft), Side::BottomRight);
    Cut(board->GetNearSlot(x, y, Side::TopRight), Side::BottomLeft);
  } else {
    // For a wall at (4, 3) the diagonals closed here lead into (5, 3), from (4, 4) and (4, 2).
    Cut(board->GetNearSlot(x, y, Side::Top), Side::BottomRight);
    Cut(board->GetNearSlot(x, y, Side::Bottom), Side::TopRight);
  }
}

void DropWall::Initialize() {
  const bool both = h ? BothCells(x, y, x, y + 1) : BothCells(x, y, x + 1, y);
  if (!both) {
    platform::Destroy(GetGameObject());
    return;
  }
  CutStraight(h, x, y);
}

}  // namespace plumvale
