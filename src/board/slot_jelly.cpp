// The jelly layer of a slot: its cover, painting by a crush and the starting jelly that flies in
// from the goal panel when play begins.

#include <algorithm>
#include <string>

#include "board/board_display_links.h"
#include "board/board_manager.h"
#include "board/board_render.h"
#include "board/slot.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "core/spawn/content_assistant.h"
#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_string_effect.h"
#include "level/collect_block_type.h"
#include "level/goal_target.h"
#include "level/i_block_type.h"
#include "level/map_data.h"
#include "pieces/block_interface.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "platform/runtime/time.h"
#include "platform/tween/tween.h"
#include "play/game_main.h"

namespace plumvale {

namespace {

// Without level data this is false, so nothing can be painted.
bool IsJellyLevel() {
  return MapData::main != nullptr && MapData::main->target == GoalTarget::Jelly;
}

// An effect of the effect pool, or null when the pool or its template is missing.
platform::GameObject* SpawnEffect(SpawnStringEffectType kind) {
  if (!PoolRegistry::IsEnablePoolGameEffect()) return nullptr;
  // Checked before the pool is asked, so a missing template costs only the effect: callers treat
  // null as no effect and still show the jelly.
  if (!platform::Templates::Has(std::string(SpawnStringEffect::Get(kind)))) return nullptr;
  return SpawnStringEffect::GetSpawnEffectObject(kind);
}

// Quadratic curve that starts at a, ends at b and is pulled towards c without reaching it. At t =
// 0.5 the weights are 0.25, 0.5 and 0.25.
platform::Vec3 Bezier(platform::Vec3 a, platform::Vec3 c, platform::Vec3 b, float t) {
  const float u = 1.0f - t;
  return a * (u * u) + c * (2.0f * u * t) + b * (t * t);
}

}  // namespace

void Slot::GenerateJellyLayer() {
  // A second call keeps the existing layer instead of stacking another one on the cell.
  if (JellyLayer != nullptr || ContentAssistant::main == nullptr) return;
  platform::GameObject* layer = ContentAssistant::main->GetItem("JellyLayer");
  if (layer == nullptr) return;
  layer->GetTransform().SetParent(&GetTransform(), false);
  layer->GetTransform().SetLocalPosition({});
  JellyLayer = FindSlotRenderer(*layer);
  SetRendererEnabled(JellyLayer, false);
}

void Slot::GenerateEmptyLayer() {
  if (EmptyLayer != nullptr || ContentAssistant::main == nullptr) return;
  const char* name = nullptr;
  switch (jellyModeTileTestLogicIndex) {
    case 1:
      name = "JellyLayer";
      break;
    case 2:
      name = "Obstacle_D_Blank";
      break;
    case 3:
      name = "Obstacle_pastrybag_tray";
      break;
    default:
      return;
  }
  platform::GameObject* layer = ContentAssistant::main->GetItem(name);
  if (layer == nullptr) return;
  layer->GetTransform().SetParent(&GetTransform(), false);
  layer->GetTransform().SetLocalPosition({});
  EmptyLayer = FindSlotRenderer(*layer);
  // Only this variant is enlarged by a tenth and given its own sorting order.
  if (jellyModeTileTestLogicIndex == 3) {
    layer->GetTransform().SetLocalScale({1.1f, 1.1f, 1.0f});
    if (EmptyLayer != nullptr) EmptyLayer->sortingOrder = -150;
  }
  SetRendererEnabled(EmptyLayer, false);
}

void Slot::EnableEmptyLayer() { SetRendererEnabled(EmptyLayer, true); }

void Slot::DisableEmptyLayer() { SetRendererEnabled(EmptyLayer, false); }

bool Slot::CanPaintJelly() const { return !isRailRoad && !IsPaintedJelly && IsJellyLevel(); }

void Slot::PaintJelly(bool decreaseCollect) {
  if (!CanPaintJelly()) return;
  // Set at once, not when the cover appears 1.4 seconds later. A second crush in between then
  // fails CanPaintJelly and cannot lower the goal twice.
  IsPaintedJelly = true;
  if (decreaseCollect && GameMain::main != nullptr)
    GameMain::main->DecreaseCollect(static_cast<int>(CollectBlockType::Jelly), false);
  if (platform::GameObject* fx = SpawnEffect(SpawnStringEffectType::JellyLayerMake)) {
    for (platform::SpriteRenderer* sr : fx->GetComponentsInChildren<platform::SpriteRenderer>())
      sr->SetSortingLayerName("Default");
    fx->GetTransform().SetParent(&GetTransform(), false);
    // A pooled object can come back with the transform of its last use, so position and scale are
    // set afresh.
    fx->GetTransform().SetLocalPosition({});
    fx->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // Same delay as in ShowJellyLater, so the effect leaves as the cover appears.
    PoolRegistry::PoolGameEffect().Despawn(fx, delayPaintJellyTime);
  }
  SoundSFX::PlayCap(SFXIndex::JellyMake);
  StartRoutine(ShowJellyLater());
}

platform::Routine Slot::ShowJellyLater() {
  co_await platform::Seconds(delayPaintJellyTime);
  SetRendererEnabled(JellyLayer, true);
}

// Starting jelly does not lower the goal, unlike PaintJelly. The flag is again set before the
// flight, so a crush during it cannot paint the cell a second time.
void Slot::PaintJellyFirst() {
  if (!CanPaintJelly()) return;
  IsPaintedJelly = true;
  StartRoutine(PaintJellyFirstRoutine());
}

platform::Routine Slot::PaintJellyFirstRoutine() {
  co_await platform::Seconds(1.0f);
  SoundSFX::PlayCap(SFXIndex::JellyMake);
  platform::Camera* camera = platform::Camera::main();
  // Raised for the flight and put back to 0 at the end, provided the main camera is still the same
  // one.
  if (camera != nullptr) camera->depth = 1;
  const platform::Vec3 target = BoardManager::main != nullptr
                                    ? BoardManager::main->GetSlotPosition(x, y)
                                    : GetTransform().Position();
  // Held as a Ref because the object may be destroyed while the routine waits; it is fetched again
  // before each use.
  platform::Ref<platform::GameObject> shot(SpawnEffect(SpawnStringEffectType::JamShootPurple));
  platform::Vec3 start = BoardDisplayLinks::goalIconPosition.Ask(
      platform::Vec3{}, static_cast<int>(CollectBlockType::Jelly));
  if (platform::GameObject* fx = shot.Get()) {
    fx->GetTransform().SetParent(&GetTransform(), true);
    fx->GetTransform().SetPosition(start);
    platform::Tweens::Scale(fx->GetTransform(), 1.0f, 0.74f).SetEase(platform::Ease::OutBack);
    start = fx->GetTransform().Position();
  }
  const platform::Vec3 here = GetTransform().Position();
  // The control point lies midway in x and 300 above the higher end. For ends at (0, 0) and (200,
  // 0) it is (100, 300), and the flight peaks at (100, 150).
  const platform::Vec3 control{(here.x + target.x) * 0.5f, std::max(here.y, target.y) + 300.0f,
                               0.0f};
  for (float t = 0.0f; t < 1.0f;) {
    const float k = std::clamp(t, 0.0f, 1.0f);
    if (platform::GameObject* fx = shot.Get()) {
      fx->GetTransform().SetPosition(Bezier(start, control, target, k));
      // The same curve drives the size: 1 at the start, 0.25 + 1.5 + 0.25 = 2 halfway, and back
      // towards 1.
      const float s = Bezier({1.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, k).x;
      fx->GetTransform().SetLocalScale({s, s, 1.0f});
    }
    // At speed 1 the flight lasts about one second, at speed 2 half of that. The position is set
    // before t advances, so the last one drawn falls just short of the target.
    t += platform::Time::DeltaTime() * jellyEffectSpeed;
    co_await platform::NextFrame();
  }
  if (platform::GameObject* fx = shot.Get()) {
    // The scale tween runs 0.74 seconds and can outlast a fast flight. It must end before the
    // object returns to the pool, or it would go on scaling an object already in use elsewhere.
    platform::Tweens::Kill(fx);
    if (fx->ActiveSelf()) PoolRegistry::PoolGameEffect().Despawn(fx);
  }
  if (platform::GameObject* spread = SpawnEffect(SpawnStringEffectType::JamSpreadPurple)) {
    spread->GetTransform().SetPosition(target);
    PoolRegistry::PoolGameEffect().Despawn(spread, 1.9f);
  }
  SoundSFX::PlayCap(SFXIndex::JamDrop);
  SetRendererEnabled(JellyLayer, true);
  if (camera != nullptr && platform::Camera::main() == camera) camera->depth = 0;
  // Static and shared by the cells, so the first landing already makes it true.
  isFirstJellyComplete = true;
}

// --- the board's jelly ------------------------------------------------------------------------

void BoardManager::GenerateJelly() {
  // The flag is static and outlives a board, so it is reset here. This has to run before
  // GenerateJellyFirst, which may set it to true straight away; the other order would wipe that
  // out.
  Slot::isFirstJellyComplete = false;
  for (const auto& [key, ref] : slots) {
    if (Slot* s = ref.Get()) s->GenerateJellyLayer();
  }
}

void BoardManager::GenerateJellyFirst() {
  bool any = false;
  if (boardData != nullptr) {
    for (const auto& [key, ref] : slots) {
      Slot* s = ref.Get();
      if (s == nullptr || !InLevelGrid(s->x, s->y) || !boardData->jellyTile[s->x][s->y]) continue;
      // A marked cell that cannot be painted must not count, since it starts no flight that would
      // set the flag.
      if (!s->CanPaintJelly()) continue;
      s->PaintJellyFirst();
      any = true;
    }
  }
  // No starting cell: no flight will land to say the layer is ready, so it is ready now.
  if (!any) Slot::isFirstJellyComplete = true;
}

void BoardManager::GenerateEmptyTile() {
  // Variant 0, the only one play uses, adds no under-layer.
  if (Slot::jellyModeTileTestLogicIndex == 0) return;
  for (const auto& [key, ref] : slots) {
    Slot* s = ref.Get();
    if (s == nullptr) continue;
    // Comes before EnableEmptyLayer, which needs the renderer created here.
    s->GenerateEmptyLayer();
    // Jam factories and pastry bags stand on the under-layer from the start.
    const BlockInterface* block = s->GetBlock();
    if (block == nullptr) continue;
    const int kind = static_cast<int>(block->blockType);
    // The range test relies on the six factory kinds having consecutive values; a kind inserted
    // between them would be included.
    if ((kind >= static_cast<int>(IBlockType::CandyFactory_1) &&
         kind <= static_cast<int>(IBlockType::CandyFactory_6)) ||
        block->blockType == IBlockType::PastryBag)
      s->EnableEmptyLayer();
  }
}

}  // namespace plumvale
