/*
 * Lends pooled effects to the special chips and takes them back. A make effect is recorded in the
 * chip's makeEffect while it plays, so that either the chip's own routine or its despawn can end
 * it through EndMakeEffect. Crush effects have no such link and return by a timed despawn.
 */
#include "pieces/bomb_make_effect.h"

#include "core/spawn/pool_registry.h"
#include "pieces/chip.h"
#include "platform/runtime/game_object.h"

namespace plumvale {

platform::GameObject* BombMakeEffect::SpawnMakeEffect(Chip& chip, SpawnStringBlockType kind,
                                                      int colour) {
  if (!PoolRegistry::IsEnablePoolGameBlocks()) return nullptr;
  const std::string_view name =
      colour < 0 ? SpawnStringBlock::Get(kind) : SpawnStringBlock::GetColored(kind, colour);
  if (name.empty()) return nullptr;
  platform::GameObject* fx = PoolRegistry::PoolGameBlocks().Spawn(name);
  if (fx == nullptr) return nullptr;
  fx->GetTransform().SetPosition(chip.GetTransform().Position());
  fx->GetTransform().SetParent(&chip.GetTransform(), true);
  fx->GetTransform().SetLocalScale(platform::Vec3::One());
  // Chip::OnDespawned uses this link to return the effect when the chip goes early.
  chip.makeEffect = fx;
  return fx;
}

void BombMakeEffect::EndMakeEffect(Chip& chip, const platform::Ref<platform::GameObject>& effect,
                                   bool showChip) {
  // The link is cleared only if it still names this effect; a newer one stays recorded.
  if (chip.makeEffect.Get() == effect.Get()) chip.makeEffect.Reset();
  if (platform::GameObject* fx = effect.Get();
      fx != nullptr && PoolRegistry::IsEnablePoolGameBlocks()) {
    PoolRegistry::Pool& pool = PoolRegistry::PoolGameBlocks();
    // Moved out from under the chip first, so the pooled effect does not follow the chip's
    // transform.
    fx->GetTransform().SetParent(&pool.GetTransform(), false);
    if (pool.IsSpawned(fx)) pool.Despawn(fx);
  }
  if (showChip) chip.SetRenderersEnabled(true, false);
}

void BombMakeEffect::SpawnCrushEffect(SpawnStringEffectType base, int colour,
                                      platform::Vec3 position, float seconds) {
  if (!PoolRegistry::IsEnablePoolGameEffect()) return;
  const std::string_view name = SpawnStringEffect::GetColored(base, colour);
  if (name.empty()) return;
  PoolRegistry::Pool& pool = PoolRegistry::PoolGameEffect();
  if (platform::GameObject* fx = pool.Spawn(name)) {
    fx->GetTransform().SetPosition(position);
    pool.Despawn(fx, seconds);
  }
}

}  // namespace plumvale
