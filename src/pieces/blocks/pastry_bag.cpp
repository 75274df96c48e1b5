/*
 * Runs a block that, every few turns, shoots a jail onto a random chip. ShotChocolate is the turn
 * step: it works off a stun, counts turns and runs DoShotChocolate, which picks a target, places
 * the jail and times the drop and effects. shotRoutine marks a shot in progress; Stun and
 * CrushByMagicHammer read it and leave out or put off their display. isStunned and isCrushed are
 * set before those routines wait, so others already running can react. HoldBoard pauses play for
 * the length of the shot.
 */
#include "pieces/blocks/pastry_bag.h"

#include <string>
#include <vector>

#include "board/board_manager.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "board/slot_gravity.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "core/spawn/content_assistant.h"
#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_string_effect.h"
#include "core/util/util_manager.h"
#include "effects/animation_controller.h"
#include "level/collect_block_type.h"
#include "level/map_board_data.h"
#include "pieces/armed_booster.h"
#include "pieces/blocks/drop_flight.h"
#include "pieces/chip_animator.h"
#include "pieces/simple_chip.h"
#include "platform/runtime/game_object.h"
#include "platform/tween/tween.h"
#include "play/game_main.h"

namespace plumvale {

namespace {
using E = SpawnStringEffectType;

// Spawns an effect of the kind at pos and books its return to the pool; null without a template.
platform::GameObject* PlayEffect(E kind, platform::Vec3 pos, float life) {
  platform::GameObject* fx = SpawnStringEffect::GetSpawnEffectObject(kind);
  if (fx == nullptr) return nullptr;
  fx->GetTransform().SetPosition(pos);
  if (life > 0.0f) PoolRegistry::PoolGameEffect().Despawn(fx, life);
  return fx;
}

void ReturnEffect(platform::Ref<platform::GameObject>& fx) {
  if (fx) PoolRegistry::PoolGameEffect().Despawn(fx.Get());
  fx = nullptr;
}

// Judges the level data at (x, y), while the caller checks the live slot. Cells with a rail, a
// tunnel or a drop generator are refused.
bool IsJailTarget(const MapBoardData& data, const BoardManager& board, int x, int y) {
  const IBlockType b = data.blocks[x][y];
  if (b == IBlockType::ChocolateJail || b == IBlockType::GreenSlime ||
      b == IBlockType::GreenSlimeChild)
    return false;
  if (data.rail[x][y] || data.tunnel[x][y] != 0) return false;
  const BoardPosition at(x, y);
  if (data.dicGeneratorDropBlock.contains(at) || data.dicGeneratorSpecialDropBlock.contains(at))
    return false;
  (void)board;
  return true;
}
}  // namespace

void PastryBag::Initialize() {
  // Added to the current position, so a second call would shift the bag again.
  GetTransform().SetPosition(GetTransform().Position() + PosOffset);
  aniType = IdleAnimationType::PastryBag;
  if (Slot* s = slot.Get()) s->gravity = false;
}

platform::Vec3 PastryBag::EffectPosition() const {
  return GetTransform().Position() + effectPosOffset;
}

void PastryBag::HoldBoard(bool hold) {
  GameMain* gm = GameMain::main;
  if (hold == holdingBoard) return;
  holdingBoard = hold;
  if (gm == nullptr) return;
  if (hold) {
    gm->isPlaying.Pause();
    gm->isLockDrop.Take();
  } else {
    gm->isLockDrop.Give();
    gm->isPlaying.Resume();
  }
}

platform::Routine PastryBag::ShotChocolate() {
  if (isCrushed) co_return;
  // The stunned step ends here without counting the turn. The stun loop, if shown, stays until the
  // next step takes it down.
  if (isStunned) {
    isStunned = false;
    co_return;
  }
  if (mObjCrushedEffect) {
    ReturnEffect(mObjCrushedEffect);
    PlayEffect(E::PastryBagStunEnd, EffectPosition(), 0.15f);
    co_await platform::Seconds(0.15f);
    UtilManager::EnableAllSpriteRenderer(GetGameObject());
  }
  // With makeTurnCount at 2 the calls read 0, 1, 2: two pass without a shot and the third shoots,
  // after which the count restarts at 0.
  const int n = currentTurnCount++;
  if (n < makeTurnCount) co_return;
  currentTurnCount = 0;
  shotRoutine = StartRoutine(DoShotChocolate());
  co_await shotRoutine;
  shotRoutine = {};
}

platform::Routine PastryBag::DoShotChocolate() {
  BoardManager* board = BoardManager::main;
  if (board == nullptr || board->boardData == nullptr || ContentAssistant::main == nullptr)
    co_return;
  const MapBoardData& data = *board->boardData;
  std::vector<Slot*> targets;
  for (int x = 0; x < data.width; ++x) {
    for (int y = 0; y < data.height; ++y) {
      Slot* s = board->GetSlot(x, y);
      if (s == nullptr || s->GetBlock() != nullptr || !IsJailTarget(data, *board, x, y)) continue;
      auto* chip = dynamic_cast<SimpleChip*>(s->GetChip());
      if (chip == nullptr || !chip->GetGameObject()->ActiveInHierarchy() || !chip->parentSlot)
        continue;
      targets.push_back(s);
    }
  }
  // The count has already been reset, so a step without a target is spent and the bag waits the
  // full number of turns again.
  if (targets.empty()) co_return;
  UtilManager::Shuffle(targets);
  Slot* target = targets.front();
  const platform::Vec3 targetPos = target->GetTransform().Position();
  platform::GameObject* jailObj = ContentAssistant::main->GetItem("ChocolateJail", targetPos);
  if (jailObj == nullptr) co_return;
  jailObj->SetName("ChocolateJail_" + std::to_string(target->x) + "x" + std::to_string(target->y));
  jailObj->GetTransform().SetParent(&target->GetTransform(), true);
  platform::Ref<BlockInterface> jail = jailObj->GetComponent<BlockInterface>();
  platform::Ref<Chip> jailed = target->GetChip();
  if (!jail) co_return;
  // Takes the cell before any wait, so it no longer counts as free while the animation plays.
  target->SetBlock(jail.Get());
  jail->slot = target;
  jail->Initialize();
  // The jail holds the chip from now on but shows only once the drop has landed.
  UtilManager::DisableAllSpriteRenderer(jailObj);

  // Held across all the waits below: 0.567 + 1.08 + 0.02 + 1.083 = 2.75 seconds.
  HoldBoard(true);
  UtilManager::DisableAllSpriteRenderer(GetGameObject());
  PlayEffect(E::PastryBagAction, EffectPosition(), 1.667f);
  SoundSFX::PlayCapDelay(this, 0.416f, SFXIndex::PastryBagAction);
  co_await platform::Seconds(0.567f);

  if (platform::GameObject* drop =
          SpawnStringEffect::GetSpawnEffectObject(E::ThrowingChocolateDrop)) {
    platform::Vec3 start = GetTransform().Position() + platform::Vec3{0.0f, 30.0f, -1.0f};
    StartRoutine(DropFlight::Fly(drop, start, targetPos));
  }
  // The flight takes 1 second, so the drop lands about 0.08 seconds before the bag reappears.
  co_await platform::Seconds(1.08f);

  UtilManager::EnableAllSpriteRenderer(GetGameObject());
  platform::Tweens::PunchScale(GetTransform(), {0.12f, -0.12f, 0.0f}, 0.3f);
  co_await platform::Seconds(0.02f);

  const platform::Vec3 jailAt = jailed ? jailed->GetTransform().Position() : targetPos;
  PlayEffect(E::ChocolateJailMake, jailAt + platform::Vec3{0.0f, -34.0f, -1.0f}, 1.083f);
  SoundSFX::PlayCapDelay(this, 0.333f, SFXIndex::PastryBagChocolateJailCreate);
  co_await platform::Seconds(1.083f);

  // The jail may have been hit or removed during the waits; one that is already leaving stays
  // hidden.
  if (jail && !jail->destroying) UtilManager::EnableAllSpriteRenderer(jail->GetGameObject());
  HoldBoard(false);
  SlotGravity::Reshading();
  if (isCrushed) {
    // The hammer fell during the shot and CrushByMagicHammer stopped at its shotRoutine check. The
    // handle must be cleared first, or the new run would stop there too.
    shotRoutine = {};
    StartRoutine(CrushByMagicHammer());
  }
}

void PastryBag::BlockCrush(int, int) {
  // While the hammer is armed the hit is left to CrushByBooster. A second hit in the same stun
  // changes nothing.
  if (ArmedBooster::magicHammer || isStunned || isCrushed) return;
  StartRoutine(Stun());
}

platform::Routine PastryBag::Stun() {
  isStunned = true;
  // A bag hit mid-shot skips its next step without the stun display.
  if (shotRoutine || mObjCrushedEffect) co_return;
  UtilManager::DisableAllSpriteRenderer(GetGameObject());
  PlayEffect(E::PastryBagStunStart, EffectPosition(), 0.583f);
  SoundSFX::PlayCap(SFXIndex::PastryBagStun);
  co_await platform::Seconds(0.583f);
  if (isCrushed || !isStunned) co_return;
  mObjCrushedEffect = PlayEffect(E::PastryBagStunLoop, EffectPosition(), 0.0f);
}

void PastryBag::CrushByBooster(BoosterType boosterType) {
  if (boosterType != BoosterType::Hammer || isCrushed) return;
  StartRoutine(CrushByMagicHammer());
}

platform::Routine PastryBag::CrushByMagicHammer() {
  // Refuses further hammers and shots from here on. The repeat run started by the shot still gets
  // through, since the flag is tested in CrushByBooster and not here.
  isCrushed = true;
  // The shot ends first and starts this again once its jail shows.
  if (shotRoutine) co_return;
  if (mObjCrushedEffect) {
    ReturnEffect(mObjCrushedEffect);
    PlayEffect(E::PastryBagStunEnd, EffectPosition(), 0.15f);
    co_await platform::Seconds(0.15f);
    UtilManager::EnableAllSpriteRenderer(GetGameObject());
  }
  if (GameMain* gm = GameMain::main) {
    // Comes after the shotRoutine check, so a hammer during a shot lowers the goal once, in the
    // repeat run.
    gm->DecreaseCollect(static_cast<int>(CollectBlockType::PastryBag), true);
  }
  UtilManager::DisableAllSpriteRenderer(GetGameObject());
  if (platform::GameObject* fx = PlayEffect(E::PastryBagDamaged, EffectPosition(), 0.833f)) {
    fx->GetTransform().SetParent(&GetTransform(), true);
    fx->GetTransform().SetLocalScale(platform::Vec3::One());
    fx->GetTransform().SetLocalRotation(0.0f);
  }
  co_await platform::Seconds(0.833f);
  // A life of 0 keeps this effect on the bag, which stays in its slot: nothing here releases the
  // cell.
  if (platform::GameObject* fx = PlayEffect(E::PastryBagCrushed, EffectPosition(), 0.0f)) {
    fx->GetTransform().SetParent(&GetTransform(), true);
    fx->GetTransform().SetLocalScale(platform::Vec3::One());
    fx->GetTransform().SetLocalRotation(0.0f);
    objCrushedEffect = fx;
  }
}

void PastryBag::PlayIdleAnimation(IdleAnimationType, AnimationProperty&) {
  if (animator != nullptr) animator->SetTrigger(AnimationController::IdleAnimationName);
}

// HoldBoard does nothing unless a shot still holds the board, so a bag that leaves mid-shot gives
// back its pause and drop lock.
void PastryBag::OnDestroy() {
  HoldBoard(false);
  BlockInterface::OnDestroy();
}

void PastryBag::OnDespawned() {
  HoldBoard(false);
  BlockInterface::OnDespawned();
}

}  // namespace plumvale
