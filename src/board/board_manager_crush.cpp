// The board's crush entry points, its score entry and the chip factories.
#include <cmath>
#include <string>

#include "board/board_display_links.h"
#include "board/board_manager.h"
#include "board/board_random.h"
#include "board/crush_rules.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_string_block.h"
#include "core/util/util_manager.h"
#include "level/map_board_data.h"
#include "level/map_data.h"
#include "pieces/block_interface.h"
#include "pieces/blocks/chocolate_jail.h"
#include "pieces/chip.h"
#include "pieces/simple_chip.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "play/game_main.h"
#include "play/score_manager.h"

namespace plumvale {

namespace {

GoalTarget CurrentGoal() { return MapData::main ? MapData::main->target : GoalTarget::Score; }

bool IsComputerTurn() {
  return GameMain::main != nullptr && GameMain::main->currentTurn == VSTurn::CPU;
}

}  // namespace

// Applies one hit in a fixed order: area triggers, ground layer, chip, then block. The result is
// that of the final BlockCrush, so it is true only when a block in this cell was hit and was not
// already breaking; destroying a chip does not make it true.
bool BoardManager::SlotCrush(int x, int y, bool radius, ScoreType scoreType, bool includeCrushChip,
                             int addScoreBlockCount, int fromCrushId, Side crushDir,
                             bool doPaintJelly, int subId) {
  if (boardData != nullptr) {
    // The areas are told before canBeCrush is tested, so a hit that the cell refuses still reaches
    // their triggers.
    for (MapDataMovingSlot& area : boardData->listMovingSlot) area.CheckTriggerCrushSlot(x, y);
    for (MapDataRotationSlot& area : boardData->listRotationSlot) area.CheckTriggerCrushSlot(x, y);
  }
  Slot* s = GetSlot(x, y);
  if (s != nullptr) {
    if (!s->canBeCrush) return false;
    if (BlockInterface* b = s->GetBlock()) {
      // A jail or slime child covers its own chip: the hit stays on the cell.
      if (b->blockType == IBlockType::ChocolateJail || b->blockType == IBlockType::GreenSlimeChild)
        radius = false;
    } else {
      switch (CurrentGoal()) {
        case GoalTarget::RescueVS:
          if (IsComputerTurn()) {
            s->RockCandyFill();
          } else {
            s->RockCandyCrush();
          }
          break;
        case GoalTarget::Jelly:
          // A jelly level leaves the rock-candy layer alone; the crusher says whether the cell
          // takes jelly.
          if (doPaintJelly) s->PaintJelly(true);
          break;
        default:
          s->RockCandyCrush();
          break;
      }
    }
    if (includeCrushChip) {
      Chip* c = s->GetChip();
      if (c != nullptr && !c->IsMuteki()) {
        // Comes before the active test, so a chip on an inactive object is still passed to
        // SetScore though it is not destroyed here.
        SetScore(x, y, scoreType, c->id, addScoreBlockCount);
        if (c->GetGameObject()->ActiveInHierarchy()) {
          // Only a bomb this hit sets off turns across: one already firing keeps its
          // sweep, and one under a standing blocker keeps its axis (the blocker takes it).
          BlockInterface* cover = s->GetBlock();
          const bool setsOff = !c->destroing && (cover == nullptr || cover->destroying);
          const auto turn = setsOff
                                ? CrushRules::LineBombTurn(c->chipType == ChipType::HBomb,
                                                           c->chipType == ChipType::VBomb, crushDir)
                                : CrushRules::LineTurn::Keep;
          // The -1 keeps the old chip's colour. The old chip may go back to the pool, so c has to
          // move on to the new one; on null the old chip is still in its cell and is destroyed
          // unturned.
          if (turn == CrushRules::LineTurn::ToVertical) {
            if (Chip* n = AddPowerup(x, y, Powerup::ColorVBomb, -1)) c = n;
          } else if (turn == CrushRules::LineTurn::ToHorizontal) {
            if (Chip* n = AddPowerup(x, y, Powerup::ColorHBomb, -1)) c = n;
          }
          c->DestroyChip(fromCrushId, crushDir, false);
        }
      }
    }
  }
  return BlockCrush(x, y, radius, fromCrushId, subId);
}

// Returns at once and drops the later result. The hit is kept as coordinates, so it lands on
// whatever stands in the cell once the delay is over.
void BoardManager::DelaySlotCrush(float delay, int x, int y, bool radius, ScoreType scoreType,
                                  bool includeCrushChip, int addScoreBlockCount, int fromCrushId,
                                  Side crushDir, bool doPaintJelly, int subId) {
  StartRoutine(DelaySlotCrushRoutine(delay, x, y, radius, scoreType, includeCrushChip,
                                     addScoreBlockCount, fromCrushId, crushDir, doPaintJelly,
                                     subId));
}

platform::Routine BoardManager::DelaySlotCrushRoutine(float delay, int x, int y, bool radius,
                                                      ScoreType scoreType, bool includeCrushChip,
                                                      int addScoreBlockCount, int fromCrushId,
                                                      Side crushDir, bool doPaintJelly, int subId) {
  co_await platform::Seconds(delay);
  SlotCrush(x, y, radius, scoreType, includeCrushChip, addScoreBlockCount, fromCrushId, crushDir,
            doPaintJelly, subId);
}

// Neighbours come first, and only when the cell has no block of its own to take the hit. They
// never affect the result: breaking four of them around a blockless cell still returns false.
bool BoardManager::BlockCrush(int x, int y, bool radius, int fromCrushId, int subId) {
  Slot* s = GetSlot(x, y);
  if (s != nullptr && !s->canBeCrush) return false;
  if (GetBlock(x, y) == nullptr && radius) {
    for (Side side : UtilManager::straightSides) {
      const int nx = x + UtilManager::SideOffsetX(side);
      const int ny = y + UtilManager::SideOffsetY(side);
      Slot* ns = GetSlot(nx, ny);
      if (ns != nullptr && !ns->canBeCrush) continue;
      BlockInterface* nb = GetBlock(nx, ny);
      if (nb != nullptr && nb->CanBeCrushedByNearSlot()) nb->BlockCrush(fromCrushId, subId);
    }
  }
  BlockInterface* b = GetBlock(x, y);
  if (b == nullptr) return false;
  // Read before the call, because the hit itself may change the flag. Repeated hits on a block
  // that is already breaking therefore return false.
  const bool wasBreaking = b->destroying;
  b->BlockCrush(fromCrushId, subId);
  return !wasBreaking;
}

// Adds to the running total rather than replacing it. During the computer's turn on a RescueVS
// level nothing is added, nor for a missing cell or ScoreType::None.
void BoardManager::SetScore(int x, int y, ScoreType scoreType, int colorId,
                            int addScoreBlockCount) {
  GameMain* gm = GameMain::main;
  if (gm == nullptr) return;
  if (CurrentGoal() == GoalTarget::RescueVS && IsComputerTurn()) return;
  if (GetSlot(x, y) == nullptr || scoreType == ScoreType::None) return;
  const int unit = ScoreManager::Instance().GetScoreUnit(scoreType);
  const int score =
      CrushRules::CrushScore(unit, addScoreBlockCount, gm->ComboCount(), gm->isBonusTime);
  gm->SetScore(gm->Score() + score);
  // The link receives the gain, not the total: with 500 points and a score of 60, the total
  // becomes 560 and 60 is passed on.
  BoardDisplayLinks::onScore(score, GetSlotPosition(x, y), colorId);
}

// Returns the new chip on success, the old one untouched when the powerup has no factory, and null
// when the cell is missing or the factory fails. Callers must go on with the returned chip, since
// the old one may be back in the pool.
Chip* BoardManager::AddPowerup(int x, int y, Powerup p, int setChipId) {
  Slot* s = GetSlot(x, y);
  if (s == nullptr) return nullptr;
  Chip* old = s->GetChip();
  // -1 asks for the colour of the chip being replaced, so id 3 stays 3. An empty cell draws a
  // random colour, or takes 0 without board data. The coloured factories return null for an id
  // outside 0 to 5.
  if (setChipId == -1) {
    setChipId = old != nullptr ? old->id : (boardData != nullptr ? boardData->GetRandomChip() : 0);
  }
  CrushRules::Factory f = CrushRules::PowerupFactory(static_cast<int>(p));
  // RandomLine stands for a draw, not a chip. It has to be resolved here, because the switch below
  // has no case for it and would make nothing.
  if (f == CrushRules::Factory::RandomLine)
    f = CrushRules::RandomLineOutcome(BoardRandom::Range(0, 3));
  if (f == CrushRules::Factory::None) return old;

  const platform::Vec3 at = s->slotForChip != nullptr ? s->slotForChip->GetTransform().Position()
                                                      : s->GetTransform().Position();
  // The new chip is made first: when the factory fails the cell keeps its old chip.
  Chip* made = nullptr;
  switch (f) {
    case CrushRules::Factory::Bomb:
      made = GetNewBomb(x, y, at, setChipId, false);
      break;
    case CrushRules::Factory::Rainbow:
      made = GetNewRainbowBomb(x, y, at, false);
      break;
    case CrushRules::Factory::HBomb:
      made = GetNewColorHBomb(x, y, at, setChipId, false);
      break;
    case CrushRules::Factory::VBomb:
      made = GetNewColorVBomb(x, y, at, setChipId, false);
      break;
    case CrushRules::Factory::PlusMove:
      made = GetNewPlusMoveChip(x, y, at, setChipId);
      break;
    case CrushRules::Factory::BringDown:
      made = GetBringDownChip(x, y, at);
      break;
    case CrushRules::Factory::OreoCracker:
      made = GetOreoCrackerChip(x, y, at);
      break;
    case CrushRules::Factory::Chameleon:
      made = GetNewSimpleChip(x, y, at, setChipId);
      if (auto* simple = dynamic_cast<SimpleChip*>(made)) simple->SetPowerupChameleon();
      break;
    default:
      break;
  }
  if (made == nullptr) return nullptr;
  // The factory has already put the new chip into the cell, so only the old object is left over.
  // It is despawned only if the pool reports it as spawned.
  if (old != nullptr && old != made) {
    platform::GameObject* go = old->GetGameObject();
    if (PoolRegistry::IsEnablePoolGameBlocks() && PoolRegistry::PoolGameBlocks().IsSpawned(go)) {
      PoolRegistry::PoolGameBlocks().Despawn(go);
    }
  }
  return made;
}

namespace {
// Has to be tested before chipTypes is indexed: cast to size_t, an id of -1 would turn into a huge
// index.
bool IsColour(int id) { return id >= 0 && id <= 5; }
}  // namespace

// Null passes straight through, so factories can wrap a spawn call without testing it. Only
// combination chips get the muteki time; AddPowerup asks for none.
Chip* BoardManager::FinishSpecial(Chip* chip, bool isCombination) {
  if (chip == nullptr) return nullptr;
  chip->ShowCreateEffect();
  if (isCombination) chip->SetMutekiTime(defaultMutekiTime);
  return chip;
}

Chip* BoardManager::GetNewBomb(int x, int y, platform::Vec3 pos, int id, bool isCombination) {
  if (!IsColour(id)) return nullptr;
  return FinishSpecial(SpawnChip(SpawnStringBlock::GetColored(SpawnStringBlockType::BombRed, id), x,
                                 y, pos, "Bomb_" + std::string(chipTypes[static_cast<size_t>(id)])),
                       isCombination);
}

Chip* BoardManager::GetNewRainbowBomb(int x, int y, platform::Vec3 pos, bool isCombination) {
  return FinishSpecial(
      SpawnChip(SpawnStringBlock::Get(SpawnStringBlockType::RainbowBomb), x, y, pos, "RainbowBomb"),
      isCombination);
}

Chip* BoardManager::GetNewColorHBomb(int x, int y, platform::Vec3 pos, int id, bool isCombination) {
  if (!IsColour(id)) return nullptr;
  return FinishSpecial(
      SpawnChip(SpawnStringBlock::GetColored(SpawnStringBlockType::HBombRed, id), x, y, pos,
                "ColorHBomb" + std::string(chipTypes[static_cast<size_t>(id)])),
      isCombination);
}

Chip* BoardManager::GetNewColorVBomb(int x, int y, platform::Vec3 pos, int id, bool isCombination) {
  if (!IsColour(id)) return nullptr;
  return FinishSpecial(
      SpawnChip(SpawnStringBlock::GetColored(SpawnStringBlockType::VBombRed, id), x, y, pos,
                "ColorVBomb" + std::string(chipTypes[static_cast<size_t>(id)])),
      isCombination);
}

// Spawns on its own instead of through SpawnChip: the object is not renamed, a template without a
// chip is not logged, and the position is set before parenting, not after.
Chip* BoardManager::GetNewCandyChip(int x, int y, platform::Vec3 pos, bool isCombination) {
  const std::string_view name = SpawnStringBlock::Get(SpawnStringBlockType::SmallCandy);
  if (name.empty() || !PoolRegistry::IsEnablePoolGameBlocks()) return nullptr;
  platform::GameObject* go = PoolRegistry::PoolGameBlocks().Spawn(name);
  if (go == nullptr) return nullptr;
  Chip* chip = go->GetComponent<Chip>();
  if (chip == nullptr) {
    PoolRegistry::PoolGameBlocks().Despawn(go);
    return nullptr;
  }
  go->GetTransform().SetPosition(pos);
  if (Slot* s = GetSlot(x, y)) {
    go->GetTransform().SetParent(&s->GetTransform(), true);
    s->SetChip(chip);
  }
  return FinishSpecial(chip, isCombination);
}

Chip* BoardManager::GetBringDownChip(int x, int y, platform::Vec3 pos) {
  Chip* chip = SpawnChip(SpawnStringBlock::Get(SpawnStringBlockType::BringDownObjectBag), x, y, pos,
                         "BringDownObject");
  // Counted only once the chip exists. GetOreoCrackerChip raises the same counter, so the number
  // covers both kinds.
  if (chip != nullptr && GameMain::main != nullptr) ++GameMain::main->createdBringDownCount;
  return chip;
}

Chip* BoardManager::GetOreoCrackerChip(int x, int y, platform::Vec3 pos) {
  Chip* chip =
      SpawnChip(SpawnStringBlock::Get(SpawnStringBlockType::OreoCracker), x, y, pos, "Oreo");
  if (chip != nullptr && GameMain::main != nullptr) ++GameMain::main->createdBringDownCount;
  return chip;
}

// Both signs of a direction match, so a line drawn backwards gets the same angle. Vertical lines,
// equal points and directions near neither the horizontal nor a diagonal give 0.
float BoardManager::FruitBoxDragLineAngle(platform::Vec3 from, platform::Vec3 to) {
  platform::Vec3 d = to - from;
  const float length = d.Length();
  d = length < 0.00001f ? platform::Vec3{} : d / length;
  // Scaling v to length 1 cancels slotoffset, so diagonals compare against about 0.707. The
  // tolerance is per component: (100, 8) becomes (0.997, 0.080) and counts as horizontal, while
  // (100, 12) becomes (0.993, 0.119) and does not.
  auto near = [&](platform::Vec3 v) {
    const platform::Vec3 u = v / v.Length();
    return std::fabs(d.x - u.x) < 0.1f && std::fabs(d.y - u.y) < 0.1f;
  };
  if (near({1.0f, 0.0f, 0.0f}) || near({-1.0f, 0.0f, 0.0f})) return 90.0f;
  constexpr float c = slotoffset;
  if (near({c, c, 0.0f}) || near({-c, -c, 0.0f})) return -45.0f;
  if (near({-c, c, 0.0f}) || near({c, -c, 0.0f})) return 45.0f;
  return 0.0f;
}

platform::GameObject* BoardManager::GetNewFruitBoxDragLine(platform::Vec3 from, platform::Vec3 to) {
  platform::Vec3 d = to - from;
  const float length = d.Length();
  d = length < 0.00001f ? platform::Vec3{} : d / length;
  platform::GameObject* line = platform::Instantiate("DragLine");
  if (line == nullptr) return nullptr;
  // The distance from the start is fixed, however far away the end is: from (0, 0) to (0, 70) the
  // line sits at (0, 34). With equal points it stays on the start.
  line->GetTransform().SetPosition(from + d * 34.0f);
  line->GetTransform().SetRotation(FruitBoxDragLineAngle(from, to));
  return line;
}

// Seats a chip one cell spacing behind the moving chip it follows and copies its velocity, so both
// go on in step. Nothing changes when either chip is missing or the one ahead stands still.
void BoardManager::SetChipPositionNextDownChip(int x, int y) {
  Slot* s = GetSlot(x, y);
  if (s == nullptr) return;
  Chip* c = s->GetChip();
  Slot* down = s->GetNearSlotDropDown();
  Chip* ahead = down != nullptr ? down->GetChip() : nullptr;
  if (c == nullptr || ahead == nullptr || !ahead->move) return;
  platform::Vec3 p = ahead->GetTransform().Position();
  // Behind means against the drop direction: dropping down, a chip ahead at y = 100 puts this one
  // at 100 + slotoffset. The other coordinate is copied, which keeps the two in line.
  switch (s->DropDir()) {
    case DropDirection::Down:
      p.y += slotoffset;
      break;
    case DropDirection::Right:
      p.x -= slotoffset;
      break;
    case DropDirection::Left:
      p.x += slotoffset;
      break;
    case DropDirection::Up:
      p.y -= slotoffset;
      break;
    default:
      break;
  }
  c->GetTransform().SetPosition(p);
  c->velocity = ahead->velocity;
}

}  // namespace plumvale
