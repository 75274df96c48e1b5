/*
 * Runs the life of a pooled chip: falling to its cell, springing back from a push, matching, being
 * hit, and playing hints. Update drives the movement each frame toward the holder in parentSlot,
 * while hits and moves change that link. Moving and matching chips are counted in GameMain, and a
 * hint can lock the drops there, so whatever a chip adds must be taken back when it rests or
 * despawns. Delayed work that may outlast the chip holds a ChipRef, because the same object can
 * come back from the pool as another chip.
 */
#include "pieces/chip.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/board_clip.h"
#include "board/board_display_links.h"
#include "board/board_manager.h"
#include "board/board_render.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "board/slot_gravity.h"
#include "core/sound/sound_sfx.h"
#include "core/spawn/pool_registry.h"
#include "core/util/util_manager.h"
#include "pieces/block_interface.h"
#include "pieces/bomb_make_effect.h"
#include "pieces/chip_animator.h"
#include "platform/routine/routine_runner.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "play/animation_assistant.h"
#include "play/game_main.h"

namespace plumvale {

namespace {
// A squared length, so two positions count as equal when they are less than 1e-5 apart.
constexpr float EQUAL_EPSILON_SQ = 1e-10f;

float SqDistance(platform::Vec3 a, platform::Vec3 b) {
  const platform::Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}
bool SamePosition(platform::Vec3 a, platform::Vec3 b) {
  return SqDistance(a, b) < EQUAL_EPSILON_SQ;
}
}  // namespace

void Chip::SetRenderersEnabled(bool enabled, bool includeInactive) {
  SetRenderersEnabledUnder(*GetGameObject(), enabled, includeInactive);
}

// --- ChipRef -------------------------------------------------------------------------------

ChipRef::ChipRef(Chip* chip) : ref(chip), serial(chip ? chip->SpawnSerial() : 0) {}

// The object survives its return to the pool, so the plain reference stays valid. The serial rises
// on despawn and again on spawn: a ChipRef taken at 5 finds 6 and later 7, and gives null from the
// despawn on.
Chip* ChipRef::Get() const {
  Chip* c = ref.Get();
  if (c == nullptr || c->SpawnSerial() != serial) return nullptr;
  return c;
}

// --- life cycle ----------------------------------------------------------------------------

void Chip::Awake() {
  // The chip starts as moving but is not counted here; OnSpawned adds it to the gravity counter.
  velocity = 1.0f;
  move = true;
  aniController = GetGameObject()->GetComponent<ChipAnimator>();
}

void Chip::OnDestroy() {
  // The lock is given back here too, for a chip destroyed without passing through OnDespawned.
  if (raisedLockDrop && GameMain::main != nullptr) GameMain::main->isLockDrop.Give();
  raisedLockDrop = false;
}

bool Chip::IsLive() const { return !despawned; }

// Puts a reused chip back to its starting state. The flags are written directly rather than
// through their setters, which relies on OnDespawned having already taken the chip's share out of
// the counters.
void Chip::OnSpawned() {
  ++spawnSerial;
  despawned = false;
  movementID = 0;
  isMatching = false;
  velocity = 1.0f;
  move = true;
  canMove = true;
  GetTransform().SetLocalScale(platform::Vec3::One());
  destroing = false;
  isBouncePlaying = false;
  isCandyMix = false;
  isCombineBomb = false;
  // Matches move = true above. RunDrop takes it off again through SetMove(false) once the chip
  // rests.
  if (GameMain::main != nullptr) ++GameMain::main->gravity;
  targetAttakMagicCrow.Reset();
  isPlayingClickAnimation = false;
  isLockOnCrowMove = false;
  impulse = {};
  if (baseBlockAnimatedObject != nullptr) baseBlockAnimatedObject->SetLocalPosition({});
  SetRenderersEnabled(true, true);
}

// Undoes everything the chip still holds elsewhere: its counts in GameMain, the drop lock, its
// make effect and its place in the holder.
void Chip::OnDespawned() {
  StopBounceEffect();
  if (isMatching) SetIsMatching(false);
  if (move && GameMain::main != nullptr) --GameMain::main->gravity;
  // The counter above counted this chip once; a despawned chip is at rest.
  move = false;
  GetTransform().SetLocalScale(baseScale);
  if (baseBlockAnimatedObject != nullptr) baseBlockAnimatedObject->SetLocalPosition({});
  // A hint that locked the drops must not leave the board locked behind the chip.
  if (raisedLockDrop && GameMain::main != nullptr) GameMain::main->isLockDrop.Give();
  raisedLockDrop = false;
  // A make effect cut short by an early hit goes back with its chip, not on its next use.
  if (makeEffect) {
    // A copy is needed because EndMakeEffect takes a reference and clears chip.makeEffect before
    // it reads the effect. Passing the member itself would leave it nothing to return.
    const platform::Ref<platform::GameObject> fx = makeEffect;
    BombMakeEffect::EndMakeEffect(*this, fx, false);
  }
  // The holder must never keep a chip that went back to the pool.
  ParentRemove();
  BoardClip::Clip(*GetGameObject(), false);
  despawned = true;
  // Makes existing ChipRefs stale right away, not just when the chip is used again.
  ++spawnSerial;
}

// Every call shifts the count, even when the value is unchanged, so each true needs one matching
// false. The count does not fall below 0.
void Chip::SetIsMatching(bool value) {
  if (GameMain::main != nullptr) {
    auto& m = GameMain::main->matching;
    m = value ? m + 1 : std::max(0, m - 1);
  }
  isMatching = value;
}

// Only a real change touches the gravity counter, so repeated calls are harmless. A counter of 0
// means that no counted chip is moving, which IsMatchable uses as a shortcut.
void Chip::SetMove(bool value) {
  if (value == move) return;
  move = value;
  if (GameMain::main != nullptr) GameMain::main->gravity += value ? 1 : -1;
  // At rest a chip lies on its cell; a chip that fell in from a generator shows everywhere again.
  if (!value) BoardClip::Clip(*GetGameObject(), false);
}

// Hides the sprites so that the make effect can stand in for them. The code that ends the effect
// must show them again, as CandyChip does through EndMakeEffect.
void Chip::ShowCreateEffect() {
  GetTransform().SetLocalScale(baseScale);
  SetRenderersEnabled(false, false);
}

void Chip::SetMutekiTime(float sec) {
  mutekiDurationTime = 0.0f;
  isMuteki = true;
  mutekiSetTime = sec;
}

// --- per frame -----------------------------------------------------------------------------

void Chip::Update() {
  RunDrop();
  RunImmunity();
}

// The time runs only while the board cannot match. Immunity ends when the set time has passed or
// as soon as CanIMatch is true, whichever comes first.
void Chip::RunImmunity() {
  if (!isMuteki) return;
  GameMain* gm = GameMain::main;
  if (mutekiDurationTime < mutekiSetTime && gm != nullptr && !gm->CanIMatch()) {
    mutekiDurationTime += platform::Time::DeltaTime();
  } else {
    isMuteki = false;
  }
}

// Moves the chip for one frame. A pushed chip is handled by the spring alone; otherwise gravity
// takes it toward its holder, and a chip that is already there comes to rest.
void Chip::RunDrop() {
  GameMain* gm = GameMain::main;
  if (destroing || isCombineBomb || gm == nullptr) return;
  if (!gm->isPlaying && !gm->isGameResult) return;
  if (gm->doingStartCameraTween) return;
  const float dt = platform::Time::DeltaTime();
  SlotForChip* holder = parentSlot.Get();

  const float impulseSq = impulse.x * impulse.x + impulse.y * impulse.y + impulse.z * impulse.z;
  // A z of -1 in impulsParent marks that no spring has begun. Such a chip needs a holder to spring
  // back to; one already springing keeps its stored home.
  if (impulseSq >= EQUAL_EPSILON_SQ && (impulsParent.z != -1.0f || holder != nullptr)) {
    RunSpring(dt);
    return;
  }
  if (!gm->CanIGravity() || !canMove) return;
  moveVector = {};
  platform::Transform& t = GetTransform();

  if (holder != nullptr && !SamePosition(t.Position(), holder->GetTransform().Position())) {
    platform::Vec3 target = holder->GetTransform().Position();
    // A resting chip whose cell is more than 0.1 away begins a new fall, with a fresh starting
    // speed and the drop shape.
    if (!move && platform::Vec3::Distance(t.Position(), target) > 0.1f) {
      SetMove(true);
      velocity = 2.0f;
      t.SetLocalScale(dropScale);
    }
    velocity = std::min(velocity + acceleration * dt, velocityLimit);
    // Kept from before the snap, for a chip that is passed on to another cell below.
    lastPosition = t.Position();
    platform::Vec3 p = t.Position();
    const float step = velocity * dt;
    // Each axis snaps once it is closer than one step, so the chip cannot overshoot. At velocity 5
    // and dt 0.02 the step is 0.1, and a gap of 0.06 closes at once.
    if (std::fabs(p.x - target.x) < step) p.x = target.x;
    if (std::fabs(p.y - target.y) < step) p.y = target.y;
    t.SetPosition(p);
    if (SamePosition(p, target)) {
      // Arrived: the cell may pass the chip straight on without a stop.
      Slot* cell = holder->slot;
      if (cell != nullptr && cell->slotGravity != nullptr) cell->slotGravity->GravityReaction();
      // GravityReaction may have moved the chip to another holder, so both the holder and the
      // target are read again.
      holder = parentSlot.Get();
      if (holder == nullptr) return;
      target = holder->GetTransform().Position();
      if (!SamePosition(p, target)) {
        // The snap is undone for a chip that travels on. Otherwise it would make the snap and a
        // full step in the same frame and jerk at each cell it passes.
        t.SetPosition(lastPosition);
        p = lastPosition;
      }
    }
    // Only the signs matter, since the length is divided out below. Right and down gives (10,
    // -10), so a velocity of 6 becomes about 4.24 on each axis and diagonal travel is no faster. A
    // chip already on target gets a zero vector.
    platform::Vec3 dir{};
    if (p.x < target.x) dir.x = 10.0f;
    if (p.x > target.x) dir.x = -10.0f;
    if (p.y < target.y) dir.y = 10.0f;
    if (p.y > target.y) dir.y = -10.0f;
    const float len = dir.Length();
    moveVector = len > 1e-5f ? dir * (velocity / len) : platform::Vec3{};
    t.SetPosition(t.Position() + moveVector * dt);
    return;
  }
  // Reached on the holder's position or without a holder. The velocity must become 0 here, because
  // IsMatchable refuses a chip with any speed left while others still fall.
  if (move) {
    SetMove(false);
    t.SetLocalScale(baseScale);
    velocity = 0.0f;
    SetBoundEffect();
  }
}

void Chip::RunSpring(float dt) {
  platform::Transform& t = GetTransform();
  // First frame of a push: the chip counts as moving, and the home is fixed for the whole spring.
  // Without a holder there is no home, so the push is dropped.
  if (impulsParent.z == -1.0f) {
    SlotForChip* holder = parentSlot.Get();
    if (holder == nullptr) {
      impulse = {};
      return;
    }
    SetMove(true);
    StopBounceEffect();
    impulsParent = holder->GetTransform().Position();
  }
  platform::Vec3 p = t.Position();
  p += impulse * dt;
  p += (impulsParent - p) * dt;
  t.SetPosition(p);
  // The push fades, is turned back by the distance from home, and is damped. At dt 0.02 the last
  // factor is 0.88.
  impulse -= impulse * dt;
  impulse -= (p - impulsParent);
  impulse *= 1.0f - 6.0f * dt;
  // Both limits are needed, because a chip swinging through its home is near it but still fast. At
  // dt 0.02 it must be within 0.04. Settling restores the -1 mark for the next push.
  if (platform::Vec3::Distance(p, impulsParent) < 2.0f * dt && impulse.Length() < 2.0f) {
    impulse = {};
    t.SetPosition(impulsParent);
    impulsParent.z = -1.0f;
    SetMove(false);
    t.SetLocalScale(baseScale);
  }
}

void Chip::SetBoundEffect() {
  if (aniController != nullptr && !isBouncePlaying && GetGameObject()->ActiveInHierarchy()) {
    aniController->SetTrigger(ChipAnimator::BOUNCE_TRIGGER);
    // Started on the shared runner and not on the chip, so BounceEnd checks through a ChipRef that
    // the chip is still the same one.
    platform::RoutineRunner::Start(BounceEnd());
    isBouncePlaying = true;
  }
  if (GameMain::main != nullptr) GameMain::main->PlaySoundBlockDrop();
}

platform::Routine Chip::BounceEnd() {
  ChipRef self(this);
  co_await platform::Seconds(GameMain::BounceTweenTime);
  if (Chip* c = self.Get()) c->isBouncePlaying = false;
}

// Returns true only if a bounce was in progress.
bool Chip::StopBounceEffect() {
  if (aniController == nullptr || !isBouncePlaying) return false;
  aniController->Play("");
  isBouncePlaying = false;
  return true;
}

// --- queries -------------------------------------------------------------------------------

int Chip::GetPotential(int i) {
  if (i < 0 || i >= static_cast<int>(POTENTIALS.size())) return 0;
  return POTENTIALS[static_cast<size_t>(i)];
}

// With nothing moving on the board the basic flags are enough. Otherwise the chip must lie still
// exactly on its cell, with no gap beside it.
bool Chip::IsMatchable() const {
  GameMain* gm = GameMain::main;
  if (id < 0 || destroing || isCombineBomb || !canMove || gm == nullptr) return false;
  if (gm->gravity == 0) return true;
  SlotForChip* holder = parentSlot.Get();
  if (holder == nullptr || move || velocity != 0.0f) return false;
  if (!SamePosition(GetTransform().Position(), holder->GetTransform().Position())) return false;
  Slot* cell = holder->slot;
  if (cell == nullptr) return true;
  for (Side side : UtilManager::straightSides) {
    Slot* n = (*cell)[side];
    // An empty neighbour that takes gravity and has no shadow can still be filled, so the match
    // waits.
    if (n != nullptr && n->gravity && !n->GetShadow() && n->GetChip() == nullptr) return false;
  }
  return true;
}

// --- moves and hits ------------------------------------------------------------------------

void Chip::Swap(Side side) {
  SlotForChip* holder = parentSlot.Get();
  if (holder == nullptr || holder->slot == nullptr) return;
  Slot* n = (*holder->slot)[side];
  if (n == nullptr) return;
  if (AnimationAssistant::main != nullptr)
    AnimationAssistant::main->SwapTwoItem(this, n->GetChip(), side);
}

void Chip::ParentRemove() {
  SlotForChip* holder = parentSlot.Get();
  if (holder == nullptr) return;
  // The holder may already have another chip, whose link must not be cleared.
  if (holder->chip.Get() == this) holder->chip.Reset();
  parentSlot.Reset();
}

void Chip::CommonCrush(bool enableCollect) {
  // A negative id belongs to no colour and is not collected.
  if (enableCollect && id >= 0 && GameMain::main != nullptr) {
    GameMain::main->DecreaseCollectCandy(GetTransform().Position(), id);
  }
}

void Chip::CombineBomb(int toX, int toY) {
  // Stops RunDrop from pulling against the glide and keeps the chip out of matches until it is
  // spawned again.
  isCombineBomb = true;
  CommonCrush(true);
  platform::Vec3 to = GetTransform().Position();
  if (BoardManager::main != nullptr) to = BoardManager::main->GetSlotPosition(toX, toY);
  platform::RoutineRunner::Start(CombineRoutine(ChipRef(this), GetTransform().Position(), to));
}

// Glides over BlockDropDelayTime with the share capped at 1, so a long last frame still ends
// exactly on the target. The chip keeps its old cell until the glide is over.
platform::Routine Chip::CombineRoutine(ChipRef self, platform::Vec3 from, platform::Vec3 to) {
  float elapsed = 0.0f;
  while (elapsed < GameMain::BlockDropDelayTime) {
    co_await platform::NextFrame();
    elapsed += platform::Time::DeltaTime();
    Chip* c = self.Get();
    if (c == nullptr) co_return;
    const float k = std::min(elapsed / GameMain::BlockDropDelayTime, 1.0f);
    c->GetTransform().SetPosition(platform::Vec3::Lerp(from, to, k));
  }
  if (Chip* c = self.Get()) {
    c->ParentRemove();
    // CombineBomb has already collected the chip, so it is not counted a second time.
    c->HideChip(false);
  }
}

// Removes the chip without a hit: blocks, chip type and TakeHitOwnWay are not consulted. A chip
// already being destroyed is left alone.
void Chip::HideChip(bool enableCollect) {
  if (destroing) return;
  destroing = true;
  CommonCrush(enableCollect);
  ParentRemove();
  ReturnToPool();
}

void Chip::ReturnToPool() {
  platform::GameObject* go = GetGameObject();
  // Only an object this pool has given out goes back to it; others are destroyed, unless that is
  // already pending.
  if (PoolRegistry::IsEnablePoolGameBlocks() && PoolRegistry::PoolGameBlocks().IsSpawned(go)) {
    PoolRegistry::PoolGameBlocks().Despawn(go);
  } else if (!go->IsDestroyPending()) {
    platform::Destroy(go);
  }
}

// An override that returns true takes over the whole hit, and DestroyChip then skips the
// collecting, the routine and the sound.
bool Chip::TakeHitOwnWay(int, Side) { return false; }

// A hit goes first to a block in the same cell, which shields the chip unless ignoreBlockCrush is
// set or the block is already leaving. Then BringDown chips ignore it, kinds with their own way
// handle it, and the rest are destroyed. A chip without a cell cannot be hit.
void Chip::DestroyChip(int fromCrushId, Side crushDir, bool ignoreBlockCrush) {
  SlotForChip* holder = parentSlot.Get();
  if (!destroyable || destroing || holder == nullptr || holder->slot == nullptr) return;
  StopBounceEffect();
  if (!ignoreBlockCrush) {
    BlockInterface* block = holder->slot->GetBlock();
    if (block != nullptr && !block->destroying) {
      block->BlockCrush(fromCrushId, -1);
      return;
    }
  }
  if (chipType == ChipType::BringDown) return;
  if (TakeHitOwnWay(fromCrushId, crushDir)) return;
  // Set before the routine starts, so a second hit in the same frame does not collect the chip
  // twice.
  destroing = true;
  CommonCrush(true);
  swapDirection = SwapDiagonalType::None;
  StartRoutine(DestroyChipFunction());
  if (GameMain::main != nullptr) GameMain::main->PlaySoundBlockRemove();
}

platform::Routine Chip::DestroyChipFunction() { co_return; }

void Chip::DestroyChip(float delayTime, bool showScoreEffect) {
  platform::RoutineRunner::Start(DelayedDestroy(ChipRef(this), delayTime, showScoreEffect));
}

platform::Routine Chip::DelayedDestroy(ChipRef self, float delayTime, bool showScoreEffect) {
  co_await platform::Seconds(delayTime);
  Chip* c = self.Get();
  if (c == nullptr) co_return;
  SlotForChip* holder = c->parentSlot.Get();
  // The score needs the cell's coordinates, so it is set before the hit, which may take the chip
  // off its cell.
  if (showScoreEffect && holder != nullptr && holder->slot != nullptr &&
      BoardManager::main != nullptr) {
    BoardManager::main->SetScore(holder->slot->x, holder->slot->y, ScoreType::ChipCrushByItemBlock,
                                 c->id, 0);
  }
  c->DestroyChip(-1, Side::Null, false);
}

// --- tap and hints -------------------------------------------------------------------------

void Chip::OnClick() {
  // Clicks are ignored while the last one still plays. OnSpawned clears the flag as well, for a
  // chip that left before its timer ended.
  if (aniController == nullptr || isPlayingClickAnimation) return;
  if (BoardDisplayLinks::isPopupOpen.Ask(false)) return;  // no feedback under a popup
  aniController->SetTrigger(ChipAnimator::CLICK_TRIGGER);
  isPlayingClickAnimation = true;
  if (GameMain::main != nullptr) {
    GameMain::main->EventCounter();
    ++GameMain::main->shuffleOrder;
  }
  StartRoutine(EndClickLater(ChipRef(this)));
  SoundSFX::Play(SFXIndex::ClickBlock);
}

platform::Routine Chip::EndClickLater(ChipRef self) {
  co_await platform::Seconds(0.5f);
  if (Chip* c = self.Get()) c->EndOfClickAnimation();
}

void Chip::LookAtMe(int eventCount) {
  platform::RoutineRunner::Start(LookAtMeRoutine(ChipRef(this), eventCount));
}

void Chip::Flashing(int eventCount) {
  platform::RoutineRunner::Start(FlashingRoutine(ChipRef(this), eventCount));
}

// Runs on the chip itself, so it uses this directly. If the chip goes away midway, OnDespawned or
// OnDestroy gives back the drop lock.
void Chip::CloseToYou(int eventCount, platform::Vec3 dir) {
  StartRoutine(CloseToYouRoutine(eventCount, dir));
}

namespace {
// A hint belongs to the event count it was started with; any other count ends it, as does a
// missing GameMain.
bool HintOver(int eventCount) {
  return GameMain::main == nullptr || GameMain::main->eventCount != eventCount;
}

// One leg of a hint clip: the value at time t of a piecewise timeline.
struct Leg {
  float length;
  float fromScale, toScale;
  float fromAngle, toAngle;
};
}  // namespace

// Grows the chip, rocks it and shrinks it back, 2.4 seconds in all, then waits for the hint to
// end. The ChipRef is asked again after every frame, since the chip may have been reused.
platform::Routine Chip::LookAtMeRoutine(ChipRef self, int eventCount) {
  Chip* c = self.Get();
  if (c == nullptr) co_return;
  const platform::Vec3 savedScale = c->GetTransform().LocalScale();
  const float savedRotation = c->GetTransform().LocalRotation();
  const float s0 = savedScale.x;
  std::vector<Leg> legs = {{0.3f, s0, 1.3f, savedRotation, savedRotation},
                           {0.1f, 1.3f, 1.3f, savedRotation, -15.0f}};
  // The number of swings must be even: the last one then ends at -15, where the next leg begins.
  for (int i = 0; i < 8; ++i) {
    legs.push_back(i % 2 == 0 ? Leg{0.2f, 1.3f, 1.3f, -15.0f, 15.0f}
                              : Leg{0.2f, 1.3f, 1.3f, 15.0f, -15.0f});
  }
  legs.push_back({0.1f, 1.3f, 1.3f, -15.0f, 0.0f});
  legs.push_back({0.3f, 1.3f, s0, 0.0f, 0.0f});
  size_t leg = 0;
  float legTime = 0.0f;
  while (!HintOver(eventCount)) {
    co_await platform::NextFrame();
    c = self.Get();
    if (c == nullptr) co_return;
    if (leg < legs.size()) {
      // Time left over from a finished leg carries into the next. With 0.34 seconds on the first
      // leg of 0.3, the second starts at 0.04, which is 0.4 of its way.
      legTime += platform::Time::DeltaTime();
      while (leg < legs.size() && legTime >= legs[leg].length) legTime -= legs[leg++].length;
      const Leg& l = leg < legs.size() ? legs[leg] : legs.back();
      const float k = leg < legs.size() ? legTime / l.length : 1.0f;
      const float s = l.fromScale + (l.toScale - l.fromScale) * k;
      c->GetTransform().SetLocalScale({s, s, savedScale.z});
      c->GetTransform().SetLocalRotation(l.fromAngle + (l.toAngle - l.fromAngle) * k);
    }
  }
  // The saved pose is restored even when the hint was cut off in the middle of a leg.
  if ((c = self.Get()) != nullptr) {
    c->GetTransform().SetLocalScale(savedScale);
    c->GetTransform().SetLocalRotation(savedRotation);
  }
}

platform::Routine Chip::FlashingRoutine(ChipRef self, int eventCount) {
  Chip* c = self.Get();
  if (c == nullptr || c->aniController == nullptr) co_return;
  c->aniController->SetBool(ChipAnimator::HINT_FLAG, true);
  while (!HintOver(eventCount)) {
    co_await platform::NextFrame();
    if (self.Get() == nullptr) co_return;
  }
  if ((c = self.Get()) != nullptr && c->aniController != nullptr) {
    c->aniController->SetBool(ChipAnimator::HINT_FLAG, false);
  }
}

// Grows for 0.3 seconds, nudges toward dir for 3 seconds and shrinks for 0.3, with drops locked so
// that gravity does not fight the motion.
platform::Routine Chip::CloseToYouRoutine(int eventCount, platform::Vec3 dir) {
  platform::Transform& t = GetTransform();
  const platform::Vec3 savedScale = t.LocalScale();
  const float savedRotation = t.LocalRotation();
  const platform::Vec3 home = t.LocalPosition();
  // One chip takes the lock only once, even if the hint is started again while it holds it.
  if (GameMain::main != nullptr && !raisedLockDrop) GameMain::main->isLockDrop.Take();
  raisedLockDrop = true;
  float time = 0.0f;
  constexpr float total = 0.3f + 3.0f + 0.3f;
  while (time < total && !HintOver(eventCount)) {
    co_await platform::NextFrame();
    time += platform::Time::DeltaTime();
    const float s = time < 0.3f ? savedScale.x + (1.3f - savedScale.x) * (time / 0.3f)
                    : time < 3.3f
                        ? 1.3f
                        : 1.3f + (savedScale.x - 1.3f) * std::min((time - 3.3f) / 0.3f, 1.0f);
    t.SetLocalScale({s, s, savedScale.z});
    if (time >= 0.3f && time < 3.3f) {
      const float legTime = std::fmod(time - 0.3f, 0.5f) / 0.5f;
      const int legIndex = static_cast<int>((time - 0.3f) / 0.5f);
      // Even legs go out and odd legs come back. At time 1.0, 0.7 seconds into the nudging, leg 1
      // is 0.4 done, so k is 0.6 and the offset is 8.4 along dir. Six legs end at home.
      const float k = legIndex % 2 == 0 ? legTime : 1.0f - legTime;
      t.SetLocalPosition(home + dir * (14.0f * k));
    } else {
      t.SetLocalPosition(home);
    }
  }
  // Also reached when the event count changes midway, so the position is reset before the drops
  // are unlocked.
  t.SetLocalPosition(home);
  if (GameMain::main != nullptr && raisedLockDrop) GameMain::main->isLockDrop.Give();
  raisedLockDrop = false;
  t.SetLocalScale(savedScale);
  t.SetLocalRotation(savedRotation);
}

}  // namespace plumvale
