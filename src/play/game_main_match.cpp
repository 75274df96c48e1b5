// Match resolution: every frame the whole board is analysed and the one match of highest
// potential is resolved; the cascade that follows is resolved frame by frame the same way.

#include "play/game_main.h"

#include <vector>

#include "board/board_manager.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "level/map_data.h"
#include "pieces/chip.h"
#include "pieces/simple_chip.h"
#include "platform/routine/routine.h"
#include "play/match_rules.h"

namespace plumvale {

platform::Routine GameMain::FindingSolutionsRoutine() {
  // Runs on the second scheduler, which outlives this object: stop once another controller
  // took over or this one is gone.
  GameMain* self = this;
  while (GameMain::main == self) {
    // Bonus time counts as well, since isPlaying is already false when the finale's cascades need
    // resolving.
    if ((isPlaying || isBonusTime) && BoardManager::main != nullptr &&
        BoardManager::main->slotGroup != nullptr) {
      // The analysis is made anew each frame because resolving one match changes the board and can
      // make the other solutions stale.
      std::vector<Solution> solutions = FindSolutions();
      const int best = PickHighestPotential(solutions);
      // A negative index means no match was found, and the frame passes without a change.
      if (best >= 0) MatchSolution(solutions[static_cast<size_t>(best)]);
    }
    co_await platform::NextFrame();
  }
}

// Asks each occupied cell for the match it sees from its own place. Results that overlap are not
// merged, which does no harm as just one is resolved per frame.
std::vector<GameMain::Solution> GameMain::FindSolutions() {
  std::vector<Solution> out;
  BoardManager* board = BoardManager::main;
  if (board == nullptr || board->boardData == nullptr) return out;
  for (int x = 0; x < MapData::MaxWidth; ++x) {
    for (int y = 0; y < MapData::MaxHeight; ++y) {
      if (!board->boardData->slots[x][y]) continue;
      Slot* slot = board->GetSlot(x, y);
      if (slot == nullptr || slot->slotForChip == nullptr) continue;
      if (auto s = slot->slotForChip->MatchAnaliz(false)) out.push_back(*s);
    }
  }
  return out;
}

namespace {

struct MatchCell {
  int x;
  int y;
};

// Decides whether a run goes on through this cell. A missing slot, one that may not be crushed, an
// empty one or a chip of another id ends it.
bool TakesPart(BoardManager* board, int x, int y, int color) {
  Slot* s = board->GetSlot(x, y);
  if (s == nullptr || !s->canBeCrush) return false;
  Chip* c = s->GetChip();
  return c != nullptr && c->id == color && c->IsMatchable();
}

}  // namespace

// Rebuilds the matched cells from the anchor, picks the cell for a special piece, then crushes. A
// match that earns a special piece pulls its plain chips towards that cell; an ordinary one just
// crushes all cells alike.
void GameMain::MatchSolution(const Solution& solution) {
  EventCounter();
  BoardManager* board = BoardManager::main;
  if (board == nullptr) return;
  Slot* anchor = board->GetSlot(solution.x, solution.y);
  // The anchor is checked once more before use, since its chip's id is the colour that the walks
  // below compare with.
  if (anchor == nullptr || anchor->GetChip() == nullptr || !anchor->canBeCrush ||
      !anchor->GetChip()->IsMatchable()) {
    return;
  }
  const int color = anchor->GetChip()->id;

  std::vector<MatchCell> cells;
  int bestMovement = -1;
  int specialX = solution.x;
  int specialY = solution.y;
  int fromCrushId = color;
  // The special piece goes to the cell with the highest movementID. Ids 0, 0, 7, 0 choose the
  // third cell. On a tie the cell considered first wins, and the anchor comes last. The slot and
  // chip are not checked for null, so pass only cells that TakesPart accepted or the anchor.
  auto consider = [&](int x, int y) {
    Chip* c = board->GetSlot(x, y)->GetChip();
    if (c->movementID > bestMovement) {
      bestMovement = c->movementID;
      specialX = x;
      specialY = y;
      fromCrushId = c->id;
    }
    cells.push_back({x, y});
  };
  // Walks right and then left until the first cell that does not take part. A direction the
  // solution does not flag is left out, even if equal chips lie there.
  if (solution.h) {
    for (int x = solution.x + 1; x < MapData::MaxWidth && TakesPart(board, x, solution.y, color);
         ++x)
      consider(x, solution.y);
    for (int x = solution.x - 1; x >= 0 && TakesPart(board, x, solution.y, color); --x)
      consider(x, solution.y);
  }
  if (solution.v) {
    for (int y = solution.y + 1; y < MapData::MaxHeight && TakesPart(board, solution.x, y, color);
         ++y)
      consider(solution.x, y);
    for (int y = solution.y - 1; y >= 0 && TakesPart(board, solution.x, y, color); --y)
      consider(solution.x, y);
  }
  // Both walks start one step away from the anchor, so it is added here exactly once, even for a
  // cross of two runs.
  consider(solution.x, solution.y);

  bool doPaintJelly = false;
  if (MapData::main != nullptr && MapData::main->target == GoalTarget::Jelly) {
    // One painted cell is enough: the flag then goes to every crushed cell of the match.
    for (const MatchCell& c : cells) {
      Slot* s = board->GetSlot(c.x, c.y);
      if (s != nullptr && s->IsPaintedJelly) doPaintJelly = true;
    }
  }

  const MatchSpecial special =
      DecideMatchSpecial(solution.count, solution.h, solution.v, solution.posH + solution.negH,
                         solution.posV + solution.negV);
  if (special != MatchSpecial::None) {
    IncCombo();
    ScoreType scoreType = ScoreType::MakeItem4x1;
    CollectBlockType goal = CollectBlockType::MakeVBomb;
    // HBomb and VBomb score alike and differ only in the goal they count towards.
    switch (special) {
      case MatchSpecial::VBomb:
        scoreType = ScoreType::MakeItem4x1;
        goal = CollectBlockType::MakeVBomb;
        break;
      case MatchSpecial::HBomb:
        scoreType = ScoreType::MakeItem4x1;
        goal = CollectBlockType::MakeHBomb;
        break;
      case MatchSpecial::SimpleBomb:
        scoreType = ScoreType::MakeItem3x3;
        goal = CollectBlockType::MakeSimpleBomb;
        break;
      case MatchSpecial::RainbowBomb:
        scoreType = ScoreType::MakeItem5x1;
        goal = CollectBlockType::MakeRainbowChip;
        break;
      case MatchSpecial::None:
        break;
    }
    // This cell is crushed before the new piece is made, or the crush would hit the piece itself.
    // It carries the score for the whole match, with the count less one: 3 for a match of four.
    board->SlotCrush(specialX, specialY, true, scoreType, true, solution.count - 1, fromCrushId,
                     Side::Null, doPaintJelly, -1);
    // The old chip can still be in the slot after the crush, so it is hidden before the new piece
    // takes its place.
    if (Slot* s = board->GetSlot(specialX, specialY); s != nullptr && s->GetChip() != nullptr) {
      s->GetChip()->HideChip(true);
    }
    const platform::Vec3 at = board->GetSlotPosition(specialX, specialY);
    switch (special) {
      case MatchSpecial::VBomb:
        board->GetNewColorVBomb(specialX, specialY, at, solution.color, true);
        break;
      case MatchSpecial::HBomb:
        board->GetNewColorHBomb(specialX, specialY, at, solution.color, true);
        break;
      case MatchSpecial::SimpleBomb:
        board->GetNewBomb(specialX, specialY, at, solution.color, true);
        break;
      case MatchSpecial::RainbowBomb:
        board->GetNewRainbowBomb(specialX, specialY, at, true);
        break;
      case MatchSpecial::None:
        break;
    }
    // A rainbow piece has no colour of its own here, so its goal is counted with 0.
    DecreaseCollectMakeSpecialBlock(static_cast<int>(goal), at,
                                    special == MatchSpecial::RainbowBomb ? 0 : solution.color);
    // The cell now holds the new piece, and leaving it in the list would crush that piece in the
    // loop below.
    std::erase_if(cells, [&](const MatchCell& c) { return c.x == specialX && c.y == specialY; });
    SoundSFX::PlayCap(SFXIndex::Fusion);
    for (const MatchCell& c : cells) {
      Slot* s = board->GetSlot(c.x, c.y);
      Chip* chip = s != nullptr ? s->GetChip() : nullptr;
      if (chip == nullptr) continue;
      const bool plain = dynamic_cast<SimpleChip*>(chip) != nullptr;
      const bool blockerHit = board->SlotCrush(c.x, c.y, true, ScoreType::None, !plain, 0,
                                               fromCrushId, Side::Null, doPaintJelly, -1);
      // Plain chips move into the new piece unless the crush reported a blocker. Other chips are
      // not combined.
      if (!blockerHit && plain) chip->CombineBomb(specialX, specialY);
    }
  } else {
    // The cells are crushed without a score, and the match is then scored once, after the combo
    // has been raised.
    for (const MatchCell& c : cells) {
      board->SlotCrush(c.x, c.y, true, ScoreType::None, true, 0, fromCrushId, Side::Null,
                       doPaintJelly, -1);
    }
    IncCombo();
    board->SetScore(specialX, specialY, ScoreType::Match3, fromCrushId, 0);
  }
}

}  // namespace plumvale
