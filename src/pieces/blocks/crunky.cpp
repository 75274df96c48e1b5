/*
 * Counts hits on a block against its remaining levels and frees the cell when none are left.
 * BlockCrush compares the board's event counter with eventCountBorn, lowers level, updates
 * animation and sprite, and on the final hit scores the goal, restores the slot's gravity and
 * books the object's destruction. Initialize expects slot to be set already, or the cell keeps its
 * gravity.
 */
#include "pieces/blocks/crunky.h"

#include <string>

#include "board/board_render.h"
#include "board/slot.h"
#include "board/slot_gravity.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "level/collect_block_type.h"
#include "pieces/chip_animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "play/game_main.h"

namespace plumvale {

void Crunky::Initialize() {
  if (Slot* s = slot.Get()) s->gravity = false;
  eventCountBorn = CurrentEventCount();
  changeAnimator = GetGameObject()->GetComponent<ChipAnimator>();
}

void Crunky::BlockCrush(int, int) {
  GameMain* gm = GameMain::main;
  // Initialize stores the current count as well, so the event that created the block can't hurt
  // it.
  if (gm == nullptr || eventCountBorn == gm->eventCount) return;
  eventCountBorn = gm->eventCount;
  --level;
  SoundSFX::PlayCap(SFXIndex::CrackerRemove);
  if (changeAnimator != nullptr) changeAnimator->SetTrigger("SetLevelDown");
  ShowLevel();
  if (level > 0 || destroying) return;
  destroying = true;
  gm->DecreaseCollect(static_cast<int>(CollectBlockType::Crunky), true);
  Crush();
  if (Slot* s = slot.Get()) {
    s->gravity = true;
    if (s->GetBlock() == this) s->SetBlock(nullptr);
  }
  SlotGravity::Reshading();
  // It stays in sight for its last crumble.
  platform::Destroy(GetGameObject(), REMOVE_DELAY);
}

void Crunky::ShowLevel() {
  if (level < 1) return;
  if (auto* sr = GetGameObject()->GetComponentInChildren<platform::SpriteRenderer>(true)) {
    SetRendererSprite(sr, "Block/CrackerLv" + std::to_string(level < 3 ? level : 3));
  }
}

}  // namespace plumvale
