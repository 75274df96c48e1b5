/*
 * Locks a cell until one hit breaks the jail, then frees the cell after a short delay. Initialize
 * switches off the cell's gravity, BlockCrush accepts the hit and plays the effects, and
 * RemoveLater gives the cell back. The gravity component is kept in a Ref so that the same one is
 * switched on again, including in OnDestroy when the jail goes without being hit.
 */
#include "pieces/blocks/chocolate_jail.h"

#include "board/slot.h"
#include "board/slot_gravity.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "core/util/util_manager.h"
#include "level/collect_block_type.h"
#include "pieces/chip_animator.h"
#include "platform/runtime/game_object.h"
#include "play/game_main.h"

namespace plumvale {

void ChocolateJail::Initialize() {
  aniType = IdleAnimationType::ChocolateJail;
  eventCountBorn = CurrentEventCount();
  Slot* s = slot.Get();
  if (s == nullptr) return;
  s->gravity = false;
  gravity = s->slotGravity;
  if (gravity) gravity->SetEnabled(false);
}

void ChocolateJail::MoveToSlot(Slot* to) {
  BlockInterface::MoveToSlot(to);
  // The hold on the chip went with the jail: the gravity to give back is the new cell's.
  gravity = to != nullptr ? to->slotGravity : nullptr;
}

void ChocolateJail::BlockCrush(int, int) {
  GameMain* gm = GameMain::main;
  // The flag blocks further hits during the removal delay; the event number blocks hits from the
  // event in which the jail was set up.
  if (gm == nullptr || destroying || eventCountBorn == gm->eventCount) return;
  destroying = true;
  eventCountBorn = gm->eventCount;
  // The grid stops showing the jail at once, so the move search passes over it while it fades.
  Crush();
  gm->PrevThrowCollectItem(static_cast<int>(CollectBlockType::ChocolateJail));
  SoundSFX::PlayCap(SFXIndex::ChocolateJailRemove);
  UtilManager::DisableAllSpriteRenderer(GetGameObject());
  if (platform::GameObject* effect = GetCrushPoolObject()) {
    // One unit off in z keeps the effect from sharing the jail's own depth.
    platform::Vec3 p = GetTransform().Position();
    p.z -= 1.0f;
    effect->GetTransform().SetPosition(p);
    DespawnCrushPoolObject(effect, EFFECT_TIME);
  }
  gm->DecreaseCollect(static_cast<int>(CollectBlockType::ChocolateJail), false);
  StartRoutine(RemoveLater());
}

// Ends the jail once REMOVE_DELAY has passed. The cell is released before Reshading, which
// therefore runs on a board without the jail.
platform::Routine ChocolateJail::RemoveLater() {
  co_await platform::Seconds(REMOVE_DELAY);
  Crush();
  Slot* s = slot.Get();
  if (s != nullptr) {
    s->gravity = true;
    // Clears the cell's block only while it is still this jail, so a block set there in the
    // meantime stays.
    if (s->GetBlock() == this) s->SetBlock(nullptr);
  }
  if (gravity) gravity->SetEnabled(true);
  SlotGravity::Reshading();
  platform::Destroy(GetGameObject());
  if (s != nullptr && GameMain::main != nullptr) GameMain::main->CheckRescueGingerMan(s->x, s->y);
}

void ChocolateJail::OnDestroy() {
  if (gravity) gravity->SetEnabled(true);
  BlockInterface::OnDestroy();
}

void ChocolateJail::PlayIdleAnimation(IdleAnimationType, AnimationProperty& prop) {
  if (animator == nullptr) return;
  if (prop.numOfAniObj == -1) {
    animator->SetTrigger(AnimationController::IdleAnimationName);
    return;
  }
  StartRoutine(PlayIdleTimes(HoldAnimationProperty(prop)));
}

// Each wait grows with the shared counter. Starting from 0 with numOfAni 3 and no other user of
// the counter, the waits are 1, 2 and 3 terms, so triggers fall at 1, 3 and 6 terms.
platform::Routine ChocolateJail::PlayIdleTimes(std::shared_ptr<AnimationProperty> prop) {
  for (int i = 0; i < prop->numOfAni; ++i) {
    const int n = prop->aniCount++;
    co_await platform::Seconds(AnimationController::AnimationTerm * static_cast<float>(n + 1));
    if (animator != nullptr) animator->SetTrigger(AnimationController::IdleAnimationName);
  }
}

}  // namespace plumvale
