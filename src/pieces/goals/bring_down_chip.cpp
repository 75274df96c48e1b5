/*
 * Collects a bring-down item that has come to rest on an exit slot. Update polls for that moment
 * and starts CollectRoutine, which lowers the remaining count, hides the chip and lets a separate
 * effect object stand in for it. That object is shown over the slot for SWALLOW_TIME and then
 * thrown to the goal icon. The chip gives up its slot midway but goes back to its pool after the
 * flight time, since the routine still needs it until then.
 */
#include "pieces/goals/bring_down_chip.h"

#include "board/board_display_links.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_string_effect.h"
#include "level/collect_block_type.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "play/animation_assistant.h"
#include "play/game_main.h"

namespace plumvale {

namespace {
constexpr int BRING_DOWN = static_cast<int>(CollectBlockType::BringDown);

platform::GameObject* SpawnEffect(SpawnStringEffectType kind, platform::Vec3 at) {
  if (!PoolRegistry::IsEnablePoolGameEffect()) return nullptr;
  platform::GameObject* go = SpawnStringEffect::GetSpawnEffectObject(kind);
  if (go != nullptr) go->GetTransform().SetPosition(at);
  return go;
}
}  // namespace

void BringDownChip::Awake() {
  Chip::Awake();
  SetRenderersEnabled(true, true);
  chipType = ChipType::BringDown;
  destroyable = false;
  // The item takes part in no match: the board data's colour code of a bring-down cell is
  // never read as the yellow chip's.
  id = -1;
}

void BringDownChip::Update() {
  Chip::Update();
  GameMain* gm = GameMain::main;
  SlotForChip* holder = parentSlot.Get();
  if (destroing || move || holder == nullptr || holder->slot == nullptr || gm == nullptr) return;
  if (!gm->isPlaying) return;
  // While a swap is running the check is put off to a later frame, so an item swapped onto the
  // exit is collected after the swap ends.
  if (AnimationAssistant::main != nullptr && AnimationAssistant::main->Swaping()) return;
  if (!holder->slot->bringDownEndSlot) return;
  // Set before the routine starts, so the next Update returns at its first check. Without it the
  // goal count would drop again on each frame the item lies on the exit.
  destroing = true;
  StartRoutine(CollectRoutine());
}

platform::Routine BringDownChip::CollectRoutine() {
  GameMain* gm = GameMain::main;
  if (gm == nullptr) co_return;
  gm->targetBringDownRemainCount -= 1;
  gm->PrevThrowCollectItem(BRING_DOWN);
  canMove = false;
  SetIsMatching(true);
  SetRenderersEnabled(false, false);

  SlotForChip* holder = parentSlot.Get();
  const platform::Vec3 at =
      holder != nullptr ? holder->GetTransform().Position() : GetTransform().Position();
  // Held through Ref because the routine waits below, and the object may be gone when it resumes;
  // it is tested again before use.
  platform::Ref<platform::GameObject> light(
      SpawnEffect(SpawnStringEffectType::BringDownEffectLight, at));
  platform::GameObject* swallowObj =
      SpawnEffect(SpawnStringEffectType::BringDownEffectSwallowBag, at);
  // Decides at the throw what goes along with the object: the effect pool for a spawned one, null
  // for the plain one created here, which came from no pool.
  const bool pooled = swallowObj != nullptr;
  if (swallowObj == nullptr) {
    // Without its effect the item still flies, unseen, so the goal always counts it.
    swallowObj = platform::GameObject::Create("BringDownCollect");
    swallowObj->GetTransform().SetPosition(at);
  }
  platform::Ref<platform::GameObject> swallow(swallowObj);
  swallowObj->GetTransform().SetLocalScale(baseScale);
  const auto* own = GetGameObject()->GetComponentInChildren<platform::SpriteRenderer>(true);
  if (auto* sr = swallowObj->GetComponentInChildren<platform::SpriteRenderer>(true)) {
    if (own != nullptr) sr->SetSortingLayerName(own->sortingLayerName());
    sr->color = platform::Color::White();
  }

  co_await platform::Seconds(SWALLOW_TIME);
  canMove = true;
  if (light && PoolRegistry::IsEnablePoolGameEffect())
    PoolRegistry::PoolGameEffect().Despawn(light.Get());
  ParentRemove();
  co_await platform::NextFrame();

  if (!swallow || GameMain::main == nullptr) {
    ReturnToPool();
    co_return;
  }
  gm = GameMain::main;
  const platform::Vec3 target =
      BoardDisplayLinks::goalIconPosition.Ask(platform::Vec3{}, BRING_DOWN);
  // One flight time serves both the trail's delayed despawn and the final wait, so trail and chip
  // go back when the flight is due to end.
  const float t = GameMain::CalculateThrowingTime(swallow->GetTransform().Position(), target);
  if (platform::GameObject* trail = SpawnEffect(SpawnStringEffectType::BringDownEffectTrail,
                                                swallow->GetTransform().Position())) {
    trail->GetTransform().SetParent(&swallow->GetTransform(), false);
    trail->GetTransform().SetLocalPosition({});
    PoolRegistry::PoolGameEffect().Despawn(trail, t);
    const auto* trailSr = trail->GetComponentInChildren<platform::SpriteRenderer>(true);
    auto* sr = swallow->GetComponentInChildren<platform::SpriteRenderer>(true);
    if (trailSr != nullptr && sr != nullptr) sr->SetSortingLayerName(trailSr->sortingLayerName());
  }
  gm->ThrowCollectItem(swallow.Get(), BRING_DOWN, 0.0f,
                       pooled ? &PoolRegistry::PoolGameEffect() : nullptr);
  co_await platform::Seconds(t);
  // Going back to the pool also gives back the chip's count of GameMain::matching.
  ReturnToPool();
}

}  // namespace plumvale
