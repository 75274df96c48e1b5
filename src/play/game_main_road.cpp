/*
 * Spreads milk over the road cells of a board, notices when the road reaches the exit and then
 * takes the level to its next sub-board. A routine repeats this each frame: a recursive fill from
 * the gate, another from filled cells the first did not reach, and a sweep that carries milk into
 * neighbouring cells. The two fills share the isChecked marks, cleared at the start of each turn.
 * Once the road is connected the fills rest until the sub-board has changed and the flags are
 * cleared.
 */
#include "board/board_manager.h"
#include "board/slot.h"
#include "core/util/util_manager.h"
#include "level/map_data.h"
#include "pieces/goals/connection_obj.h"
#include "pieces/goals/rescue_friend.h"
#include "play/game_main.h"

namespace plumvale {

namespace {
constexpr float ROAD_START_DELAY = 0.6f;
constexpr float ROAD_SETTLE_SECONDS = 0.1f;

bool IsDiagonal(Side side) {
  return side == Side::TopLeft || side == Side::TopRight || side == Side::BottomRight ||
         side == Side::BottomLeft;
}

bool InRoadGrid(int x, int y) {
  return x >= 0 && y >= 0 && x < GameMain::ROAD_GRID_WIDTH && y < GameMain::ROAD_GRID_HEIGHT;
}

// Valid only for coordinates that passed InRoadGrid; others would fall on another cell's mark or
// outside the array.
size_t Mark(int x, int y) { return static_cast<size_t>(y + x * GameMain::ROAD_GRID_HEIGHT); }

// Milk never enters a rock-candy or rail cell.
bool TakesMilk(const Slot* s) { return s != nullptr && !s->IsExistRockCandy() && !s->isRailRoad; }
}  // namespace

platform::Routine GameMain::GlimmerwayRoutine() {
  co_await platform::Seconds(ROAD_START_DELAY);
  while (true) {
    isChecked.fill(false);
    if (isConnectedGlimmerway && isTurnResultEnd) co_await waitConnectedGlimmerway();
    BoardManager* board = BoardManager::main;
    if (!isConnectedGlimmerway && board != nullptr && board->boardData != nullptr) {
      if (CheckGlimmerway(board->boardData->gateEnterX, board->boardData->gateEnterY) ||
          RemainCheckGlimmerway())
        isConnectedGlimmerway = true;
    }
    CheckRemainSlotHaveToFillMilk();
    co_await platform::NextFrame();
  }
}

// True means that the exit was reached and no friend is left to rescue. False says nothing about
// how far the milk came, as cells are filled along the way.
bool GameMain::CheckGlimmerway(int x, int y) {
  if (!isPlaying) return false;
  BoardManager* board = BoardManager::main;
  if (board == nullptr || board->boardData == nullptr || !InRoadGrid(x, y)) return false;
  // Marked before the recursion, so neighbours that lead back here do not call each other without
  // end.
  isChecked[Mark(x, y)] = true;
  Slot* s = board->GetSlot(x, y);
  if (!TakesMilk(s)) return false;
  s->FillMilk();
  if (BlockInterface* block = s->GetBlock()) {
    if (auto* rescue = dynamic_cast<RescueFriend*>(block)) {
      rescue->Rescue();
    } else if (auto* piece = dynamic_cast<ConnectionObj*>(block)) {
      piece->Rescue();
    }
  }
  for (Side side : UtilManager::allSides) {
    const Slot* n = (*s)[side];
    if (n == nullptr || !InRoadGrid(n->x, n->y) || board->GetSlot(n->x, n->y) == nullptr) continue;
    if (isChecked[Mark(n->x, n->y)]) continue;
    if (!s->IsEnableContinuousDiagonalFill()) continue;
    // Milk crosses a corner only when the filling beside it has started; straight neighbours need
    // no such test.
    if (IsDiagonal(side) && !s->HasStartedFillingNextTo(side)) continue;
    if (CheckGlimmerway(n->x, n->y)) return true;
  }
  if (board->boardData->IsExitPosition(x, y)) {
    // Records that the exit was reached even if friends still remain and the result is false.
    isConnectedOnlyGlimmerway = true;
    return board->remainRescueFriendInBoard == 0;
  }
  return false;
}

bool GameMain::RemainCheckGlimmerway() {
  BoardManager* board = BoardManager::main;
  if (board == nullptr) return false;
  for (int x = 0; x < ROAD_GRID_WIDTH; ++x) {
    for (int y = 0; y < ROAD_GRID_HEIGHT; ++y) {
      if (isChecked[Mark(x, y)]) continue;
      const Slot* s = board->GetSlot(x, y);
      // Starts from filled cells that the gate's fill left unmarked, such as a stretch cut off
      // from the gate.
      if (s != nullptr && s->IsFilledSweet && CheckGlimmerway(x, y)) return true;
    }
  }
  return false;
}

// Starts milk in cells beside filled ones and returns true when no unfilled cell that takes milk
// has a filled straight neighbour. waitConnectedGlimmerway repeats it until then.
bool GameMain::CheckRemainSlotHaveToFillMilk() {
  BoardManager* board = BoardManager::main;
  if (board == nullptr) return true;
  bool stopped = true;
  for (int x = 0; x < ROAD_GRID_WIDTH; ++x) {
    for (int y = 0; y < ROAD_GRID_HEIGHT; ++y) {
      Slot* s = board->GetSlot(x, y);
      if (!TakesMilk(s)) continue;
      for (Side side : UtilManager::allSides) {
        const Slot* n = (*s)[side];
        if (n == nullptr) continue;
        if (IsDiagonal(side) && !s->HasStartedFillingNextTo(side)) continue;
        if (n->IsFilledSweet && !s->IsFilledSweet) {
          s->FillMilk();
          break;
        }
      }
      if (s->IsFilledSweet) continue;
      for (Side side : UtilManager::straightSides) {
        const Slot* n = (*s)[side];
        if (n != nullptr && n->IsFilledSweet) stopped = false;
      }
    }
  }
  return stopped;
}

platform::Routine GameMain::waitConnectedGlimmerway() {
  if (MapData::main == nullptr || MapData::main->target != GoalTarget::Glimmerway) co_return;
  co_await UtilManager::WaitFor([this] { return CanIWait(); }, ROAD_SETTLE_SECONDS);
  while (!CheckRemainSlotHaveToFillMilk() || !IsCompletedThrowCollectItem())
    co_await platform::NextFrame();
  while (SpewingCandyFactoryCount > 0) co_await platform::NextFrame();
  BoardManager* board = BoardManager::main;
  if (board == nullptr) co_return;
  // Compared after the change, because an unchanged index is the sign that there was no further
  // sub-board.
  const int before = board->CurrentMapIndex;
  co_await board->GoNextMapOrClear();
  // On the last sub-board the road stays connected: the level ends on its goal counters.
  if (BoardManager::main == nullptr || BoardManager::main->CurrentMapIndex == before) co_return;
  isConnectedGlimmerway = false;
  isConnectedOnlyGlimmerway = false;
}

}  // namespace plumvale
