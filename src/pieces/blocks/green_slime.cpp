/*
 * Grows slime from a parent block onto neighbouring chips and handles the hits on both. Breeding
 * starts DoBreeding, which collects chip cells around the connected slime, picks one at random,
 * plays the spread and puts a GreenSlimeChild there. Hits feed back through two flags: a lowered
 * CanBreeding makes the next breeding step end early, isCrushed ends breeding for good. The
 * routines run side by side with waits in between, so flags and Refs are checked again after
 * waiting. While a breed runs, HoldBoard pauses play and locks drops, and that hold must be given
 * back.
 */
#include "pieces/blocks/green_slime.h"

#include <algorithm>
#include <string>

#include "board/board_manager.h"
#include "board/slot.h"
#include "board/slot_gravity.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "core/spawn/content_assistant.h"
#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_string_effect.h"
#include "core/util/util_manager.h"
#include "pieces/armed_booster.h"
#include "pieces/chip_animator.h"
#include "platform/random/random.h"
#include "platform/runtime/game_object.h"
#include "play/game_main.h"

namespace plumvale {

namespace {
using E = SpawnStringEffectType;

platform::GameObject* PlayEffect(E kind, platform::Vec3 pos, float life) {
  platform::GameObject* fx = SpawnStringEffect::GetSpawnEffectObject(kind);
  if (fx == nullptr) return nullptr;
  fx->GetTransform().SetPosition(pos);
  if (life > 0.0f) PoolRegistry::PoolGameEffect().Despawn(fx, life);
  return fx;
}

// An effect that stays on the parent (stun loop, death): it moves and goes with it.
platform::GameObject* AttachEffect(E kind, platform::Component& owner, float life) {
  platform::GameObject* fx = PlayEffect(kind, owner.GetTransform().Position(), life);
  if (fx == nullptr) return nullptr;
  fx->GetTransform().SetParent(&owner.GetTransform(), true);
  fx->GetTransform().SetLocalScale(platform::Vec3::One());
  fx->GetTransform().SetLocalRotation(0.0f);
  return fx;
}

bool IsSlime(const BlockInterface* b) {
  return b != nullptr &&
         (b->blockType == IBlockType::GreenSlime || b->blockType == IBlockType::GreenSlimeChild);
}
}  // namespace

// --- child ---------------------------------------------------------------------------

void GreenSlimeChild::Initialize(GreenSlimeParent* parent) {
  // slot must be set before this call: without one the child gets neither its parent nor a hold on
  // the chip.
  Slot* s = slot.Get();
  if (s == nullptr) return;
  parentSlime = parent;
  s->gravity = false;
  gravity = s->slotGravity;
  if (gravity) gravity->SetEnabled(false);
  eventCountBorn = CurrentEventCount();
}

void GreenSlimeChild::MoveToSlot(Slot* to) {
  BlockInterface::MoveToSlot(to);
  // The hold on the chip went with the child: the gravity to give back is the new cell's.
  gravity = to != nullptr ? to->slotGravity : nullptr;
}

void GreenSlimeChild::BlockCrush(int, int) {
  GameMain* gm = GameMain::main;
  // eventCountBorn was set at birth, so the event that bred the child can't remove it as well.
  if (gm == nullptr || destroying || eventCountBorn == gm->eventCount) return;
  destroying = true;
  eventCountBorn = gm->eventCount;
  // Costs the parent its next breeding: DoBreeding finds the flag down, raises it again and stops
  // there.
  if (GreenSlimeParent* p = parentSlime.Get()) p->CanBreeding = false;
  StartRoutine(Remove());
}

platform::Routine GreenSlimeChild::Remove() {
  SoundSFX::PlayCap(SFXIndex::GreenSlimeRemove);
  PlayEffect(E::GreenSlimePop, GetTransform().Position() + platform::Vec3{0.0f, 0.0f, -1.0f}, 1.0f);
  co_await platform::Seconds(0.333f);
  Crush();
  Slot* s = slot.Get();
  if (s != nullptr) {
    s->gravity = true;
    if (s->GetBlock() == this) s->SetBlock(nullptr);
  }
  if (gravity) gravity->SetEnabled(true);
  SlotGravity::Reshading();
  platform::Destroy(GetGameObject());
  if (s != nullptr && GameMain::main != nullptr) GameMain::main->CheckRescueGingerMan(s->x, s->y);
}

// Covers a child that goes without Remove; otherwise the chip's cell would keep its gravity
// disabled.
void GreenSlimeChild::OnDestroy() {
  if (gravity) gravity->SetEnabled(true);
  BlockInterface::OnDestroy();
}

// --- parent --------------------------------------------------------------------------

void GreenSlimeParent::Initialize() {
  if (Slot* s = slot.Get()) s->gravity = false;
}

void GreenSlimeParent::HoldBoard(bool hold) {
  // Repeated calls with the same value do nothing, so a Pause and Take is matched by one Give and
  // Resume, even when OnDestroy follows a breed that has already ended.
  if (hold == holdingBoard) return;
  holdingBoard = hold;
  GameMain* gm = GameMain::main;
  if (gm == nullptr) return;
  if (hold) {
    gm->isPlaying.Pause();
    gm->isLockDrop.Take();
  } else {
    gm->isLockDrop.Give();
    gm->isPlaying.Resume();
  }
}

void GreenSlimeParent::Breeding() { breedingRoutine = StartRoutine(DoBreeding()); }

// Walks outward from base through touching children. searchedSlot stops the walk from circling;
// the parent's own cell needs no entry, since its kind isn't GreenSlimeChild. A chip between two
// slime cells is listed twice, so among 5 entries it has 2 chances in 5.
void GreenSlimeParent::SearchFreeSlots(Slot* base) {
  BoardManager* board = BoardManager::main;
  if (board == nullptr || base == nullptr) return;
  for (Side side : UtilManager::straightSides) {
    Slot* near = board->GetNearSlot(base->x, base->y, side);
    if (near == nullptr) continue;
    BlockInterface* b = near->GetBlock();
    if (b == nullptr && near->GetChip() != nullptr) {
      // A cell beside several slime cells is entered once for each: likelier to be chosen.
      availableSlot.emplace_back(near);
    } else if (b != nullptr && b->blockType == IBlockType::GreenSlimeChild &&
               std::none_of(searchedSlot.begin(), searchedSlot.end(),
                            [&](const platform::Ref<Slot>& s) { return s.Get() == near; })) {
      searchedSlot.emplace_back(near);
      SearchFreeSlots(near);
    }
  }
}

platform::Routine GreenSlimeParent::DoBreeding() {
  if (isCrushed) co_return;
  // After a stun this uses up one step while the stun loop stays on show. The following step finds
  // CanBreeding true, ends the loop below and goes on to breed.
  if (!CanBreeding) {
    CanBreeding = true;
    co_return;
  }
  if (objCrushedEffect) {
    PoolRegistry::PoolGameEffect().Despawn(objCrushedEffect.Get());
    objCrushedEffect = nullptr;
    PlayEffect(E::GreenSlimeParentStunEnd, GetTransform().Position(), 0.333f);
    co_await platform::Seconds(0.333f);
    UtilManager::EnableAllSpriteRenderer(GetGameObject());
    if (isCrushed) co_return;
  }
  HoldBoard(true);
  availableSlot.clear();
  searchedSlot.clear();
  SearchFreeSlots(slot.Get());
  UtilManager::Shuffle(availableSlot);
  BoardManager* board = BoardManager::main;
  // This exit must release the board as well, or play would stay paused with no breed running.
  if (availableSlot.empty() || board == nullptr || ContentAssistant::main == nullptr) {
    HoldBoard(false);
    SlotGravity::Reshading();
    co_return;
  }
  StartRoutine(BreedShow());
  co_await platform::Seconds(0.5f);

  platform::Ref<Slot> target = availableSlot.front();
  SoundSFX::PlayCapDelay(this, 0.3f, SFXIndex::GreenSlimeMake);
  platform::Ref<BlockInterface> source;
  int dir = 0;
  if (Slot* t = target.Get()) {
    // Draws directions until one has slime behind the target. toward is the way the slime spreads,
    // so the source lies on the mirrored side: if toward is right, the source is left of the
    // target. With a single slime neighbour a draw finds it about one time in four, so 150 tries
    // all but ensure a hit.
    for (int i = 0; i < SOURCE_TRIES; ++i) {
      const int a = platform::Random::Range(0, 4);
      const Side toward = UtilManager::straightSides[static_cast<size_t>(a)];
      Slot* from = board->GetNearSlot(t->x, t->y, UtilManager::MirrorSide(toward));
      if (from != nullptr && IsSlime(from->GetBlock())) {
        source = from->GetBlock();
        dir = a;
        break;
      }
    }
  }
  if (source) {
    const bool fromChild = source->blockType == IBlockType::GreenSlimeChild;
    if (fromChild) {
      UtilManager::DisableAllSpriteRenderer(source->GetGameObject());
      // The directional effects are addressed as an offset from the T entry, so they must keep the
      // order of straightSides.
      PlayEffect(static_cast<E>(static_cast<int>(E::GreenSlimeBreedingStartT) + dir),
                 source->GetTransform().Position(), 0.667f);
    }
    PlayEffect(static_cast<E>(static_cast<int>(E::GreenSlimeBreedingEndT) + dir),
               source->GetTransform().Position(), 0.833f);
    co_await platform::Seconds(0.667f);
    if (fromChild && source) UtilManager::EnableAllSpriteRenderer(source->GetGameObject());
  }

  Slot* t = target.Get();
  // Checked again after the waits: the cell may have got a block, or the board may have been
  // replaced.
  if (t != nullptr && t->GetBlock() == nullptr && BoardManager::main == board) {
    if (platform::GameObject* go =
            ContentAssistant::main->GetItem(CHILD_TEMPLATE, t->GetTransform().Position())) {
      go->SetName("GreenSlimeChild_" + std::to_string(t->x) + "x" + std::to_string(t->y));
      go->GetTransform().SetParent(&t->GetTransform(), true);
      if (auto* child = go->GetComponent<GreenSlimeChild>()) {
        // The order matters: the child's Initialize returns early if slot isn't set.
        t->SetBlock(child);
        child->slot = t;
        child->Initialize(this);
      }
    }
  }
  HoldBoard(false);
  SlotGravity::Reshading();
}

platform::Routine GreenSlimeParent::BreedShow() {
  UtilManager::DisableAllSpriteRenderer(GetGameObject());
  SoundSFX::PlayCap(SFXIndex::GreenSlimeParentBreed);
  PlayEffect(E::GreenSlimeParentBreed, GetTransform().Position(), 1.217f);
  co_await platform::Seconds(1.217f);
  // A parent stunned or finished meanwhile shows its own effect instead.
  if (objCrushedEffect || isCrushed) co_return;
  UtilManager::EnableAllSpriteRenderer(GetGameObject());
  if (animator != nullptr) animator->Play(IdleAnimationName);
}

void GreenSlimeParent::BlockCrush(int, int) {
  // The hammer comes in through CrushByBooster, so hits are ignored here while it is armed.
  // isEffecting covers the 0.167 seconds before Stun stores its loop effect, which itself blocks
  // further hits from then on.
  if (ArmedBooster::magicHammer || isCrushed || isEffecting) return;
  if (objCrushedEffect) return;
  StartRoutine(Stun());
}

platform::Routine GreenSlimeParent::Stun() {
  CanBreeding = false;
  isEffecting = true;
  UtilManager::DisableAllSpriteRenderer(GetGameObject());
  SoundSFX::PlayCap(SFXIndex::GreenSlimeParentHit);
  PlayEffect(E::GreenSlimeParentStunStart, GetTransform().Position(), 0.167f);
  co_await platform::Seconds(0.167f);
  isEffecting = false;
  if (isCrushed) co_return;
  SoundSFX::PlayCap(SFXIndex::GreenSlimeParentStun);
  objCrushedEffect = AttachEffect(E::GreenSlimeParentStunLoop, *this, 0.0f);
}

void GreenSlimeParent::CrushByBooster(BoosterType boosterType) {
  if (boosterType != BoosterType::Hammer || isCrushed) return;
  StartRoutine(CrushByMagicHammer());
}

platform::Routine GreenSlimeParent::CrushByMagicHammer() {
  // Set before the first wait, so that a breed or stun in progress sees it and later hits are
  // refused. The cell is not released here: the block stays in its slot under the death loop.
  isCrushed = true;
  if (objCrushedEffect) {
    PoolRegistry::PoolGameEffect().Despawn(objCrushedEffect.Get());
    objCrushedEffect = nullptr;
    PlayEffect(E::GreenSlimeParentStunEnd, GetTransform().Position(), 0.333f);
    co_await platform::Seconds(0.333f);
    UtilManager::EnableAllSpriteRenderer(GetGameObject());
  }
  UtilManager::DisableAllSpriteRenderer(GetGameObject());
  SoundSFX::PlayCap(SFXIndex::GreenSlimeParentHit);
  AttachEffect(E::GreenSlimeParentDeathStart, *this, 0.417f);
  co_await platform::Seconds(0.417f);
  objDeathLoopEffect = AttachEffect(E::GreenSlimeParentDeathLoop, *this, 0.0f);
}

void GreenSlimeParent::OnDestroy() {
  HoldBoard(false);
  BlockInterface::OnDestroy();
}

// A parent can also leave by way of the pool, so the hold is released on this path too.
void GreenSlimeParent::OnDespawned() {
  HoldBoard(false);
  BlockInterface::OnDespawned();
}

}  // namespace plumvale
