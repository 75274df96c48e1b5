// Move search, the hint and the shuffles of the level controller.

#include <algorithm>
#include <array>

#include "board/board_manager.h"
#include "board/board_random.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "core/spawn/spawn_string_effect.h"
#include "core/util/util_manager.h"
#include "effects/bomb_mix_effect.h"
#include "level/map_board_data.h"
#include "level/map_data.h"
#include "pieces/chip.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "play/animation_assistant.h"
#include "play/game_main.h"

namespace plumvale {

namespace {

// The pair search covers this grid whatever size the board has, and FindMoves clamps the board's
// own width and height to it. The copies below take their array sizes from these two limits.
constexpr int MAX_WIDTH = 9;
constexpr int MAX_HEIGHT = 9;
// Shuffle tests this before it runs a round, so up to 1001 rounds run and an arrangement found in
// the last of them still counts as a success.
constexpr int SHUFFLE_ROUND_LIMIT = 1001;
constexpr float HINT_SETTLE_SECONDS = 0.5f;
// Counted in scaled game time after the settle wait. A moment in which CanIWait is false throws
// the count away.
constexpr float HINT_IDLE_SECONDS = 7.0f;

// The pairs of the combination table as a grid over the chip kinds, so a pair test is one load.
struct MixTable {
  // Kinds with codes 0 to 15 have a place in the grid. For other codes Contains asks the
  // combination table itself.
  static constexpr int KINDS = 16;
  std::array<bool, KINDS * KINDS> pair{};

  MixTable() {
    // The table has to be filled before it is copied, because the grid is built once and does not
    // see pairs added later.
    BombMixEffect::Initialize();
    for (const auto& [key, kind] : BombMixEffect::data) {
      const int a = static_cast<int>(key.a), b = static_cast<int>(key.b);
      if (a < 0 || b < 0 || a >= KINDS || b >= KINDS) continue;
      // Both orders are stored, so a lookup need not sort its arguments: kinds 2 and 5 set entries
      // 2 * 16 + 5 = 37 and 5 * 16 + 2 = 82.
      pair[static_cast<size_t>(a * KINDS + b)] = true;
      pair[static_cast<size_t>(b * KINDS + a)] = true;
    }
  }
  bool Contains(ChipType a, ChipType b) const {
    const int ia = static_cast<int>(a), ib = static_cast<int>(b);
    if (ia < 0 || ib < 0 || ia >= KINDS || ib >= KINDS) return BombMixEffect::ContainsPair(a, b);
    return pair[static_cast<size_t>(ia * KINDS + ib)];
  }
};

// A missing slot and an empty slot both give None, so callers can test a pair of kinds without
// null checks of their own.
ChipType KindAt(Slot* slot) {
  Chip* c = slot != nullptr ? slot->GetChip() : nullptr;
  return c != nullptr ? c->chipType : ChipType::None;
}

// The pairs that may be swapped at all: both cells slots, neither a tunnel nor under a blocker,
// no wall between them. Horizontal pairs first, then vertical, each x outer and y inner.
template <class Visit>
void ForEachSwappablePair(const MapBoardData& d, Visit&& visit) {
  // Worked out before the first visit, so what a visitor does to the chips cannot change which
  // pairs follow. The board data must have entries for the full 9 by 9 grid.
  std::array<std::array<bool, MAX_HEIGHT>, MAX_WIDTH> open{};
  for (int x = 0; x < MAX_WIDTH; ++x)
    for (int y = 0; y < MAX_HEIGHT; ++y)
      open[x][y] = d.slots[x][y] && d.tunnel[x][y] == 0 && d.blocks[x][y] == IBlockType::None;
  for (int x = 0; x < MAX_WIDTH - 1; ++x) {
    for (int y = 0; y < MAX_HEIGHT; ++y) {
      // wallsV[x][y] stands between columns x and x + 1, so the wall is looked up at the left cell
      // of the pair.
      if (!open[x][y] || !open[x + 1][y] || d.wallsV[x][y]) continue;
      visit(x, y, x + 1, y);
    }
  }
  for (int x = 0; x < MAX_WIDTH; ++x) {
    for (int y = 0; y < MAX_HEIGHT - 1; ++y) {
      // wallsH[x][y] stands between rows y and y + 1, so the wall is looked up at the cell with
      // the smaller y.
      if (!open[x][y] || !open[x][y + 1] || d.wallsH[x][y]) continue;
      visit(x, y, x, y + 1);
    }
  }
}

// The colour a cell records for the same-colour skip. A bring-down piece records the code of
// the yellow chip in the board data; it never matches, so it must not pass for one.
int RecordedColor(const MapBoardData& d, Slot* slot, int x, int y) {
  Chip* c = slot != nullptr ? slot->GetChip() : nullptr;
  // Two bring-down pieces both give -2, so a pair of them counts as one colour and is skipped.
  if (c != nullptr && c->chipType == ChipType::BringDown) return -2;
  return d.chips[x][y];
}

// What the per-cell match analysis reads of the board, copied once per search. With nothing
// falling, whether a chip can match does not depend on where it stands, so the chips of two
// cells can be exchanged in the copy instead of in their holders. The grid has a border of
// absent cells, so a line never reads past the board.
struct BoardCopy {
  static constexpr int STRIDE = MAX_HEIGHT + 2;
  static constexpr int CELLS = (MAX_WIDTH + 2) * STRIDE;
  // Of the cell: a slot that a line may run through.
  std::array<bool, CELLS> open{};
  // Of the chip in the cell: its colour when it can match (-1 otherwise, -2 for no chip), its
  // potential, whether matches pass over it, its kind.
  std::array<int, CELLS> match{};
  std::array<int, CELLS> potential{};
  std::array<bool, CELLS> muteki{};
  std::array<bool, CELLS> slot{};
  std::array<ChipType, CELLS> kind{};

  // Border cells and cells without a chip keep -2, which equals no chip colour that Analyse
  // searches for, as it rejects negative ones.
  BoardCopy() { match.fill(-2); }
  // Shifts by one for the border. With a stride of 11, cell (0, 0) is at 12 and cell (8, 8) at 108
  // of 121. A step of 11 moves one column and a step of 1 moves one row.
  static int Index(int x, int y) { return (x + 1) * STRIDE + (y + 1); }
  // open and slot stay where they are because they describe the cell, not the chip. A second call
  // with the same cells undoes the first.
  void SwapChips(int a, int b) {
    std::swap(match[a], match[b]);
    std::swap(potential[a], potential[b]);
    std::swap(muteki[a], muteki[b]);
    std::swap(kind[a], kind[b]);
  }
  // Counts cells of colour id from the neighbour of from onwards, leaving out from itself. It adds
  // to sum instead of setting it, so the two opposite arms of a line can share one total. The
  // closed border ends the walk at the latest.
  int Run(int from, int step, int id, int& sum) const {
    int count = 0;
    for (int i = from + step; open[i] && match[i] == id; i += step) {
      sum += potential[i];
      ++count;
    }
    return count;
  }

  // The lines through a cell of the copy: arm lengths and the potentials along them.
  struct Lines {
    int right = 0, left = 0, up = 0, down = 0;
    int sumH = 0, sumV = 0;
    // Two cells in the arms plus the cell itself make a line of three, whether the arms are 2 and
    // 0 or 1 and 1.
    bool H() const { return left + right >= 2; }
    bool V() const { return down + up >= 2; }
  };

  // Whether SlotForChip::MatchAnaliz(false) finds a match at cell i of the copy; the arms in
  // lines. Kept apart from the solution it leads to: most cells match nothing, and a solution is
  // only written, in its place, for the one a move keeps.
  bool Analyse(int i, Lines& lines) const {
    const int id = match[i];
    // A negative id must stop here. Otherwise neighbouring chips that cannot match, which share
    // -1, would be taken for a line.
    if (!slot[i] || id < 0 || muteki[i]) return false;
    // Most cells have no neighbour of their colour: no line at all.
    const bool nearH = (open[i + STRIDE] && match[i + STRIDE] == id) ||
                       (open[i - STRIDE] && match[i - STRIDE] == id);
    const bool nearV = (open[i + 1] && match[i + 1] == id) || (open[i - 1] && match[i - 1] == id);
    if (!nearH && !nearV) return false;
    lines.right = Run(i, STRIDE, id, lines.sumH);
    lines.left = Run(i, -STRIDE, id, lines.sumH);
    lines.up = Run(i, 1, id, lines.sumV);
    lines.down = Run(i, -1, id, lines.sumV);
    return lines.H() || lines.V();
  }
  // Only a direction that reaches three cells adds its sum. With one equal neighbour to the left
  // and two above, the left one is ignored and the result is the two above plus the cell itself.
  int Potential(int i, const Lines& l) const {
    return (l.V() ? l.sumV : 0) + (l.H() ? l.sumH : 0) + potential[i];
  }
  // The solution MatchAnaliz(false) gives for a cell that Analyse found matching.
  void Solve(int x, int y, const Lines& l, GameMainSolution& s) const {
    const int i = Index(x, y);
    const int f = l.left + l.right;
    const int g = l.down + l.up;
    s.h = f >= 2;
    s.v = g >= 2;
    s.x = x;
    s.y = y;
    // The cell is counted once although it lies on both lines. Arms of 2 and 2 give 3 + 2 = 5,
    // while a single line with f = 3 gives 1 + 3 = 4.
    s.count = (s.v ? g + 1 : 1) + (s.h ? f : 0);
    s.posH = l.right;
    s.posV = l.up;
    s.negH = l.left;
    s.negV = l.down;
    s.color = match[i];
    s.potential = Potential(i, l);
    // f and g leave the cell itself out, so 4 stands for a line of five and 3 for a line of four.
    // Each direction counts separately, so a cell on two lines of five reaches 2.
    if (f >= 4)
      ++s.itemBlock51Count;
    else if (f == 3)
      ++s.itemBlock41Count;
    if (g >= 4)
      ++s.itemBlock51Count;
    else if (g == 3)
      ++s.itemBlock41Count;
    // This comes on top of the counts above: arms of 3 and 2 raise both itemBlock41Count and
    // itemBlock33Count.
    if (f >= 2 && g >= 2) ++s.itemBlock33Count;
  }
};

// Folds the two cells' analyses into the move, as the search does after an exchange.
void AddAnalysis(GameMain::Move& move, const std::optional<GameMainSolution>& first,
                 const std::optional<GameMainSolution>& second) {
  if (first) {
    move.solution = first;
    move.potencial += first->potential;
  }
  if (second) {
    // On a tie the first cell's solution stays. With potentials 3 and 5 the second solution is
    // kept and potencial becomes 8. The comparison has to come before the sum, while potencial
    // still holds the first value alone.
    if (!move.solution || move.potencial < second->potential) move.solution = second;
    move.potencial += second->potential;
  }
}

// A move needs a match in at least one of its cells. One whose matches are worth 0 in total is
// dropped when either chip is a SimpleChip. FindMoves has the same rule written inline, so the two
// must change together.
bool KeepMove(const GameMain::Move& move, ChipType a, ChipType b) {
  if (!move.solution) return false;
  return !(move.potencial == 0 && (a == ChipType::SimpleChip || b == ChipType::SimpleChip));
}

}  // namespace

// --- move search ------------------------------------------------------------------------------

std::vector<GameMain::Move> GameMain::FindMoves(bool cpuAI) {
  BoardManager* board = BoardManager::main;
  // An empty result also stands for a missing or inactive board, not only for a board without
  // moves.
  if (board == nullptr || board->boardData == nullptr || !board->GetGameObject()->ActiveSelf())
    return {};
  // The copy reproduces MatchAnaliz(false) on a board at rest. With cpuAI set or with chips
  // falling, the real holders have to be exchanged and asked.
  if (cpuAI || gravity != 0) return FindMovesByExchange(cpuAI);
  static const MixTable mix;
  const MapBoardData& d = *board->boardData;
  const int w = std::min(d.width, MAX_WIDTH), h = std::min(d.height, MAX_HEIGHT);
  BoardCopy copy;
  std::array<int, BoardCopy::CELLS> colour{};
  for (int x = 0; x < MAX_WIDTH; ++x) {
    for (int y = 0; y < MAX_HEIGHT; ++y) {
      Slot* slot = board->GetSlot(x, y);
      const int i = BoardCopy::Index(x, y);
      // The recorded colour serves the same-colour skip alone. Lines are searched with copy.match,
      // which comes from the chip itself.
      colour[static_cast<size_t>(i)] = d.chips[x][y];
      if (slot == nullptr || slot->slotForChip == nullptr) continue;
      // The analysis reads no cell outside the board's own size.
      copy.slot[i] = true;
      copy.open[i] = slot->canBeCrush && x < w && y < h;
      Chip* chip = slot->GetChip();
      if (chip == nullptr) continue;
      if (chip->chipType == ChipType::BringDown) colour[static_cast<size_t>(i)] = -2;
      // A chip that cannot match gets -1, which keeps it apart from the -2 of a cell without a
      // chip.
      copy.match[i] = chip->IsMatchable() ? chip->id : -1;
      copy.muteki[i] = chip->IsMuteki();
      copy.potential[i] = chip->GetPotential();
      copy.kind[i] = chip->chipType;
    }
  }
  std::vector<Move> moves;
  moves.reserve(64);
  ForEachSwappablePair(d, [&](int x, int y, int nx, int ny) {
    const int a = BoardCopy::Index(x, y), b = BoardCopy::Index(nx, ny);
    if (!copy.slot[a] || !copy.slot[b]) return;
    const ChipType kindA = copy.kind[a], kindB = copy.kind[b];
    // Tested before the colours, because two pieces that combine may record the same colour and
    // would be skipped. Such a move carries no solution, and ShowHint relies on that to recognise
    // it.
    if (mix.Contains(kindA, kindB)) {
      Move& move = moves.emplace_back();
      move.fromX = x;
      move.fromY = y;
      move.toX = nx;
      move.toY = ny;
      return;
    }
    if (colour[static_cast<size_t>(a)] == colour[static_cast<size_t>(b)]) return;
    // From here the copy is changed until the second SwapChips below. An early return added in
    // between would leave it wrong for the pairs that follow.
    copy.SwapChips(a, b);
    BoardCopy::Lines first, second;
    const bool matchA = copy.Analyse(a, first);
    const bool matchB = copy.Analyse(b, second);
    // As AddAnalysis folds the two analyses: the first cell's solution, replaced by the second
    // cell's when that is worth more; the potentials summed.
    const int potentialA = matchA ? copy.Potential(a, first) : 0;
    const int potentialB = matchB ? copy.Potential(b, second) : 0;
    const int total = potentialA + potentialB;
    const bool keep =
        (matchA || matchB) &&
        !(total == 0 && (kindA == ChipType::SimpleChip || kindB == ChipType::SimpleChip));
    if (keep) {
      Move& move = moves.emplace_back();
      move.fromX = x;
      move.fromY = y;
      move.toX = nx;
      move.toY = ny;
      move.potencial = total;
      // Solve has to run while the chips are still exchanged, as it reads the colour and potential
      // of the cell from the copy. Equal potentials keep the first cell's solution.
      if (matchB && (!matchA || potentialA < potentialB))
        copy.Solve(nx, ny, second, move.solution.emplace());
      else
        copy.Solve(x, y, first, move.solution.emplace());
    }
    copy.SwapChips(a, b);
  });
  return moves;
}

// The same search on the real holders: each pair is exchanged, analysed and exchanged back. Pair
// order, combination test, colour skip and keep rule follow FindMoves, so callers can treat both
// results alike.
std::vector<GameMain::Move> GameMain::FindMovesByExchange(bool cpuAI) {
  BoardManager* board = BoardManager::main;
  if (board == nullptr || board->boardData == nullptr || !board->GetGameObject()->ActiveSelf())
    return {};
  const MapBoardData& d = *board->boardData;
  std::vector<Move> moves;
  ForEachSwappablePair(d, [&](int x, int y, int nx, int ny) {
    Slot* sa = board->GetSlot(x, y);
    Slot* sb = board->GetSlot(nx, ny);
    if (sa == nullptr || sb == nullptr || sa->slotForChip == nullptr || sb->slotForChip == nullptr)
      return;
    Move move;
    move.fromX = x;
    move.fromY = y;
    move.toX = nx;
    move.toY = ny;
    const ChipType kindA = KindAt(sa), kindB = KindAt(sb);
    if (BombMixEffect::ContainsPair(kindA, kindB)) {
      moves.push_back(move);
      return;
    }
    if (RecordedColor(d, sa, x, y) == RecordedColor(d, sb, nx, ny)) return;
    AnalizSwap(move);
    const auto first = sa->slotForChip->MatchAnaliz(cpuAI);
    const auto second = sb->slotForChip->MatchAnaliz(cpuAI);
    // The second exchange restores the board. first and second hold their own results, so they can
    // be folded afterwards.
    AnalizSwap(move);
    AddAnalysis(move, first, second);
    if (KeepMove(move, kindA, kindB)) moves.push_back(move);
  });
  return moves;
}

// Exchanges the chips of the move's two cells in their holders. Running it again with the same
// move puts them back, which FindMovesByExchange needs. Nothing happens when either cell lacks a
// slot or a holder.
void GameMain::AnalizSwap(const Move& move) {
  BoardManager* board = BoardManager::main;
  if (board == nullptr) return;
  Slot* sa = board->GetSlot(move.fromX, move.fromY);
  Slot* sb = board->GetSlot(move.toX, move.toY);
  if (sa == nullptr || sb == nullptr || sa->slotForChip == nullptr || sb->slotForChip == nullptr)
    return;
  Chip* a = sa->GetChip();
  Chip* b = sb->GetChip();
  // A cell without chip takes the other's chip and leaves that cell empty.
  if (a != nullptr && b != nullptr) {
    sa->slotForChip->SetChip(b);
    sb->slotForChip->SetChip(a);
  } else if (a != nullptr) {
    sb->slotForChip->SetChip(a);
    sa->slotForChip->chip.Reset();
    // The emptied cell gets no SetChip call, so its recorded colour is set to -1 here.
    if (board->boardData != nullptr) board->boardData->chips[move.fromX][move.fromY] = -1;
  } else if (b != nullptr) {
    sa->slotForChip->SetChip(b);
    sb->slotForChip->chip.Reset();
    if (board->boardData != nullptr) board->boardData->chips[move.toX][move.toY] = -1;
  }
}

bool GameMain::IsCanMixMoves() {
  BoardManager* board = BoardManager::main;
  if (board == nullptr || board->boardData == nullptr) return false;
  bool found = false;
  ForEachSwappablePair(*board->boardData, [&](int x, int y, int nx, int ny) {
    // The walk cannot be stopped from a visitor. Without this test a later pair would overwrite a
    // hit with false.
    if (found) return;
    Slot* sa = board->GetSlot(x, y);
    Slot* sb = board->GetSlot(nx, ny);
    if (sa == nullptr || sb == nullptr) return;
    found = BombMixEffect::ContainsPair(KindAt(sa), KindAt(sb));
  });
  return found;
}

// --- hint -------------------------------------------------------------------------------------

platform::Routine GameMain::ShowingHintRoutine() {
  // One hint is given for each new value of eventCount. If nothing has happened since the last
  // hint, the idle count runs again but shows nothing. Starting at 0 means no hint before the
  // first event.
  int lastHintedEvent = 0;
  for (;;) {
    co_await UtilManager::WaitFor([this] { return CanIWait(); }, HINT_SETTLE_SECONDS);
    float idle = 0.0f;
    bool interrupted = false;
    while (idle < HINT_IDLE_SECONDS) {
      if (!CanIWait()) {
        interrupted = true;
        break;
      }
      idle += platform::Time::DeltaTime();
      co_await platform::NextFrame();
    }
    if (interrupted) continue;
    if (eventCount > lastHintedEvent) {
      lastHintedEvent = eventCount;
      ShowHint();
    }
  }
}

// Picks a move once and keeps it in bestMove, so later hints repeat it until it is reset. The
// choice goes from strong to weak: the tutorial's pair, a line of five, a line of four or a
// crossing, the highest value above 3, and last a random move.
void GameMain::ShowHint() {
  BoardManager* board = BoardManager::main;
  if (!isPlaying || board == nullptr || board->boardData == nullptr || IsMovingNextMap ||
      MapData::main == nullptr)
    return;
  // Searched even when bestMove is already set, so that a board without moves shows no hint.
  const std::vector<Move> moves = FindMoves(false);
  if (moves.empty()) return;
  if (!bestMove) {
    const MapBoardData& d = *board->boardData;
    auto isCell = [](const Move& m, int x, int y, int ox, int oy) {
      return m.fromX == x && m.fromY == y && m.toX == ox && m.toY == oy;
    };
    // The tutorial's two cells count in either direction, but only when exchanging them makes a
    // match.
    if (board->enabledTutorialOutlineEffect) {
      for (const Move& m : moves) {
        if (m.solution && (isCell(m, d.tutorial1X, d.tutorial1Y, d.tutorial2X, d.tutorial2Y) ||
                           isCell(m, d.tutorial2X, d.tutorial2Y, d.tutorial1X, d.tutorial1Y)))
          bestMove = m;
      }
    }
    if (!bestMove) {
      // The loop has no break, so the last fitting move wins. The same holds for the loops above
      // and below that test the solution's counts.
      for (const Move& m : moves)
        if (m.solution && m.solution->itemBlock51Count > 0) bestMove = m;
    }
    if (!bestMove) {
      for (const Move& m : moves) {
        if (m.solution && (m.solution->itemBlock33Count > 0 || m.solution->itemBlock41Count > 0))
          bestMove = m;
      }
    }
    if (!bestMove) {
      // A move must be worth at least 4 to be picked here, and among equals the first one stays.
      int bestValue = 3;
      const Move* best = nullptr;
      for (const Move& m : moves) {
        int value = 0;
        if (m.solution) {
          value = m.solution->potential;
        } else {
          // The slots need no null check because FindMoves returns only pairs whose slots exist.
          // This branch handles the combination moves, which have no solution.
          Chip* a = board->GetSlot(m.fromX, m.fromY)->GetChip();
          Chip* b = board->GetSlot(m.toX, m.toY)->GetChip();
          value = (a != nullptr ? a->GetPotential() : 0) * (b != nullptr ? b->GetPotential() : 0);
          // A product of 25, as from two potentials of 5, is ranked as 100 and so goes ahead of a
          // solution worth 30.
          if (value == 25) value = 100;
        }
        if (value > bestValue) {
          bestValue = value;
          best = &m;
        }
      }
      // best points into moves, so the move is copied before that list goes out of scope.
      if (best != nullptr) bestMove = *best;
    }
    if (!bestMove) {
      bestMove = moves[static_cast<size_t>(BoardRandom::Range(0, static_cast<int>(moves.size())))];
    }
  }
  const Move& m = *bestMove;
  if (m.solution) {
    const Solution& s = *m.solution;
    if (s.h) {
      for (int x = s.x - s.negH; x <= s.x + s.posH; ++x)
        if (x != s.x) ShowHintLookAtMeEffect(x, s.y);
    }
    if (s.v) {
      for (int y = s.y - s.negV; y <= s.y + s.posV; ++y)
        if (y != s.y) ShowHintLookAtMeEffect(s.x, y);
    }
    // The solution's cell is left out because its chip is the one that moves away; the chip that
    // moves in is marked instead. For a move from (4, 3) to (4, 2) with the line on row 2, the
    // marks are (3, 2), (5, 2) and (4, 3).
    if (!(m.fromX == s.x && m.fromY == s.y)) ShowHintLookAtMeEffect(m.fromX, m.fromY);
    if (!(m.toX == s.x && m.toY == s.y)) ShowHintLookAtMeEffect(m.toX, m.toY);
  } else {
    ShowHintLookAtMeEffect(m.fromX, m.fromY);
    ShowHintLookAtMeEffect(m.toX, m.toY);
  }
}

void GameMain::ShowHintLookAtMeEffect(int x, int y) {
  BoardManager* board = BoardManager::main;
  Slot* slot = board != nullptr ? board->GetSlot(x, y) : nullptr;
  Chip* chip = slot != nullptr ? slot->GetChip() : nullptr;
  if (chip != nullptr) chip->LookAtMe(eventCount);
}

// --- shuffles ---------------------------------------------------------------------------------

std::vector<SlotForChip*> GameMain::ShuffleHolders() const {
  std::vector<SlotForChip*> holders;
  BoardManager* board = BoardManager::main;
  if (board == nullptr) return holders;
  for (const auto& [key, ref] : board->slots) {
    Slot* slot = ref.Get();
    if (slot != nullptr && slot->slotForChip != nullptr) holders.push_back(slot->slotForChip);
  }
  return holders;
}

// One pass over the holders, each trying to trade its chip with a randomly chosen holder. Only
// SimpleChip pieces move; special pieces keep their cells.
void GameMain::ShuffleRound(const std::vector<SlotForChip*>& holders) {
  AnimationAssistant* swapper = AnimationAssistant::main;
  auto plain = [](SlotForChip* h) {
    Chip* c = h->GetChip();
    return c != nullptr && c->chipType == ChipType::SimpleChip ? c : nullptr;
  };
  for (size_t j = 0; j < holders.size(); ++j) {
    const int jj = static_cast<int>(j);
    // Holders 0 and 1 take partner 0 directly, since the range would otherwise be asked for as (0,
    // -1) and (0, 0).
    const int a = jj < 2 ? 0 : BoardRandom::Range(0, jj - 1);
    // Read at each step and not once in advance, because earlier swaps in this pass may have
    // changed which chip a holder has.
    Chip* cj = plain(holders[j]);
    Chip* ca = plain(holders[static_cast<size_t>(a)]);
    if (cj == nullptr || ca == nullptr || swapper == nullptr) continue;
    if (holders[j]->slot != nullptr && holders[j]->slot->GetBlock() != nullptr) continue;
    swapper->SwapTwoItemNow(cj, ca);
  }
}

// Sets each plain, unblocked chip on the straight line between its cell and the group point. At t
// = 0.25 a chip is a quarter of the way to the group with toGroup set, and a quarter of the way
// back to its cell without it.
void GameMain::PlaceShuffledChips(const std::vector<platform::Vec3>& slotPositions,
                                  platform::Vec3 group, float t, bool toGroup) {
  BoardManager* board = BoardManager::main;
  if (board == nullptr) return;
  // Callers add a frame's time before they call and so overshoot 1. The clamp makes the last frame
  // land exactly on the target.
  t = std::clamp(t, 0.0f, 1.0f);
  size_t i = 0;
  for (const auto& [key, ref] : board->slots) {
    Slot* slot = ref.Get();
    if (slot == nullptr) continue;
    // Counted for each live slot before the skips below, in the order in which slotPositions was
    // filled. Counting only the moved chips would send them to the wrong cells.
    const size_t index = i++;
    if (index >= slotPositions.size() || slot->GetBlock() != nullptr) continue;
    Chip* chip = slot->GetChip();
    if (chip == nullptr || chip->chipType != ChipType::SimpleChip) continue;
    const platform::Vec3 from = toGroup ? slotPositions[index] : group;
    const platform::Vec3 to = toGroup ? group : slotPositions[index];
    chip->GetTransform().SetPosition(from + (to - from) * t);
  }
}

// Rearranges the board when it has no move, or at least once when f is set. The chips gather at
// the slot group, are exchanged there until the board has a move and no finished match, and then
// fly to their cells.
platform::Routine GameMain::Shuffle(bool f) {
  if (!isPlaying || !CanIShuffle()) co_return;
  co_await platform::Seconds(0.2f);
  // Tested again because the state may have changed during the wait.
  if (!CanIShuffle() || !isPlaying) co_return;
  std::vector<Move> moves = FindMoves(false);
  // A pair that can be combined is still a move for the player, so it prevents even a forced
  // shuffle.
  if (!(moves.empty() || f) || IsCanMixMoves() || isGameResult) co_return;
  BoardManager* board = BoardManager::main;
  if (board == nullptr || !board->slotGroup) co_return;

  isPlaying = false;
  co_await ShowTextEffect(SpawnStringEffectType::TextEffectShuffle);
  if (BoardManager::main != board || !board->slotGroup) co_return;
  std::vector<platform::Vec3> slotPositions;
  for (const auto& [key, ref] : board->slots) {
    if (Slot* slot = ref.Get()) slotPositions.push_back(slot->GetTransform().Position());
  }
  const platform::Vec3 group = board->slotGroup->GetTransform().Position();

  for (float t = 0.0f; t < 1.0f;) {
    // Unscaled time keeps the flight at about a third of a second whatever the time scale is.
    t += 3.0f * platform::Time::UnscaledDeltaTime();
    PlaceShuffledChips(slotPositions, group, t, true);
    co_await platform::NextFrame();
  }

  const std::vector<SlotForChip*> holders = ShuffleHolders();
  std::vector<Solution> solutions = FindSolutions();
  int rounds = 0;
  bool lost = false;
  // Goes on until there is a move to make and no match already lying on the board. A forced
  // shuffle enters even when both hold.
  while (f || moves.empty() || !solutions.empty()) {
    if (rounds == SHUFFLE_ROUND_LIMIT) {
      lost = true;
      break;
    }
    ++rounds;
    // f forces the first round only; after that the board alone decides.
    f = false;
    EventCounter();
    ShuffleRound(holders);
    moves = FindMoves(false);
    solutions = FindSolutions();
  }

  // The chips go back to their cells even when the level is lost, so the end shows the board.
  for (float t = 0.0f; t < 1.0f;) {
    t += 3.0f * platform::Time::UnscaledDeltaTime();
    PlaceShuffledChips(slotPositions, group, t, false);
    co_await platform::NextFrame();
  }
  if (lost) {
    ResultGameLose(GameFailResultReason::ShuffleLimit);
    co_return;
  }
  isPlaying = true;
  shuffleOccurredCount += 1;
}

// Shuffles on request, even when moves exist, so at least one round runs. Unlike Shuffle it
// exchanges the chips first and animates afterwards.
platform::Routine GameMain::ShuffleBooster() {
  if (!isPlaying || !CanIShuffle()) co_return;
  co_await platform::Seconds(0.2f);
  if (!CanIShuffle() || !isPlaying || isGameResult) co_return;
  BoardManager* board = BoardManager::main;
  if (board == nullptr || !board->slotGroup) co_return;
  isPlaying = false;
  std::vector<platform::Vec3> slotPositions;
  for (const auto& [key, ref] : board->slots) {
    if (Slot* slot = ref.Get()) slotPositions.push_back(slot->GetTransform().Position());
  }
  const platform::Vec3 group = board->slotGroup->GetTransform().Position();

  // A board that finds no arrangement in the limit keeps the last one; the no-move shuffle of
  // the level loop takes over once play runs again.
  const std::vector<SlotForChip*> holders = ShuffleHolders();
  for (int round = 0; round < SHUFFLE_ROUND_LIMIT; ++round) {
    EventCounter();
    ShuffleRound(holders);
    if (!FindMoves(false).empty() && FindSolutions().empty()) break;
  }

  // Each plain chip arcs from where it stands toward the slot group, then flies to its cell.
  struct Flight {
    // A chip may disappear while the flight is waiting for frames, so it is looked up again each
    // time and skipped when gone.
    platform::Ref<Chip> chip;
    platform::Vec3 start;
    platform::Vec3 at;
    size_t slotIndex = 0;
  };
  std::vector<Flight> flights;
  size_t index = 0;
  for (const auto& [key, ref] : board->slots) {
    Slot* slot = ref.Get();
    if (slot == nullptr) continue;
    // The index has to follow the same count of live slots as slotPositions, blocked and empty
    // ones included.
    const size_t i = index++;
    if (slot->GetBlock() != nullptr) continue;
    Chip* chip = slot->GetChip();
    if (chip == nullptr || chip->chipType != ChipType::SimpleChip) continue;
    const platform::Vec3 p = chip->GetTransform().Position();
    flights.push_back({platform::Ref<Chip>(chip), p, p, i});
  }
  // Turns from the direction of a to that of b at an even rate while the length changes linearly,
  // which gives a curved path about the origin.
  auto slerp = [](platform::Vec3 a, platform::Vec3 b, float t) {
    const float la = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    const float lb = std::sqrt(b.x * b.x + b.y * b.y + b.z * b.z);
    // A vector of almost no length has no direction to turn from, so a straight blend is used.
    if (la < 1e-5f || lb < 1e-5f) return a + (b - a) * t;
    const platform::Vec3 na = a * (1.0f / la), nb = b * (1.0f / lb);
    // Rounding can push the product slightly past 1, for which acos gives no number.
    const float dot = std::clamp(na.x * nb.x + na.y * nb.y + na.z * nb.z, -1.0f, 1.0f);
    const float omega = std::acos(dot);
    const float len = la + (lb - la) * t;
    // For nearly equal directions sin(omega) is close to 0 and the division below would fail.
    if (omega < 1e-4f) return a + (b - a) * t;
    const float s = std::sin(omega);
    const float wa = std::sin((1.0f - t) * omega) / s, wb = std::sin(t * omega) / s;
    const platform::Vec3 dir = na * wa + nb * wb;
    return dir * len;
  };
  for (float t = 0.0f; t < 1.0f;) {
    t = std::min(1.0f, t + platform::Time::UnscaledDeltaTime());
    for (Flight& fl : flights) {
      Chip* chip = fl.chip.Get();
      if (chip == nullptr) continue;
      platform::Vec3 centre = (fl.start + group) * 0.5f;
      // Moving the centre one unit sideways bends the path. At the plain midpoint the two offsets
      // would be exactly opposite, with no side to turn to. From (2, 2) to a group at (0, 0) the
      // centre goes from (1, 1) to (0, 1).
      centre.x += fl.start.y >= 0.0f ? -1.0f : 1.0f;
      fl.at = centre + slerp(fl.start - centre, group - centre, t);
      chip->GetTransform().SetPosition(fl.at);
    }
    co_await platform::NextFrame();
  }
  for (float t = 0.0f; t < 1.0f;) {
    // The flight back takes half a second. fl.at is no longer changed and serves as the fixed
    // starting point.
    t += 2.0f * platform::Time::UnscaledDeltaTime();
    const float k = std::clamp(t, 0.0f, 1.0f);
    for (Flight& fl : flights) {
      Chip* chip = fl.chip.Get();
      if (chip == nullptr || fl.slotIndex >= slotPositions.size()) continue;
      chip->GetTransform().SetPosition(fl.at + (slotPositions[fl.slotIndex] - fl.at) * k);
    }
    co_await platform::NextFrame();
  }
  isPlaying = true;
  // The kept hint belongs to the old arrangement. Without the reset ShowHint would go on pointing
  // at it.
  SetBestMovesNull();
}

}  // namespace plumvale
