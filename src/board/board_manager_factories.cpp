/*
 * Makes board chips from pooled templates. The coloured factories check the colour id, derive
 * template and object name from it and pass both to one shared spawn step, which takes an object
 * from the pool and seats its chip in the cell. A null result means that no chip was made, because
 * the id was out of range, the pool was off or the template gave no chip.
 */
#include <string>

#include "board/board_manager.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_string_block.h"
#include "level/map_data.h"
#include "pieces/chip.h"
#include "pieces/simple_chip.h"
#include "platform/runtime/log.h"
#include "play/game_main.h"
#include "play/score_manager.h"

namespace plumvale {

Chip* BoardManager::SpawnChip(std::string_view templateName, int x, int y, platform::Vec3 pos,
                              const std::string& name) {
  if (templateName.empty() || !PoolRegistry::IsEnablePoolGameBlocks()) return nullptr;
  platform::GameObject* go = PoolRegistry::PoolGameBlocks().Spawn(templateName);
  if (go == nullptr) return nullptr;
  Chip* chip = go->GetComponent<Chip>();
  if (chip == nullptr) {
    platform::Log::Error("BoardManager: template " + std::string(templateName) +
                         " carries no chip");
    // Handed back at once, since no cell holds the object and the caller only sees null.
    PoolRegistry::PoolGameBlocks().Despawn(go);
    return nullptr;
  }
  go->SetName(name);
  // Coordinates without a cell still give a chip: it is positioned, but gets no parent here and no
  // cell refers to it.
  Slot* cell = GetSlot(x, y);
  if (cell != nullptr) {
    go->GetTransform().SetParent(&cell->GetTransform(), false);
    go->GetTransform().SetPosition(pos);
    cell->SetChip(chip);
  } else {
    go->GetTransform().SetPosition(pos);
  }
  return chip;
}

Chip* BoardManager::GetNewSimpleChip(int x, int y, platform::Vec3 pos, int id) {
  if (id < 0 || id > 5) return nullptr;
  return SpawnChip(SpawnStringBlock::GetColored(SpawnStringBlockType::SimpleBlockRed, id), x, y,
                   pos, std::string("Chip_") + chipTypes[static_cast<size_t>(id)]);
}

Chip* BoardManager::GetNewSimpleChip(int x, int y, platform::Vec3 pos) {
  // Without board data the colour falls back to 0.
  const int id = boardData != nullptr ? boardData->GetRandomChip() : 0;
  return GetNewSimpleChip(x, y, pos, id);
}

Chip* BoardManager::GetNewPlusMoveChip(int x, int y, platform::Vec3 pos, int id) {
  if (id < 0 || id > 5) return nullptr;
  Chip* chip = SpawnChip(SpawnStringBlock::GetColored(SpawnStringBlockType::PlusMoveChipRed, id), x,
                         y, pos, std::string("PMChip_") + chipTypes[static_cast<size_t>(id)]);
  if (chip != nullptr) chip->ShowCreateEffect();
  return chip;
}

// AddPowerup, SetScore and the special-chip factories live with the crush entry points
// (board_manager_crush.cpp).

}  // namespace plumvale
