/*
 * Supplies random chip colours to a board and prepares its data for play. InitForGamePlay expands
 * the drop weights into lists with one entry per unit of weight, and the getters pick uniformly
 * from them, so it belongs before the first fill, which draws through GetRandomChip. The fill runs
 * on a FirstFillGrid copied from the board, and its codes are copied back.
 */
#include <algorithm>

#include "board/board_manager.h"
#include "board/board_random.h"
#include "board/first_fill.h"
#include "board/slot_generator.h"
#include "level/map_board_data.h"
#include "level/map_data.h"

namespace plumvale {

namespace {
// An empty list yields 0 without a draw, so a board with no positive weight gets colour 0.
int PickFrom(const std::vector<int>& list) {
  if (list.empty()) return 0;
  return list[static_cast<size_t>(BoardRandom::Range(0, static_cast<int>(list.size())))];
}
}  // namespace

void MapBoardData::GenerateRandomList(std::vector<int>& randomList,
                                      const std::vector<int>& objProb) {
  randomList = plumvale::GenerateRandomList(std::span<const int>(objProb));
}

int MapBoardData::GetChipCount() const { return CountPositiveWeights(dropBlockProb); }

int MapBoardData::GetRandomChip() const { return PickFrom(dropRandomChipColor); }

// Redrawing until the colour differs keeps the other colours' relative weights. The check
// beforehand is what lets the loop end: a list that is empty or holds nothing but exceptColorId
// returns that colour at once.
int MapBoardData::GetRandomChipExceptOneColor(int exceptColorId) const {
  const bool other = std::any_of(dropRandomChipColor.begin(), dropRandomChipColor.end(),
                                 [&](int c) { return c != exceptColorId; });
  if (!other) return exceptColorId;
  int c = GetRandomChip();
  while (c == exceptColorId) c = GetRandomChip();
  return c;
}

int MapBoardData::GetRandomBringDown() {
  return MapData::main ? PickFrom(MapData::main->dropRandomBringDown) : 0;
}

void MapBoardData::InitForGamePlay() {
  chipCount = GetChipCount();
  dropRandomChipColor = plumvale::GenerateRandomList(dropBlockProb);
  // This list lives on the level, not on the board, so initialising another board rebuilds it from
  // the same weights.
  if (MapData::main) {
    MapData::main->dropRandomBringDown =
        plumvale::GenerateRandomList(MapData::main->dropBringDownProb);
  }
  for (MapDataMovingSlot& area : listMovingSlot) area.InitForGamePlay();
  for (MapDataRotationSlot& area : listRotationSlot) area.InitForGamePlay();
  if (MapData::main && MapData::main->target == GoalTarget::Digging)
    MapData::main->InitForDiggingMode();
}

namespace {
FirstFillGrid ToFillGrid(const MapBoardData& d) {
  FirstFillGrid g;
  // The clamp keeps the fill's loops inside its fixed 9x9 arrays whatever size the level states.
  g.width = std::clamp(d.width, 0, FirstFillGrid::SIZE);
  g.height = std::clamp(d.height, 0, FirstFillGrid::SIZE);
  for (int x = 0; x < FirstFillGrid::SIZE; ++x) {
    for (int y = 0; y < FirstFillGrid::SIZE; ++y) {
      g.chips[x][y] = d.chips[x][y];
      g.slots[x][y] = d.slots[x][y];
      g.blocks[x][y] = static_cast<int32_t>(d.blocks[x][y]);
      g.inOrder[x][y] = d.inOrder[x][y];
    }
  }
  return g;
}

// Only the chip codes return, as the fill changes no other grid.
void FromFillGrid(const FirstFillGrid& g, MapBoardData& d) {
  for (int x = 0; x < FirstFillGrid::SIZE; ++x) {
    for (int y = 0; y < FirstFillGrid::SIZE; ++y) d.chips[x][y] = g.chips[x][y];
  }
}
}  // namespace

void MapBoardData::FirstChipGeneration() {
  FirstFillGrid g = ToFillGrid(*this);
  plumvale::FirstChipGeneration(g, [this] { return GetRandomChip(); });
  FromFillGrid(g, *this);
}

void MapBoardData::NewRandomChipFirstGeneration(int x, int y, bool unmatching) {
  if (!InLevelGrid(x, y)) return;
  FirstFillGrid g = ToFillGrid(*this);
  plumvale::NewRandomChipFirstGeneration(g, x, y, unmatching, [this] { return GetRandomChip(); });
  FromFillGrid(g, *this);
}

// Brings one more colour into play, if one is absent. The drop list gains 20 entries of it, so a
// list of 80 then yields it in 20 of 100 draws. The special generators get their own, independent
// pick.
void MapBoardData::AddChipTypeInRandomList() {
  std::vector<int> missing;
  for (int c = 0; c < 6; ++c) {
    if (std::find(dropRandomChipColor.begin(), dropRandomChipColor.end(), c) ==
        dropRandomChipColor.end()) {
      missing.push_back(c);
    }
  }
  if (!missing.empty()) {
    const int pick =
        missing[static_cast<size_t>(BoardRandom::Range(0, static_cast<int>(missing.size())))];
    dropRandomChipColor.insert(dropRandomChipColor.end(), 20, pick);
  }
  BoardManager* board = BoardManager::main;
  if (board == nullptr || board->dicGeneratorSpecialDrop.empty()) return;
  std::vector<int> candidates;
  // Generator entries number colours 1 to 6, one above the ids in the drop list. A colour counts
  // as used when any generator drops it with a positive weight.
  for (int c = 1; c <= 6; ++c) {
    bool used = false;
    for (const auto& [pos, gen] : board->dicGeneratorSpecialDrop) {
      for (const auto& entry : gen.dropBlocks)
        used = used || (entry.prob > 0 && entry.chipColor == c);
    }
    if (!used) candidates.push_back(c);
  }
  if (candidates.empty()) return;
  const int c =
      candidates[static_cast<size_t>(BoardRandom::Range(0, static_cast<int>(candidates.size())))];
  for (auto& [pos, gen] : board->dicGeneratorSpecialDrop) {
    // Colour c takes over entry c - 1 in every generator, whatever that entry held: colour 4
    // replaces entry 3. The total is set after the weight has changed.
    auto& entry = gen.dropBlocks[static_cast<size_t>(c - 1)];
    entry.chipType = ChipType::SimpleChip;
    entry.chipColor = c;
    entry.prob = 30;
    SlotGenerator::SetTotalProb(gen);
  }
}

}  // namespace plumvale
