#include <string>

#include "board/board_manager.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "core/pool_registry.h"
#include "core/spawn_string_block.h"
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
        platform::Log::Error("BoardManager: template " + std::string(templateName) + " carries no chip");
        PoolRegistry::PoolGameBlocks().Despawn(go);
        return nullptr;
    }
    go->SetName(name);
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
    return SpawnChip(SpawnStringBlock::GetColored(SpawnStringBlockType::SimpleBlockRed, id), x, y, pos,
                     std::string("Chip_") + chipTypes[static_cast<size_t>(id)]);
}

Chip* BoardManager::GetNewSimpleChip(int x, int y, platform::Vec3 pos) {
    const int id = boardData != nullptr ? boardData->GetRandomChip() : 0;
    return GetNewSimpleChip(x, y, pos, id);
}

Chip* BoardManager::GetNewPlusMoveChip(int x, int y, platform::Vec3 pos, int id) {
    if (id < 0 || id > 5) return nullptr;
    Chip* chip = SpawnChip(SpawnStringBlock::GetColored(SpawnStringBlockType::PlusMoveChipRed, id), x, y, pos,
                           std::string("PMChip_") + chipTypes[static_cast<size_t>(id)]);
    if (chip != nullptr) chip->ShowCreateEffect();
    return chip;
}

Chip* BoardManager::AddPowerup(int x, int y, Powerup p, int setChipId) {
    Slot* cell = GetSlot(x, y);
    if (cell == nullptr) return nullptr;
    Chip* old = cell->GetChip();
    if (setChipId == -1) setChipId = old != nullptr ? old->id : (boardData != nullptr ? boardData->GetRandomChip() : 0);
    const platform::Vec3 at = cell->GetTransform().Position();
    Chip* made = nullptr;
    switch (p) {
        case Powerup::Plus5Move:
            made = GetNewPlusMoveChip(x, y, at, setChipId);
            break;
        case Powerup::Chameleon:
            made = GetNewSimpleChip(x, y, at, setChipId);
            if (auto* simple = dynamic_cast<SimpleChip*>(made)) simple->SetPowerupChameleon();
            break;
        default:
            // Special chips come with their own factories; until then the cell keeps its chip.
            return old;
    }
    // The new chip is bound first, so the cell never holds a pooled chip.
    if (made != nullptr && old != nullptr && old != made) {
        old->destroing = true;
        old->ParentRemove();
        if (PoolRegistry::IsEnablePoolGameBlocks() && PoolRegistry::PoolGameBlocks().IsSpawned(old->GetGameObject())) {
            PoolRegistry::PoolGameBlocks().Despawn(old->GetGameObject());
        }
    }
    return made;
}

void BoardManager::SetScore(int x, int y, ScoreType scoreType, int colorId, int addScoreBlockCount) {
    (void)colorId;
    GameMain* gm = GameMain::main;
    if (gm == nullptr || scoreType == ScoreType::None || GetSlot(x, y) == nullptr) return;
    if (MapData::main && MapData::main->target == GoalTarget::RescueVS && gm->CurrentTurn() == VSTurn::CPU) return;
    int score = ScoreManager::Instance().GetScoreUnit(scoreType);
    if (addScoreBlockCount > 0) score += addScoreBlockCount * ScoreManager::baseBlockScore;
    if (!gm->isBonusTime && gm->ComboCount() >= 2) score *= gm->ComboCount();
    gm->SetScore(gm->Score() + score);
}

}  // namespace plumvale
