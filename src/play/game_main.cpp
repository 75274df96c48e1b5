#include "play/game_main.h"

#include <algorithm>
#include <cmath>

#include "board/board_manager.h"
#include "core/pool_registry.h"
#include "core/sound_sfx.h"
#include "core/spawn_string_effect.h"
#include "level/collect_block_type.h"
#include "level/map_data.h"
#include "platform/audio/sound_manager.h"
#include "platform/runtime/game_object.h"
#include "play/score_manager.h"

namespace plumvale {

GameMain* GameMain::main = nullptr;

void GameMain::Awake() { main = this; }

void GameMain::OnDestroy() {
    if (main == this) main = nullptr;
}

void GameMain::LateUpdate() {
    // The two board sounds play at most once per frame.
    soundBlockCrushCap = false;
    soundBlockDropCap = false;
}

void GameMain::SetScore(int value) { score = value; }

void GameMain::IncCombo() {
    const int before = comboCount;
    ++comboCount;
    SoundSFX::Play(static_cast<SFXIndex>(std::clamp(before, 0, static_cast<int>(SFXIndex::Combo_10))));
}

void GameMain::PlaySoundBlockRemove() {
    if (soundBlockCrushCap) return;
    SoundSFX::PlayCap(SFXIndex::BlockRemove, "");
    soundBlockCrushCap = true;
}

void GameMain::PlaySoundBlockDrop() {
    if (soundBlockDropCap) return;
    SoundSFX::PlayCap(SFXIndex::BlockDrop, "");
    soundBlockDropCap = true;
}

void GameMain::PlayGameBGM() { platform::SoundManager::Instance().PlayMusic("BGM"); }

void GameMain::PrevThrowCollectItem(int collectBlockType) {
    if (collectBlockType < 0 || collectBlockType >= COLLECT_KIND_COUNT) return;
    int32_t& pending = countOfEachTargetCountPreValue[static_cast<size_t>(collectBlockType)];
    if (pending > 0) --pending;
    if (collectBlockType == static_cast<int>(CollectBlockType::ChocolateJail)) canMakeChocolateJail = false;
}

void GameMain::DecreaseCollect(int collectBlockType, bool countPrevValue) {
    if (countPrevValue) PrevThrowCollectItem(collectBlockType);
    if (collectBlockType == static_cast<int>(CollectBlockType::RescueFriend) && BoardManager::main != nullptr) {
        --BoardManager::main->remainRescueFriendInBoard;
    }
    if (collectBlockType < 0 || collectBlockType >= COLLECT_KIND_COUNT) return;
    int32_t& count = countOfEachTargetCount[static_cast<size_t>(collectBlockType)];
    if (count > 0) {
        --count;
        SetScore(Score() + ScoreManager::Instance().GetScoreUnit(ScoreType::CollectItem));
    }
}

void GameMain::DecreaseCollectCandy(platform::Vec3 startPos, int id) {
    if (id < 0 || id > 5) return;
    int32_t& pending = countOfEachTargetCountPreValue[static_cast<size_t>(id)];
    if (pending <= 0) return;
    --pending;
    // The flight to the goal panel comes with the goal display; the count lands at once.
    if (platform::GameObject* tail = SpawnStringEffect::GetSpawnEffectObject(
            static_cast<SpawnStringEffectType>(static_cast<int>(SpawnStringEffectType::CandyCollectTailBlockRed) + id))) {
        tail->GetTransform().SetPosition(startPos);
        PoolRegistry::PoolGameEffect().Despawn(tail, CalculateThrowingTime(startPos, startPos));
    }
    DecreaseCollect(id, false);
}

float GameMain::CalculateThrowingTime(platform::Vec3 startPos, platform::Vec3 targetPos) {
    const float d = platform::Vec3::Distance(startPos, targetPos);
    return throwFlyingTime * std::cbrt(d / BoardManager::slotoffset);
}

bool GameMain::CanIWait() const {
    return animate == 0 && matching == 0 && gravity == 0 && rolling == 0 && fillingMilkEffectCount == 0 &&
           throwingMoveEffectCount == 0;
}

bool GameMain::CanIMatch() const { return animate == 0 && gravity == 0 && rolling == 0; }

bool GameMain::CanINextTurn() const { return isTurnResultEnd && animate == 0 && matching == 0 && gravity == 0; }

bool GameMain::CanIShuffle() const {
    return animate == 0 && matching == 0 && gravity == 0 && fillingMilkEffectCount == 0 && isTurnResultEnd &&
           !isLockDrop && !isJustGenerateChip;
}

bool GameMain::CanIGravity() const {
    if (isLockDrop) return false;
    return animate == 0 || gravity >= 1;
}

void GameMain::Reset() {
    GameMain* gm = main;
    if (PoolRegistry::IsEnablePoolGameEffect()) PoolRegistry::PoolGameEffect().DespawnAll();
    if (PoolRegistry::IsEnablePoolGameBlocks()) PoolRegistry::PoolGameBlocks().DespawnAll();
    if (BoardManager::main != nullptr && BoardManager::main->slotGroup) {
        platform::Destroy(BoardManager::main->slotGroup.Get());
    }
    if (gm == nullptr) return;
    gm->rolling = 0;
    gm->gravity = 0;
    gm->animate = 0;
    gm->matching = 0;
    gm->eventCount = 0;
    gm->lastMovementId = 0;
    gm->score = 0;
    gm->comboCount = 0;
    gm->countOfEachTargetCount.fill(0);
    gm->countOfEachTargetCountPreValue.fill(0);
    gm->UsedBoosterCount.fill(0);
    gm->UsedBoosterCountForSync.fill(0);
    gm->shuffleOccurredCount = 0;
    gm->createdBringDownCount = 0;
    gm->outOfGame = false;
    gm->isTurnResultEnd = true;
    gm->isPlaying = true;
    gm->isGameResult = false;
    gm->isBonusTime = false;
    gm->PauseControl = false;
    gm->moveCount = MapData::main ? MapData::main->moveCount : gm->levelMoveLimit;
    gm->currentTurn = VSTurn::Player;
}

void GameMain::ResetBoard() {
    if (main != nullptr) main->fillingMilkEffectCount = 0;
}

}  // namespace plumvale
