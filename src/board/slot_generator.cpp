/*
 * Makes new chips for a refill cell, at most one per step, placed at an offset from the cell.
 * Awake and Start find the cell's components and derive that offset from the drop direction;
 * Update then runs Step. Step tries a goal piece first, then either the cell's weighted row or its
 * fixed list, and clips what was made. The weighted path needs SetTotalProb to have run on the
 * row, because a total of zero means plain chips. The fixed list is used up entry by entry through
 * generatorDropIndex.
 */
#include "board/slot_generator.h"

#include <algorithm>
#include <array>
#include <string>

#include "board/board_clip.h"
#include "board/board_manager.h"
#include "board/board_random.h"
#include "board/refill_rules.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "level/level_log.h"
#include "level/map_board_data.h"
#include "level/map_data.h"
#include "pieces/chip.h"
#include "pieces/simple_chip.h"
#include "platform/runtime/game_object.h"
#include "play/game_main.h"

namespace plumvale {

void SlotGenerator::Awake() {
  slot = GetGameObject()->GetComponent<Slot>();
  slotForChip = GetGameObject()->GetComponent<SlotForChip>();
  if (slot != nullptr) slot->generator = true;
}

void SlotGenerator::Start() {
  if (slot == nullptr) return;
  // The offset is computed once, so the slot's drop direction must be set before Start; a later
  // change is not picked up here.
  const RefillRules::Vec o = RefillRules::CreateOffset(static_cast<int>(slot->DropDir()));
  vCreateOffset = {o.x, o.y, 0.0f};
  ReportSmallCandyEntries();
}

void SlotGenerator::ReportSmallCandyEntries() const {
  const BoardManager* board = BoardManager::main;
  if (board == nullptr) return;
  const BoardPosition pos(slot->x, slot->y);
  bool candy = false;
  if (auto it = board->dicGeneratorDrop.find(pos); it != board->dicGeneratorDrop.end()) {
    for (const MapDataDropBlock& e : it->second.dropBlocks)
      candy = candy || e.chipType == ChipType::CandyChip;
  }
  if (auto it = board->dicGeneratorSpecialDrop.find(pos);
      it != board->dicGeneratorSpecialDrop.end()) {
    // An entry with weight 0 has no share in the draw, so it is not worth reporting.
    for (const MapDataDropProbBlock& e : it->second.dropBlocks)
      candy = candy || (e.chipType == ChipType::CandyChip && e.prob > 0);
  }
  if (candy) {
    LevelLog("generator at (" + std::to_string(pos.x) + ", " + std::to_string(pos.y) +
             "): a small candy is never dropped; its entries make plain chips");
  }
}

void SlotGenerator::Step() {
  GameMain* gm = GameMain::main;
  BoardManager* board = BoardManager::main;
  if (gm == nullptr || board == nullptr || !MapData::main || slot == nullptr ||
      slotForChip == nullptr)
    return;
  // The flag lives on GameMain and is shared by the generators. A step clears it first and sets it
  // again only after a weighted or list chip; a goal piece leaves it false.
  gm->isJustGenerateChip = false;
  if (!gm->CanIGravity() || slotForChip->GetChip() != nullptr || slot->GetBlock() != nullptr ||
      slot->isPausingGravity) {
    return;
  }
  const int x = slot->x;
  const int y = slot->y;
  const platform::Vec3 p = slot->GetTransform().Position() + vCreateOffset;
  if (MakeBringDown(x, y, p)) {
    ClipNewChip();
    return;
  }
  // The weighted row takes precedence: a cell that has both kinds of entry does not touch its
  // fixed list.
  const bool made = board->dicGeneratorSpecialDrop.contains(BoardPosition(x, y))
                        ? MakeWeighted(x, y, p)
                        : MakeFromList(x, y, p);
  if (!made) return;
  ClipNewChip();
  board->SetChipPositionNextDownChip(x, y);
  gm->isJustGenerateChip = true;
}

// Reads the new chip back from the holder, so the maker must already have bound it to this cell.
void SlotGenerator::ClipNewChip() {
  if (Chip* chip = slotForChip != nullptr ? slotForChip->GetChip() : nullptr)
    BoardClip::Clip(*chip->GetGameObject(), true);
}

bool SlotGenerator::MakeBringDown(int x, int y, platform::Vec3 p) {
  GameMain* gm = GameMain::main;
  BoardManager* board = BoardManager::main;
  const MapData& level = *MapData::main;
  // Pieces made minus pieces already collected. With a target of 4, 3 created and 2 remaining, 2
  // are collected and 3 - 4 + 2 = 1 is on the board; a keepShowBringDownObjectCount of 2 then
  // allows one more.
  const int onBoard =
      gm->createdBringDownCount - gm->targetBringDownCount + gm->targetBringDownRemainCount;
  if (onBoard >= level.keepShowBringDownObjectCount ||
      gm->createdBringDownCount >= gm->targetBringDownCount) {
    return false;
  }
  if (x < 0 || y < 0 || x >= 9 || y >= 9 || !board->bringDownGenerator[x][y]) return false;
  // A goal piece that cannot be made (no template) lets the cell refill normally rather than
  // leaving it empty for good.
  if (level.target == GoalTarget::BringDown) return board->GetBringDownChip(x, y, p) != nullptr;
  if (level.target == GoalTarget::CollectCracker && gm->canMakeOreoCracker) {
    return board->GetOreoCrackerChip(x, y, p) != nullptr;
  }
  return false;
}

namespace {

// The colour is zero-based here, while the entries store chipColor from 1; the callers convert it.
Chip* MakeKind(BoardManager& board, int x, int y, platform::Vec3 p, Powerup k, int colour) {
  // Small candies come from the combinations alone: the entry makes a plain chip instead.
  if (k == Powerup::None || k == Powerup::CandyChip) return board.GetNewSimpleChip(x, y, p, colour);
  Chip* chip = board.AddPowerup(x, y, k, colour);
  if (chip != nullptr) chip->GetTransform().SetPosition(p);
  return chip;
}

}  // namespace

void SlotGenerator::SetTotalProb(MapDataGeneratorSpecialDrop& gen) {
  std::array<int32_t, MAX_DROP_PROB_LIST> weights{};
  for (size_t i = 0; i < weights.size(); ++i) weights[i] = gen.dropBlocks[i].prob;
  // The sum is held in 64 bits and narrowed to int only once DrawableTotal has accepted it.
  const int64_t total = RefillRules::SumWeights(weights);
  if (RefillRules::DrawableTotal(total)) {
    gen.totalProb = static_cast<int>(total);
    return;
  }
  LevelLog("weighted generator at (" + std::to_string(gen.generatorParseX) + ", " +
           std::to_string(gen.generatorParseY) + "): its weights sum to " + std::to_string(total) +
           ", which no draw can take; row refused, the cell refills with random plain chips");
  // With the total at 0, MakeWeighted falls back to plain chips before it draws.
  for (MapDataDropProbBlock& entry : gen.dropBlocks) entry.prob = 0;
  gen.totalProb = 0;
}

bool SlotGenerator::MakeWeighted(int x, int y, platform::Vec3 p) {
  BoardManager& board = *BoardManager::main;
  const MapDataGeneratorSpecialDrop& gen = board.dicGeneratorSpecialDrop.at(BoardPosition(x, y));
  if (gen.totalProb <= 0 || GameMain::main->isGameResult)
    return board.GetNewSimpleChip(x, y, p) != nullptr;
  std::array<int32_t, MAX_DROP_PROB_LIST> weights{};
  for (size_t i = 0; i < weights.size(); ++i) weights[i] = gen.dropBlocks[i].prob;
  const int index = RefillRules::PickWeighted(weights, BoardRandom::Range(0, gen.totalProb));
  // No chip is made in this step; the cell stays empty, so the next step draws again.
  if (index < 0) return false;
  const MapDataDropProbBlock& entry = gen.dropBlocks[static_cast<size_t>(index)];
  const Powerup k = MapData::ChipTypeToPowerup(entry.chipType);
  if (k == Powerup::Chameleon || k == Powerup::CandyChip)
    return board.GetNewSimpleChip(x, y, p) != nullptr;
  // A chipColor of 3 becomes colour 2. Both 0 and 1 become colour 0, unlike the fixed list, where
  // 0 asks for a random colour.
  return MakeKind(board, x, y, p, k, std::max(0, entry.chipColor - 1)) != nullptr;
}

bool SlotGenerator::MakeFromList(int x, int y, platform::Vec3 p) {
  BoardManager& board = *BoardManager::main;
  // Once the list is used up, the cell refills with plain chips for the rest of play; the check
  // also keeps the index inside dropBlocks.
  if (generatorDropIndex >= MAX_DROP_LIST) return board.GetNewSimpleChip(x, y, p) != nullptr;
  auto it = board.dicGeneratorDrop.find(BoardPosition(x, y));
  if (it == board.dicGeneratorDrop.end()) return false;
  const MapDataDropBlock& entry = it->second.dropBlocks[static_cast<size_t>(generatorDropIndex)];
  const int colour = entry.chipColor == 0 ? board.boardData->GetRandomChip() : entry.chipColor - 1;
  Chip* chip = MakeKind(board, x, y, p, MapData::ChipTypeToPowerup(entry.chipType), colour);
  // Advances even when no chip was made, so an entry that fails is skipped in the next step
  // instead of blocking the list.
  ++generatorDropIndex;
  return chip != nullptr;
}

}  // namespace plumvale
