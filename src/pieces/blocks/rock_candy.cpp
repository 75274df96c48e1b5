/*
 * Draws a cell's crust in layers and animates it between levels. SetLevel first settles a running
 * animation, then starts Grow or Shrink, which swap sprites on two renderers: mainSr holds the
 * resting look and effSr the layer that is coming or going. Both routines must write level before
 * their first wait, because Crush reads it straight after SetLevel.
 */
#include "pieces/blocks/rock_candy.h"

#include "board/board_geometry.h"
#include "board/board_render.h"
#include "level/collect_block_type.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "platform/runtime/time.h"
#include "play/game_main.h"

namespace plumvale {

void RockCandy::RegisterTemplate() {
  platform::Templates::Register(TEMPLATE_NAME, [] {
    auto* go = platform::GameObject::Create(TEMPLATE_NAME);
    auto* rc = go->AddComponent<RockCandy>();
    // The crust fills its cell under the chip.
    auto* art = platform::GameObject::Create("Art", go);
    art->GetTransform().SetLocalScale(
        {BoardGeometry::SLOT_OFFSET, BoardGeometry::SLOT_OFFSET, 1.0f});
    rc->mainSr = art->AddComponent<platform::SpriteRenderer>();
    rc->mainSr->sortingOrder = 2;
    auto* eff = platform::GameObject::Create("Effect", art);
    rc->effSr = eff->AddComponent<platform::SpriteRenderer>();
    rc->effSr->sortingOrder = 3;
    rc->sprites = {"Block/RockCandyLv1", "Block/RockCandyLv2", "Block/RockCandyLv3"};
    // Both renderers start off, matching level 0, until Show turns one on.
    rc->mainSr->SetEnabled(false);
    rc->effSr->SetEnabled(false);
    return go;
  });
}

void RockCandy::Show(platform::SpriteRenderer* sr, int spriteLevel) {
  if (sr == nullptr) return;
  // Level 0 means no sprite, so the renderer is switched off; level 1 uses sprites[0].
  if (spriteLevel < 1 || spriteLevel > Top()) {
    sr->SetEnabled(false);
    return;
  }
  SetRendererSprite(sr, sprites[static_cast<size_t>(spriteLevel - 1)]);
  sr->SetEnabled(true);
}

// A new level while an animation still runs jumps the old one to its end first.
void RockCandy::Settle() {
  if (!animation) return;
  StopRoutine(animation);
  // A stopped routine leaves its scale wherever it was, so both transforms go back to full size
  // before the next animation.
  GetTransform().SetLocalScale(platform::Vec3::One());
  if (effSr != nullptr) {
    effSr->GetTransform().SetLocalScale(platform::Vec3::One());
    effSr->SetEnabled(false);
  }
  Show(mainSr, level);
}

void RockCandy::SetLevel(int value) {
  Settle();
  const int from = level;
  if (!GetGameObject()->ActiveInHierarchy()) {
    // No routine runs on a hidden cell: take the new look at once.
    level = Clamp(value);
    Show(mainSr, level);
    return;
  }
  if (value < from) {
    animation = StartRoutine(Shrink(from, value));
  } else if (value > from) {
    animation = StartRoutine(Grow(from, value));
  } else {
    Show(mainSr, level);
  }
}

bool RockCandy::Crush() {
  if (level <= 0) return false;
  SetLevel(level - 1);
  // The goal drops only when the last layer goes: from 2 to 1 returns false, from 1 to 0 returns
  // true.
  if (level > 0) return false;
  if (GameMain::main != nullptr)
    GameMain::main->DecreaseCollect(static_cast<int>(CollectBlockType::RockCandy), true);
  return true;
}

// effSpeed is a duration in seconds. Going from 1 to 0, after 0.125 of 0.5 seconds k is 0.25 and
// the scale 0.75. k is held at 1 on a late frame, so the end scale is exact.
platform::Routine RockCandy::ScaleOver(platform::Transform* t, float fromScale, float toScale) {
  float elapsed = 0.0f;
  t->SetLocalScale({fromScale, fromScale, 1.0f});
  while (elapsed < effSpeed) {
    co_await platform::NextFrame();
    elapsed += platform::Time::DeltaTime();
    const float k = elapsed >= effSpeed ? 1.0f : elapsed / effSpeed;
    const float s = fromScale + (toScale - fromScale) * k;
    t->SetLocalScale({s, s, 1.0f});
  }
}

platform::Routine RockCandy::Grow(int from, int to) {
  // With no older layer to cover, the whole crust grows from nothing.
  if (from == 0) {
    level = Clamp(to);
    Show(mainSr, level);
    co_await ScaleOver(&GetTransform(), 0.0f, 1.0f);
    co_return;
  }
  Show(mainSr, from);
  level = Clamp(to);
  // Filling a full crust lands here: 3 to 4 is clamped to 3, and nothing animates.
  if (level == from || effSr == nullptr) {
    Show(mainSr, level);
    co_return;
  }
  Show(effSr, level);
  co_await ScaleOver(&effSr->GetTransform(), 0.0f, 1.0f);
  Show(mainSr, level);
  effSr->SetEnabled(false);
  effSr->GetTransform().SetLocalScale(platform::Vec3::One());
}

platform::Routine RockCandy::Shrink(int from, int to) {
  // When no layer will remain, the whole crust shrinks with its old sprite still showing. The
  // object is kept, so its scale is restored for later growth.
  if (from < 2 || to <= 0 || effSr == nullptr) {
    level = Clamp(to);
    co_await ScaleOver(&GetTransform(), 1.0f, 0.0f);
    GetTransform().SetLocalScale(platform::Vec3::One());
    Show(mainSr, level);
    co_return;
  }
  // The old layer shrinks on top while the lower one already shows beneath: from 3 to 2, effSr has
  // sprite 3 and mainSr sprite 2.
  Show(effSr, from);
  level = Clamp(to);
  Show(mainSr, level);
  co_await ScaleOver(&effSr->GetTransform(), 1.0f, 0.0f);
  effSr->GetTransform().SetLocalScale(platform::Vec3::One());
  effSr->SetEnabled(false);
}

}  // namespace plumvale
