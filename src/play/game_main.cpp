// Level controller state: properties, predicates, sounds and the per-level reset.

#include "play/game_main.h"

#include <cmath>
#include <cstring>

#include "board/board_manager.h"
#include "board/slot.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_string_effect.h"
#include "level/collect_block_type.h"
#include "level/map_data.h"
#include "pieces/armed_booster.h"
#include "pieces/chip.h"
#include "platform/audio/sound_manager.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "play/match_rules.h"
#include "play/score_manager.h"
#include "ui/hud/c_panel_game_ui.h"

namespace plumvale {

// Holds the level controller's shared state and answers, from its busy counters, whether the board
// may match, fall, shuffle or take the next turn. Other code raises and lowers those counters
// directly; the predicates here only read them, each testing a different subset. In builds without
// PLUMVALE_RELEASE, Update passes the same busy state to a watchdog together with a hash of chip
// positions. Reset empties the old level's pools and board first and then sets the state for a new
// one, working through the static pointer that Awake sets, so it does nothing before then.
GameMain* GameMain::main = nullptr;

void GameMain::Awake() { main = this; }

// Clears the pointer only if it still names this object, so a controller that woke later stays
// registered when an older one is destroyed.
void GameMain::OnDestroy() {
  if (main == this) main = nullptr;
}

void GameMain::Update() {
#ifndef PLUMVALE_RELEASE
  // Goal flights count as busy only during play. The signature walks the whole board, so it is
  // computed only when busy.
  const bool busy = !CanIWait() || (isPlaying && IsWaitingForGoalFlights());
  watchdog_.Step(platform::Time::DeltaTime(), busy, busy ? MotionSignature() : 0,
                 [this] { return DescribeCounters(); });
#endif
}

// Reopens both sound gates after the frame's updates: however many blocks break or drop in one
// frame, each sound is requested once.
void GameMain::LateUpdate() {
  soundBlockCrushCap = false;
  soundBlockDropCap = false;
}

uint64_t GameMain::MotionSignature() const {
#ifdef PLUMVALE_RELEASE
  return 0;
#else
  // Any chip that moved changes this value; a board that is busy while it stays the same is
  // waiting for something that will not come.
  uint64_t h = 1469598103934665603ULL;
  BoardManager* board = BoardManager::main;
  if (board == nullptr) return h;
  // The hash depends on visiting order as well as on values, so an unchanged board gives an equal
  // result only while the slots are walked in the same order.
  for (const auto& [key, ref] : board->slots) {
    Slot* slot = ref.Get();
    if (slot == nullptr) continue;
    Chip* chip = slot->GetChip();
    if (chip == nullptr) continue;
    const platform::Vec3 p = chip->GetTransform().Position();
    float parts[3] = {p.x, p.y, chip->GetTransform().LocalScale().x};
    for (float f : parts) {
      uint32_t bits = 0;
      // Copies the float's raw bits, so even a movement too small to survive rounding to an
      // integer changes the hash.
      std::memcpy(&bits, &f, sizeof bits);
      h = (h ^ bits) * 1099511628211ULL;
    }
    // Mixing in the cell key makes the result depend on which slot holds the chip, not just on
    // where it is drawn.
    h = (h ^ static_cast<uint64_t>(key)) * 1099511628211ULL;
  }
  return h;
#endif
}

std::string GameMain::DescribeCounters() const {
  return "animate=" + std::to_string(animate.Value()) +
         " matching=" + std::to_string(matching.Value()) +
         " gravity=" + std::to_string(gravity.Value()) +
         " fillingMilkEffectCount=" + std::to_string(fillingMilkEffectCount.Value()) +
         " throwingMoveEffectCount=" + std::to_string(throwingMoveEffectCount.Value()) +
         " isLockDrop=" + std::to_string(isLockDrop.Count()) +
         " isPlaying=" + (isPlaying.Playing() ? "1" : "0") +
         " playPauses=" + std::to_string(isPlaying.Holds());
}

// --- properties -----------------------------------------------------------------------------

void GameMain::SetScore(int value) {
  score = value;
  CPanelGameUI::Instance().SetTargetScore(value);
}

void GameMain::SetMoveCount(int value) {
  // With 2 moves left, IncreaseMoveCount(-3) arrives here as -1 and is stored and shown as 0.
  moveCount = value < 0 ? 0 : value;
  CPanelGameUI::Instance().SetMoveCount(moveCount);
}

void GameMain::IncCombo() {
  const int before = comboCount;
  comboCount += 1;
  SoundSFX::Play(static_cast<SFXIndex>(ComboSoundIndex(before)));
}

void GameMain::PlaySoundBlockRemove() {
  if (soundBlockCrushCap) return;
  soundBlockCrushCap = true;
  SoundSFX::PlayCap(SFXIndex::BlockRemove);
}

void GameMain::PlaySoundBlockDrop() {
  if (soundBlockDropCap) return;
  soundBlockDropCap = true;
  SoundSFX::PlayCap(SFXIndex::BlockDrop);
}

void GameMain::PlayGameBGM() { platform::SoundManager::Instance().PlayMusic("BGM"); }

platform::Routine GameMain::SoundConnectDelay(float delay) {
  co_await platform::Seconds(delay);
  PlayGameBGM();
}

// --- predicates -------------------------------------------------------------------------------

bool GameMain::CanIWait() const {
  return animate == 0 && matching == 0 && gravity == 0 && rolling == 0 &&
         fillingMilkEffectCount == 0 && throwingMoveEffectCount == 0;
}

// Leaves out matching, so new matches may resolve while earlier matched chips are still leaving.
bool GameMain::CanIMatch() const { return animate == 0 && gravity == 0 && rolling == 0; }

bool GameMain::CanINextTurn() const {
  return isTurnResultEnd && animate == 0 && matching == 0 && gravity == 0;
}

bool GameMain::CanIShuffle() const {
  return animate == 0 && matching == 0 && gravity == 0 && fillingMilkEffectCount == 0 &&
         isTurnResultEnd && !isLockDrop && !isJustGenerateChip;
}

// Falling may not begin during an animation, but once a chip falls others may join: animate 1 with
// gravity 0 gives false, animate 1 with gravity 2 gives true. A drop lock blocks both cases.
bool GameMain::CanIGravity() const { return (animate == 0 || gravity >= 1) && !isLockDrop; }

// --- level reset ------------------------------------------------------------------------------

void GameMain::Reset() {
  GameMain* g = main;
  if (g == nullptr) return;
  if (PoolRegistry::IsEnablePoolGameEffect()) PoolRegistry::PoolGameEffect().DespawnAll();
  if (PoolRegistry::IsEnablePoolGameBlocks()) PoolRegistry::PoolGameBlocks().DespawnAll();
  if (BoardManager::main != nullptr && BoardManager::main->slotGroup) {
    platform::Destroy(BoardManager::main->slotGroup.Get());
  }
  // Zeroed after the despawns above, because a despawned chip gives back the counts it holds;
  // zeroing first would let those returns hit fresh counters.
  g->gravity = 0;
  g->rolling = 0;
  g->animate = 0;
  g->matching = 0;
  g->throwingMoveEffectCount = 0;
  ++g->levelStartSerial;
  ArmedBooster::magicHammer = false;
  g->eventCount = 0;
  // Follows eventCount: left at the old level's value, the no-move check would skip turns.
  g->shuffleOrder = 0;
  g->lastMovementId = 0;
  g->score = 0;
  g->comboCount = 0;
  g->createdBringDownCount = 0;
  g->isTurnResultEnd = true;
  g->outOfGame = false;
  g->isLockDrop.Clear();
  // Drops pauses left by the old level's board steps before play is switched on below.
  g->isPlaying.Clear();
  ResetBoard();
  g->isPlaying = true;
  g->isGameResult = false;
  // Uses the setter so that the panel shows the new count; without map data the limit is
  // levelMoveLimit, 30 by default.
  g->SetMoveCount(MapData::main != nullptr ? MapData::main->moveCount : g->levelMoveLimit);
  g->isBonusTime = false;
  g->isRecvLevelFailBonus = false;
  g->waitContinue = false;
  g->IsGettingItem = false;
  g->finaleMade.clear();
  g->currentTurn = VSTurn::Player;
  g->PauseControl = false;
  g->shuffleOccurredCount = 0;
  g->countOfEachTargetCount.fill(0);
  g->countOfEachTargetCountPreValue.fill(0);
  g->UsedBoosterCount.fill(0);
  g->UsedBoosterCountForSync.fill(0);
  g->reachedTheTarget = false;
  g->throwingCollectItemCount = 0;
  g->throwingIntervalCount = 0;
  g->watchdog_.Reset();
  g->textEffectsShown = 0;
}

void GameMain::ResetBoard() {
  // A count left over here would keep CanIWait and CanIShuffle false in the new level.
  if (main != nullptr) main->fillingMilkEffectCount = 0;
}

}  // namespace plumvale
