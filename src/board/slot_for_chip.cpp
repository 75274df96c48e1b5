/*
 * Keeps the link between a cell and its chip two-sided, and searches outward from a cell for lines
 * of equal chips. SetChip updates the old holder, the new holder and the chip's parentSlot
 * together, and mirrors the move into the chips grid of boardData. MatchAnaliz changes nothing on
 * the board: it counts equal neighbours in four directions and turns the counts into a
 * GameMainSolution. Both find the grid position through slot, which Awake looks up on the same
 * game object.
 */
#include "board/slot_for_chip.h"

#include "board/board_manager.h"
#include "board/slot.h"
#include "level/map_board_data.h"
#include "pieces/chip.h"
#include "platform/runtime/game_object.h"

namespace plumvale {

void SlotForChip::Awake() { slot = GetGameObject()->GetComponent<Slot>(); }

Slot* SlotForChip::operator[](Side side) const { return slot != nullptr ? (*slot)[side] : nullptr; }

void SlotForChip::SetChip(Chip* n) {
  // Null does not clear the holder; here a holder is emptied only as the source of a chip that
  // moves on.
  if (n == nullptr) return;
  SlotForChip* from = n->parentSlot.Get();
  if (chip.Get() == n && from == this) return;
  // The displaced chip loses its parentSlot only if that still points here, so a link it has since
  // gained elsewhere survives.
  if (Chip* old = chip.Get(); old != nullptr && old != n && old->parentSlot.Get() == this) {
    old->parentSlot.Reset();
  }
  chip = n;
  if (n->GetTransform().Parent() != nullptr) n->GetTransform().SetParent(&GetTransform(), true);
  MapBoardData* data = BoardManager::main != nullptr ? BoardManager::main->boardData : nullptr;
  // A chip keeps its old holder after Slot::SetChip(null); that holder may hold another
  // chip by now, which must stay where it is.
  if (from != nullptr && from != this) {
    if (from->chip.Get() == n) {
      from->chip.Reset();
      if (data != nullptr && from->slot != nullptr && InLevelGrid(from->slot->x, from->slot->y)) {
        data->chips[from->slot->x][from->slot->y] = -1;
      }
    }
  }
  n->parentSlot = this;
  if (data != nullptr && slot != nullptr && InLevelGrid(slot->x, slot->y)) {
    // A bring-down piece is recorded as 2 whatever its id.
    data->chips[slot->x][slot->y] = n->chipType == ChipType::BringDown ? 2 : n->id;
  }
}

std::optional<GameMainSolution> SlotForChip::MatchAnaliz(bool cpuAI) const {
  Chip* self = chip.Get();
  BoardManager* board = BoardManager::main;
  if (self == nullptr || slot == nullptr || board == nullptr || board->boardData == nullptr)
    return std::nullopt;
  if (!self->IsMatchable() || self->IsMuteki()) return std::nullopt;
  const int x = slot->x, y = slot->y;
  const int w = board->boardData->width, h = board->boardData->height;
  int sumH = 0, sumV = 0;

  // Counts outward without the starting cell and stops at the first cell that breaks the line. For
  // ids 3 3 [3] 3 5, left is 2 and right is 1.
  auto run = [&](int dx, int dy, int& sum) {
    int count = 0;
    for (int cx = x + dx, cy = y + dy; cx >= 0 && cy >= 0 && cx < w && cy < h; cx += dx, cy += dy) {
      Slot* s = board->GetSlot(cx, cy);
      if (s == nullptr || !s->canBeCrush) break;
      Chip* c = s->GetChip();
      if (c == nullptr || c->id != self->id || !c->IsMatchable()) break;
      sum += c->GetPotential();
      ++count;
    }
    return count;
  };
  const int right = run(1, 0, sumH);
  const int left = run(-1, 0, sumH);
  const int up = run(0, 1, sumV);
  const int down = run(0, -1, sumV);
  const int f = left + right;
  const int g = down + up;
  if (f <= 1 && g <= 1) return std::nullopt;

  GameMainSolution s;
  s.h = f >= 2;
  s.v = g >= 2;
  s.x = x;
  s.y = y;
  // The chip itself counts once: f = 2 with g = 2 gives 3 + 2 = 5, while f = 2 with g = 1 gives 1
  // + 2 = 3, as the short arm is dropped.
  s.count = (s.v ? g + 1 : 1) + (s.h ? f : 0);
  s.posH = right;
  s.posV = up;
  s.negH = left;
  s.negV = down;
  s.color = self->id;
  s.potential = (s.v ? sumV : 0) + (s.h ? sumH : 0) + self->GetPotential();
  // f leaves out the chip itself, so 3 means four in a row and 4 means five.
  if (f >= 4)
    ++s.itemBlock51Count;
  else if (f == 3)
    ++s.itemBlock41Count;
  if (g >= 4)
    ++s.itemBlock51Count;
  else if (g == 3)
    ++s.itemBlock41Count;
  if (f >= 2 && g >= 2) ++s.itemBlock33Count;

  if (cpuAI) {
    auto tally = [&](int cx, int cy) {
      Slot* cell = board->GetSlot(cx, cy);
      if (cell != nullptr && cell->IsExistRockCandy()) {
        ++s.aiBackStoneCount;
      } else {
        ++s.aiBackStoneNullCount;
        if (InLevelGrid(cx, cy) &&
            board->boardData->rescueGinerManSize[cx][cy] != RescueGingerManSize::Null) {
          ++s.aiBackStoneIncludeRescueGingerManCount;
        }
      }
    };
    if (s.h)
      for (int j = x - s.negH; j <= x + s.posH; ++j) tally(j, y);
    if (s.v)
      for (int j = y - s.negV; j <= y + s.posV; ++j) tally(x, j);
  }
  return s;
}

}  // namespace plumvale
