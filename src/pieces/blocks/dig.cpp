/*
 * Plays out hits on digging blocks and the payload released when the last level is gone.
 * BlockCrush filters repeated hits through eventCountBorn, lowers level, refreshes sound, clip and
 * sprite, then records the cell and starts LastHit. LastHit picks its branch from where blockType
 * falls among consecutive IBlockType values: collectibles wait and fly to the goal, the others act
 * at once through the board. Both ways finish in End, which frees the cell and books destruction.
 * DigBlank only does the setup.
 */
#include "pieces/blocks/dig.h"

#include <cstdlib>
#include <string>

#include "board/board_display_links.h"
#include "board/board_manager.h"
#include "board/board_random.h"
#include "board/board_render.h"
#include "board/slot.h"
#include "board/slot_gravity.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_string_effect.h"
#include "core/spawn/spawn_string_game_playing.h"
#include "level/collect_block_type.h"
#include "pieces/chip_animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/tween/tween.h"
#include "play/game_main.h"

namespace plumvale {

namespace {
using E = SpawnStringEffectType;

int Kind(IBlockType t) { return static_cast<int>(t); }
// Both ends count as inside. The test holds only while the kinds of a family stay next to one
// another in IBlockType; a value inserted between a and b joins the range.
bool Between(IBlockType t, IBlockType a, IBlockType b) {
  return Kind(t) >= Kind(a) && Kind(t) <= Kind(b);
}

void PlaceEffect(E kind, platform::Vec3 at, float life) {
  if (!PoolRegistry::IsEnablePoolGameEffect()) return;
  platform::GameObject* fx = SpawnStringEffect::GetSpawnEffectObject(kind);
  if (fx == nullptr) return;
  fx->GetTransform().SetPosition(at);
  PoolRegistry::PoolGameEffect().Despawn(fx, life);
}
}  // namespace

void Dig::Initialize() {
  if (Slot* s = slot.Get()) s->gravity = false;
  eventCountBorn = CurrentEventCount();
  changeAnimator = GetGameObject()->GetComponent<ChipAnimator>();
  ShowLevel();
}

// levelLeft is the level after the hit. A block going from 3 to 2 asks for 2, the one case where
// the kind matters; 3 or more, or a negative level, gives no sound.
int Dig::CrushSoundOf(IBlockType type, int levelLeft) {
  switch (levelLeft) {
    case 0:
      return static_cast<int>(SFXIndex::DigLastBlock);
    case 1:
      return static_cast<int>(SFXIndex::DigBlock);
    case 2:
      return static_cast<int>(type == IBlockType::Digging_HP3_Bomb2 ? SFXIndex::Dig5Move
                                                                    : SFXIndex::DigBlock);
    default:
      return -1;
  }
}

void Dig::PlayCrushSound(IBlockType type) {
  const int sound = CrushSoundOf(type, level);
  if (sound >= 0) SoundSFX::PlayCap(static_cast<SFXIndex>(sound));
}

void Dig::BlockCrush(int, int) {
  const int event = CurrentEventCount();
  if (eventCountBorn == event) return;
  eventCountBorn = event;
  --level;
  PlayCrushSound(blockType);
  if (changeAnimator != nullptr) {
    const std::string& state = changeAnimator->CurrentClip();
    const bool skip = state == "Obstacle_D_normal_lv3_Candy" ||
                      state == "Obstacle_D_normal_lv2_Candy" || state == "Obstacle_D_normal_lv3" ||
                      state == "Obstacle_D_normal_lv2";
    changeAnimator->SetTrigger(skip ? "SetSkip" : "SetLevelDown");
    changeAnimator->SetTrigger("SetLevelDownComplete");
  }
  platform::Tweens::PunchScale(GetTransform(), {0.15f, 0.15f, 0.0f}, 0.25f);
  ShowLevel();
  // The block stays in its cell while LastHit waits, so a later event may still hit it. The level
  // then drops to -1, which has no sound, and destroying keeps a second LastHit from starting.
  if (level > 0 || destroying) return;
  destroying = true;
  if (Slot* s = slot.Get()) {
    // Taken before the routine starts, because LastHit aims from these coordinates and
    // SlotClushDig measures its directions from them.
    cellX = s->x;
    cellY = s->y;
  }
  StartRoutine(LastHit());
}

// Compares the offsets without their signs. (2, -1) gives Right and (0, -2) gives Bottom; (1, 1)
// picks Right or Top at random, and (0, 0) gives Null either way.
Side Dig::FindRollingDirection(int dx, int dy) {
  const Side h = dx > 0 ? Side::Right : dx < 0 ? Side::Left : Side::Null;
  const Side v = dy > 0 ? Side::Top : dy < 0 ? Side::Bottom : Side::Null;
  if (std::abs(dx) < std::abs(dy)) return v;
  if (std::abs(dx) > std::abs(dy)) return h;
  return BoardRandom::Range(0, 2) == 0 ? h : v;
}

void Dig::SlotClushDig(int x, int y, int id, bool isPaintJelly) {
  // Cells off the 9 by 9 grid are dropped here, so callers can pass offsets from a block at the
  // edge unchecked.
  if (x < 0 || x > 8 || y < 0 || y > 8) return;
  BoardManager* board = BoardManager::main;
  if (board == nullptr) return;
  board->SlotCrush(x, y, false, ScoreType::ChipCrushByItemBlock, true, 0, id,
                   FindRollingDirection(x - cellX, y - cellY), isPaintJelly, -1);
}

platform::Routine Dig::LastHit() {
  BoardManager* board = BoardManager::main;
  GameMain* gm = GameMain::main;
  const int a = cellX, b = cellY;
  Slot* cell = slot.Get();
  const bool p = cell != nullptr && cell->IsPaintedJelly;
  const platform::Vec3 at = GetTransform().Position();
  const IBlockType t = blockType;
  const bool collect = Between(t, IBlockType::Digging_HP1_Collect, IBlockType::Digging_HP3_Collect);
  const bool treasure =
      Between(t, IBlockType::Digging_HP1_Treasure_G1, IBlockType::Digging_HP3_Treasure_G3);
  if (collect || treasure) {
    int goal = static_cast<int>(CollectBlockType::DiggingCandy);
    SpawnStringGamePlayingType kind = SpawnStringGamePlayingType::EffectDiggingCollect;
    if (treasure) {
      // Three kinds in a row share a grade. An offset of 4 from the first treasure kind gives 4 /
      // 3 = 1, so the goal is the G2 treasure and the spawn kind is one past the G1 entry.
      const int grade = (Kind(t) - Kind(IBlockType::Digging_HP1_Treasure_G1)) / 3;
      constexpr CollectBlockType GOALS[3] = {CollectBlockType::DiggingTreasure_G1,
                                             CollectBlockType::DiggingTreasure_G2,
                                             CollectBlockType::DiggingTreasure_G3};
      goal = static_cast<int>(GOALS[grade]);
      kind = static_cast<SpawnStringGamePlayingType>(
          static_cast<int>(SpawnStringGamePlayingType::EffectDiggingCollectTreasureG1) + grade);
    }
    platform::GameObject* item = PoolRegistry::IsEnablePoolGamePlaying()
                                     ? SpawnStringGamePlaying::GetSpawnObject(kind)
                                     : nullptr;
    // Held as a Ref because the item may be gone after the wait; the code below asks it again
    // before use.
    platform::Ref<platform::GameObject> held(item);
    if (item != nullptr) {
      item->GetTransform().SetPosition(at);
      item->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
      if (!treasure) {
        if (auto* sr = item->GetComponentInChildren<platform::SpriteRenderer>(true))
          sr->color = platform::Color::White();
      }
    }
    co_await platform::Seconds(COLLECT_DELAY);
    if (held && PoolRegistry::IsEnablePoolGameEffect()) {
      if (platform::GameObject* trail =
              SpawnStringEffect::GetSpawnEffectObject(E::BringDownEffectTrail)) {
        trail->GetTransform().SetParent(&held->GetTransform(), false);
        trail->GetTransform().SetLocalPosition({});
        const platform::Vec3 target = BoardDisplayLinks::goalIconPosition.Ask(
            platform::Vec3{}, static_cast<int>(CollectBlockType::DiggingCandy));
        PoolRegistry::PoolGameEffect().Despawn(
            trail, GameMain::CalculateThrowingTime(trail->GetTransform().Position(), target));
      }
    }
    if (gm != nullptr) {
      gm->PrevThrowCollectItem(goal);
      gm->ThrowCollectItem(held.Get(), goal, 0.0f,
                           held ? &PoolRegistry::PoolGamePlaying() : nullptr);
    }
    End();
    co_return;
  }
  if (Between(t, IBlockType::Digging_HP1_Bomb1, IBlockType::Digging_HP3_Bomb1)) {
    PlaceEffect(E::BombCrushRed, at, 1.0f);
    PlaceEffect(E::SmallCandyBombMixRemoveRed, at, 1.0f);
    // The explosion is colourless: it aims at no colour of the board.
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) SlotClushDig(a + dx, b + dy, -1, p);
    // With the 3x3 square above, these four tips make a diamond of 13 cells. For a block in the
    // corner (0, 0), 6 of them lie on the grid.
    SlotClushDig(a + 2, b, -1, p);
    SlotClushDig(a - 2, b, -1, p);
    SlotClushDig(a, b + 2, -1, p);
    SlotClushDig(a, b - 2, -1, p);
    if (board != nullptr)
      board->SlotCrush(a, b, false, ScoreType::CrushItem3x3, false, 0, -1, Side::Null, false, -1);
  } else if (Between(t, IBlockType::Digging_HP1_Bomb2, IBlockType::Digging_HP3_Bomb2)) {
    BoardDisplayLinks::onDiggingMovesFound(5, at);
    if (gm != nullptr) gm->IsGettingItem = true;
  } else if (Between(t, IBlockType::Digging_HP1_Bomb3, IBlockType::Digging_HP3_Bomb3)) {
    PlaceEffect(E::VBombCrushRed, at, 1.2f);
    const int h = board != nullptr && board->boardData != nullptr ? board->boardData->height : 9;
    // Steps away from the block in both directions at once, so near cells are crushed first. With
    // h = 9 and b = 2, upward covers rows 3 to 8 and downward rows 1 and 0; h - 1 steps are enough
    // from either end.
    for (int d = 1; d <= h - 1; ++d) {
      if (board == nullptr) break;
      if (b + d < h)
        board->SlotCrush(a, b + d, false, ScoreType::ChipCrushByItemBlock, true, 0, -1, Side::Top,
                         p, -1);
      if (b - d >= 0)
        board->SlotCrush(a, b - d, false, ScoreType::ChipCrushByItemBlock, true, 0, -1,
                         Side::Bottom, p, -1);
    }
    if (board != nullptr)
      board->SlotCrush(a, b, false, ScoreType::CrushItem4x1, false, 0, -1, Side::Null, false, -1);
  }
  End();
  co_return;
}

// Gives the cell back before the object goes: gravity on, block entry cleared if it is still this
// one, then Reshading with both changes made. The object shrinks and lingers for REMOVE_DELAY
// seconds without occupying the cell.
void Dig::End() {
  Crush();
  if (Slot* s = slot.Get()) {
    s->gravity = true;
    if (s->GetBlock() == this) s->SetBlock(nullptr);
  }
  SlotGravity::Reshading();
  platform::Tweens::Scale(GetTransform(), 0.2f, 0.4f);
  platform::Destroy(GetGameObject(), REMOVE_DELAY);
}

void Dig::ShowLevel() {
  if (level < 1) return;
  // Inactive children are searched too. Levels above 3 share the third sprite: level 5 shows
  // DirtLv3.
  for (platform::SpriteRenderer* sr :
       GetGameObject()->GetComponentsInChildren<platform::SpriteRenderer>(true)) {
    if (sr->GetGameObject()->GetName() == "Dirt")
      SetRendererSprite(sr, "Block/DirtLv" + std::to_string(level < 3 ? level : 3));
  }
}

void DigBlank::Initialize() {
  if (Slot* s = slot.Get()) s->gravity = false;
  eventCountBorn = CurrentEventCount();
  changeAnimator = GetGameObject()->GetComponent<ChipAnimator>();
}

}  // namespace plumvale
