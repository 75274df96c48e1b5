/*
 * Moves crows about the board and takes them off when hit. MoveCrow starts DoMoveCrow, which for a
 * plain crow trades places with a neighbour chip through MoveTo, and for a magical crow attacks a
 * special chip first and wanders when it finds none. A hit goes through BlockCrush to RemoveCrow
 * and the shared Remove. The moving flag joins the two paths: Remove waits until it clears. Marks
 * on the chips, set before the first wait, keep crows from choosing the same one.
 */
#include "pieces/blocks/crow.h"

#include <cmath>
#include <vector>

#include "board/board_manager.h"
#include "board/slot.h"
#include "board/slot_gravity.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_string_game_playing.h"
#include "core/util/util_manager.h"
#include "effects/animation_controller.h"
#include "level/chip_type.h"
#include "level/collect_block_type.h"
#include "pieces/chip.h"
#include "pieces/chip_animator.h"
#include "platform/random/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/tween/tween.h"
#include "play/game_main.h"

namespace plumvale {

namespace {
using G = SpawnStringGamePlayingType;
constexpr float MOVE_EFFECT_DELAY = 0.0833f;

// A life of 0 sets no timer, and the caller must then give the effect back. Returns nullptr when
// nothing could be spawned.
platform::GameObject* PlayEffect(G kind, platform::Vec3 pos, float life) {
  platform::GameObject* fx = SpawnStringGamePlaying::GetSpawnObject(kind);
  if (fx == nullptr) return nullptr;
  fx->GetTransform().SetPosition(pos);
  if (life > 0.0f) PoolRegistry::PoolGamePlaying().Despawn(fx, life);
  return fx;
}

void SetShown(const platform::Ref<platform::GameObject>& body, bool shown) {
  if (body) body->SetActive(shown);
}

// The magical crow never attacks plain chips or goal pieces: only specials it can take off.
bool IsAttackable(const Chip& chip) {
  // Types not listed count as attackable, so a new chip type that the crow must leave alone has to
  // be added here.
  switch (chip.chipType) {
    case ChipType::SimpleChip:
    case ChipType::BringDown:
    case ChipType::NumberChocolate:
    case ChipType::OreoCracker:
    case ChipType::None:
    case ChipType::Empty:
      return false;
    default:
      return true;
  }
}

// A possible target; the cell is a Ref because the pick is used again after waits.
struct Candidate {
  platform::Ref<Slot> slot;
  Side side;
};

void PlayIdleLikeJail(AnimationObject& owner, ChipAnimator* animator, AnimationProperty& prop);
}  // namespace

// --- crow ------------------------------------------------------------------------------

void Crow::Initialize() {
  if (Slot* s = slot.Get()) s->gravity = false;
  aniType = IdleAnimationType::Crow;
  eventCountBorn = CurrentEventCount();
}

float Crow::BodyScale() const { return blockType == IBlockType::MagicalCrow ? 0.8f : 0.9f; }

// A negative x scale mirrors the body: a plain crow facing right gets (-0.9, 0.9, 0.9). With no
// direction set yet, the body keeps its scale.
void Crow::FaceBody() {
  if (!ObjHide || dir == Side::Null) return;
  const float s = BodyScale();
  ObjHide->GetTransform().SetLocalScale({dir == Side::Right ? -s : s, s, s});
}

void Crow::MoveCrow() { StartRoutine(DoMoveCrow()); }

platform::Routine Crow::DoMoveCrow() { co_await MoveTo(false); }

// Trades places with a random chip on a straight neighbour cell. Choice and marks come before the
// first wait, the visuals run for CrowMovingTime, and the board data changes at the end.
platform::Routine Crow::MoveTo(bool magical) {
  BoardManager* board = BoardManager::main;
  Slot* from = slot.Get();
  if (board == nullptr || from == nullptr) co_return;
  std::vector<Candidate> candidates;
  for (Side side : UtilManager::straightSides) {
    Slot* near = board->GetNearSlot(from->x, from->y, side);
    if (near == nullptr || near->GetBlock() != nullptr) continue;
    Chip* chip = near->GetChip();
    // A locked chip is already changing places with another crow. A magical crow also passes over
    // chips marked as attack targets.
    if (chip == nullptr || chip->isLockOnCrowMove) continue;
    if (magical && chip->targetAttakMagicCrow) continue;
    candidates.push_back({near, side});
  }
  if (candidates.empty()) co_return;
  // The crow step waits the longer for the attacked chip to go.
  if (GameMain* gm = GameMain::main) gm->magicalCrowHitCount += 1;
  const Candidate pick = candidates[static_cast<size_t>(
      platform::Random::Range(0, static_cast<int>(candidates.size())))];
  // A move up or down keeps the previous facing.
  if (pick.side == Side::Right || pick.side == Side::Left) dir = pick.side;
  FaceBody();

  Slot* to = pick.slot.Get();
  platform::Ref<Chip> chip = to->GetChip();
  // Lock and moving flag are set before the wait, so later crows skip this chip and a hit from now
  // on waits for the landing.
  chip->isLockOnCrowMove = true;
  moving = true;
  SetShown(ObjHide, false);
  SoundSFX::PlayCap(SFXIndex::CrowMove);
  const platform::Vec3 home = board->GetSlotPosition(from->x, from->y);
  const platform::Vec3 there = board->GetSlotPosition(to->x, to->y);
  const float flip = dir == Side::Right ? -1.0f : 1.0f;
  if (platform::GameObject* fx = PlayEffect(magical ? G::MagicalCrowMove : G::CrowMove,
                                            GetTransform().Position(), GameMain::CrowMovingTime)) {
    fx->GetTransform().SetLocalScale({flip, 1.0f, 1.0f});
    // The plain crow's effect starts 0.0833 s late and its flight is shorter by the same amount,
    // so both kinds arrive exactly at CrowMovingTime.
    const float delay = magical ? 0.0f : MOVE_EFFECT_DELAY;
    platform::Tweens::Move(fx->GetTransform(), there, GameMain::CrowMovingTime - delay)
        .SetDelay(delay)
        .SetEase(platform::Ease::Linear);
  }
  platform::Tweens::Move(chip->GetTransform(), home, GameMain::CrowMovingTime)
      .SetEase(platform::Ease::Linear);
  co_await platform::Seconds(GameMain::CrowMovingTime);

  // Cells are looked up again, since either may have gone during the wait; without both, or on
  // another board, the swap is left out.
  from = slot.Get();
  to = pick.slot.Get();
  if (from != nullptr && to != nullptr && BoardManager::main == board) {
    // Block and gravity of the target are noted before anything is overwritten. The target had no
    // block when picked, so this is normally null, and setting it on the old cell clears the crow
    // from there.
    BlockInterface* noted = to->GetBlock();
    const bool notedGravity = to->gravity;
    from->SetBlock(noted);
    if (noted != nullptr) {
      noted->slot = from;
      noted->GetTransform().SetPosition(from->GetTransform().Position());
    }
    if (chip) {
      from->SetChip(chip.Get());
      chip->GetTransform().SetPosition(from->GetTransform().Position());
    }
    // The gravity flag trades places too: the old cell takes the target's value, and the crow's
    // new cell is switched off.
    from->gravity = notedGravity;
    to->SetBlock(this);
    slot = to;
    to->gravity = false;
    GetTransform().SetPosition(to->GetTransform().Position());
  }
  // This runs even when the swap was left out; otherwise the crow would stay hidden, the chip
  // locked, and Remove would wait forever on moving.
  SetShown(ObjHide, true);
  if (chip) chip->isLockOnCrowMove = false;
  moving = false;
}

// One hit is enough. The flag stops a second removal, and the event check ignores hits from the
// event in which the crow was set up.
void Crow::BlockCrush(int, int) {
  if (destroying) return;
  const int now = CurrentEventCount();
  if (eventCountBorn == now) return;
  destroying = true;
  eventCountBorn = now;
  StartRoutine(RemoveCrow());
}

platform::Routine Crow::RemoveCrow() {
  co_await Remove(G::CrowBeAttacked, G::CrowRemove, static_cast<int>(CollectBlockType::Crow), true);
}

// Removal shared by both crows, which differ in effects, goal type and hit sound. It plays the
// hit, waits for a move under way, sends the collect effect off and then frees the cell.
platform::Routine Crow::Remove(G hitEffect, G flightEffect, int collectBlockType, bool hitSound) {
  if (BoardManager* board = BoardManager::main) {
    // The crow leaves the board's list before the first wait, and empty entries are swept out with
    // it.
    std::erase_if(board->listCrowBlock,
                  [this](const platform::Ref<Crow>& c) { return !c || c.Get() == this; });
  }
  GameMain* gm = GameMain::main;
  if (hitSound) SoundSFX::PlayCap(SFXIndex::CrowHit);
  if (gm != nullptr) gm->PrevThrowCollectItem(collectBlockType);
  SetShown(ObjHide, false);
  PlayEffect(hitEffect, GetTransform().Position(), GameMain::CrowMovingTime);
  co_await platform::Seconds(GameMain::CrowMovingTime);
  // A crow hit mid-move leaves from the cell it reached.
  while (moving) co_await platform::NextFrame();

  // Game and position are read again after the waits, as a move may have ended in another cell.
  gm = GameMain::main;
  const platform::Vec3 at = GetTransform().Position();
  const bool counted =
      gm != nullptr && gm->countOfEachTargetCount[static_cast<size_t>(collectBlockType)] > 0;
  platform::GameObject* fx = PlayEffect(flightEffect, at, 0.0f);
  const bool pooled = fx != nullptr;
  // Without its effect the crow still counts: an unseen stand-in flies in its place.
  if (fx == nullptr && gm != nullptr) {
    fx = platform::GameObject::Create("CrowCollect");
    fx->GetTransform().SetPosition(at);
  }
  if (fx != nullptr) {
    // A pooled object may still carry the scale and rotation of its last use.
    fx->GetTransform().SetLocalScale(platform::Vec3::One());
    fx->GetTransform().SetLocalRotation(0.0f);
    for (platform::SpriteRenderer* r : fx->GetComponentsInChildren<platform::SpriteRenderer>(true))
      r->SetSortingLayerName("GameEffect");
    if (counted) {
      SoundSFX::PlayCap(SFXIndex::CrowFly);
    } else {
      // No crow goal left to reach: a short flight up and to the left, fading out.
      for (platform::SpriteRenderer* r :
           fx->GetComponentsInChildren<platform::SpriteRenderer>(true))
        platform::Tweens::Fade(r, 0.0f, GameMain::CrowMovingTime);
      const platform::Vec3 local = fx->GetTransform().LocalPosition();
      // One slotoffset to the left and one up, rounded to whole units.
      platform::Tweens::MoveLocal(fx->GetTransform(),
                                  {std::round(local.x - BoardManager::slotoffset),
                                   std::round(local.y + BoardManager::slotoffset), local.z},
                                  GameMain::CrowMovingTime);
      if (gm != nullptr) {
        // Runs on the game object of the level, because this crow is destroyed before the flight
        // ends.
        gm->StartRoutine(UtilManager::LookAtTarget(platform::Ref<platform::GameObject>(fx),
                                                   GameMain::CrowMovingTime));
      }
      SoundSFX::PlayCap(SFXIndex::CrowFlyShort);
    }
    // The flight lowers the goal as it lands, and gives the effect back in any case.
    if (gm != nullptr) {
      gm->ThrowCollectItem(fx, collectBlockType, 0.1f,
                           pooled ? &PoolRegistry::PoolGamePlaying() : nullptr);
    } else {
      PoolRegistry::PoolGamePlaying().Despawn(fx, GameMain::CrowMovingTime);
    }
  }
  Crush();
  // The cell is freed before Reshading and the object destroyed last. A block that has replaced
  // this crow in the cell is left in place.
  if (Slot* s = slot.Get()) {
    s->gravity = true;
    if (s->GetBlock() == this) s->SetBlock(nullptr);
  }
  SlotGravity::Reshading();
  platform::Destroy(GetGameObject());
}

void Crow::PlayIdleAnimation(IdleAnimationType, AnimationProperty& prop) {
  PlayIdleLikeJail(*this, animator, prop);
}

// --- magical crow -------------------------------------------------------------------------

void MagicalCrow::Initialize() {
  // Must come first: the base sets the plain crow's animation type, which the next line replaces.
  Crow::Initialize();
  aniType = IdleAnimationType::MagicalCrow;
}

void MagicalCrow::BlockCrush(int fromCrushId, int subId) { Crow::BlockCrush(fromCrushId, subId); }

void MagicalCrow::PlayIdleAnimation(IdleAnimationType type, AnimationProperty& prop) {
  // Calls for the plain crow's idle are dropped, so this crow doesn't join in them.
  if (type == IdleAnimationType::Crow) return;
  Crow::PlayIdleAnimation(type, prop);
}

platform::Routine MagicalCrow::RemoveCrow() {
  co_await Remove(G::MagicalCrowBeAttacked, G::MagicalCrowRemove,
                  static_cast<int>(CollectBlockType::MagicalCrow), false);
}

// Attack first, wander otherwise. An attack lasts 0.26 + 0.34 + 0.1 + 0.4 = 1.1 s: sound at 0.26,
// hit effect at 0.6, chip gone at 0.7, body back at 1.1.
platform::Routine MagicalCrow::DoMoveCrow() {
  BoardManager* board = BoardManager::main;
  Slot* from = slot.Get();
  if (board == nullptr || from == nullptr) co_return;
  std::vector<Candidate> candidates;
  for (Side side : UtilManager::straightSides) {
    Slot* near = board->GetNearSlot(from->x, from->y, side);
    if (near == nullptr || near->GetBlock() != nullptr) continue;
    Chip* chip = near->GetChip();
    // A chip marked by another magical crow is passed over, so two crows don't spend their attacks
    // on the same one.
    if (chip == nullptr || chip->targetAttakMagicCrow || !IsAttackable(*chip)) continue;
    candidates.push_back({near, side});
  }
  if (candidates.empty()) {
    // The wander choice is thus made a frame after the call, while an attack choice is made at
    // once.
    co_await platform::NextFrame();
    co_await MoveTo(true);
    co_return;
  }
  // The crow step waits the longer for the attacked chip to go.
  if (GameMain* gm = GameMain::main) gm->magicalCrowHitCount += 1;
  const Candidate pick = candidates[static_cast<size_t>(
      platform::Random::Range(0, static_cast<int>(candidates.size())))];
  if (pick.side == Side::Right || pick.side == Side::Left) dir = pick.side;
  FaceBody();
  platform::Ref<Chip> target = pick.slot->GetChip();
  // Marked before the first wait, so magical crows that choose later see it.
  target->targetAttakMagicCrow = this;
  moving = true;
  SetShown(ObjHide, false);
  const float flip = dir == Side::Right ? -0.8f : 0.8f;
  if (platform::GameObject* fx =
          PlayEffect(G::MagicalCrowAttack, GetTransform().Position(), 1.117f))
    fx->GetTransform().SetLocalScale({flip, 0.8f, 0.8f});
  co_await platform::Seconds(0.26f);
  SoundSFX::PlayCap(SFXIndex::CrowBoomBlock);
  co_await platform::Seconds(0.34f);
  if (Slot* cell = pick.slot.Get())
    PlayEffect(G::MagicalCrowAttackedBlock, cell->GetTransform().Position(), 0.667f);
  co_await platform::Seconds(0.1f);
  // Taken off without setting it off; it still counts toward collect goals.
  if (Slot* cell = pick.slot.Get()) {
    if (Chip* c = cell->GetChip()) c->HideChip(true);
  }
  co_await platform::Seconds(0.4f);
  SetShown(ObjHide, true);
  // The crow has kept its cell throughout; clearing the flag lets a waiting Remove go on.
  moving = false;
}

namespace {
// Waits lengthen as the shared aniCount rises: from 0 they are 1, 2, 3 terms. The owner is tested
// after each wait, before the raw animator pointer is used, because the crow may be gone by then.
platform::Routine PlayIdleTimes(ChipAnimator* animator, std::shared_ptr<AnimationProperty> prop,
                                platform::Ref<platform::GameObject> owner) {
  for (int i = 0; i < prop->numOfAni; ++i) {
    const int n = prop->aniCount++;
    co_await platform::Seconds(AnimationController::AnimationTerm * static_cast<float>(n + 1));
    if (owner && animator != nullptr) animator->SetTrigger(AnimationController::IdleAnimationName);
  }
}

void PlayIdleLikeJail(AnimationObject& owner, ChipAnimator* animator, AnimationProperty& prop) {
  if (animator == nullptr) return;
  if (prop.numOfAniObj == -1) {
    animator->SetTrigger(AnimationController::IdleAnimationName);
    return;
  }
  // The coroutine outlives this call, so it gets a shared pointer to the property instead of the
  // caller's reference.
  owner.StartRoutine(PlayIdleTimes(animator, HoldAnimationProperty(prop), owner.GetGameObject()));
}
}  // namespace

}  // namespace plumvale
