#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "core/util/side.h"
#include "level/chip_type.h"
#include "pieces/animation_object.h"
#include "pieces/swap_diagonal_type.h"
#include "platform/routine/routine.h"
#include "platform/runtime/object.h"
#include "platform/runtime/vec.h"

namespace plumvale {

class Chip;
class SlotForChip;

// A hold on a chip for routines and delayed calls: tests false once the chip was
// destroyed or went back to its pool, so a recycled instance never takes another
// chip's hit.
class ChipRef {
 public:
  ChipRef() = default;
  explicit ChipRef(Chip* chip);
  Chip* Get() const;
  explicit operator bool() const { return Get() != nullptr; }
  Chip* operator->() const { return Get(); }

 private:
  platform::Ref<Chip> ref;
  uint32_t serial = 0;
};

// Base of every piece that occupies a cell as its chip.
class Chip : public AnimationObject {
 public:
  static constexpr float velocityLimit = 1000.0f;
  static constexpr std::array<platform::Color, 6> colors = {{
      {0.75f, 0.3f, 0.3f, 1.0f},
      {0.3f, 0.75f, 0.3f, 1.0f},
      {0.3f, 0.5f, 0.75f, 1.0f},
      {0.75f, 0.75f, 0.3f, 1.0f},
      {0.75f, 0.3f, 0.75f, 1.0f},
      {0.75f, 0.6f, 0.3f, 1.0f},
  }};
  static constexpr platform::Vec3 dropScale{1.05f, 1.2f, 1.0f};
  static constexpr platform::Vec3 baseScale{1.1f, 1.1f, 1.0f};
  static constexpr const char* EndOfClickAnimationMethodName = "EndOfClickAnimation";
  static constexpr std::array<int, 4> POTENTIALS = {1, 7, 12, 5};

  const float acceleration = 2000.0f;
  ChipAnimator* aniController = nullptr;
  platform::Transform* baseBlockAnimatedObject = nullptr;
  bool canMove = true;
  ChipType chipType = ChipType::None;
  bool destroing = false;
  bool destroyable = true;
  int32_t id = -1;
  platform::Vec3 impulse{};
  platform::Vec3 impulsParent{0.0f, 0.0f, -1.0f};
  bool isBouncePlaying = false;
  bool isCandyMix = false;
  bool isCombineBomb = false;
  bool isLockOnCrowMove = false;
  bool isPlayingClickAnimation = false;
  platform::Vec3 lastPosition{};
  bool move = false;
  int movementID = 0;
  platform::Vec3 moveVector{};
  float mutekiDurationTime = 0.0f;
  float mutekiSetTime = 0.0f;
  platform::Ref<SlotForChip> parentSlot;
  int powerId = 0;
  SwapDiagonalType swapDirection = SwapDiagonalType::None;
  platform::Ref<platform::Component> targetAttakMagicCrow;
  float velocity = 0.0f;
  platform::Vec3 zVector{};
  // The make effect shown on the chip right now, if any (special chips).
  platform::Ref<platform::GameObject> makeEffect;

  bool IsMatching() const { return isMatching; }
  void SetIsMatching(bool value);
  bool IsMuteki() const { return isMuteki; }

  // Pool callbacks.
  void OnSpawned() override;
  void OnDespawned() override;
  virtual void ShowCreateEffect();
  virtual void OnClick();
  // The kind's destroy routine, started by the hit as a routine owned by the chip.
  virtual platform::Routine DestroyChipFunction();

  void SetMutekiTime(float sec);
  bool IsMatchable() const;
  int GetPotential() const { return GetPotential(powerId); }
  static int GetPotential(int i);
  void Swap(Side side);
  void ParentRemove();
  // What a crushed chip gives the goals: its colour (and a kind's own goal).
  virtual void CommonCrush(bool enableCollect);
  void CombineBomb(int toX, int toY);
  void HideChip(bool enableCollect);
  void DestroyChip(int fromCrushId = -1, Side crushDir = Side::Null, bool ignoreBlockCrush = false);
  void DestroyChip(float delayTime, bool showScoreEffect);
  bool StopBounceEffect();
  void EndOfClickAnimation() { isPlayingClickAnimation = false; }

  // Hint animations; each ends when the board event counter moves on.
  void LookAtMe(int eventCount);
  void Flashing(int eventCount);
  void CloseToYou(int eventCount, platform::Vec3 dir);

  // Switches the chip's sprite renderers; includeInactive reaches inactive children too.
  void SetRenderersEnabled(bool enabled, bool includeInactive);

  // Increments whenever the chip is spawned or despawned; ChipRef compares it.
  uint32_t SpawnSerial() const { return spawnSerial; }
  // True while the chip is out of its pool (or was never pooled).
  bool IsLive() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // The fall toward the holder, then immunity; kinds call it first in their own step.
  void RunDrop();
  void RunImmunity();
  void SetBoundEffect();
  // A kind that breaks in its own way (rainbow bomb, small candy) takes the hit here and
  // answers true; the base answers false and the chip is destroyed as usual.
  virtual bool TakeHitOwnWay(int fromCrushId, Side crushDir);
  // Goes back to the block pool, or is destroyed when it came from none.
  void ReturnToPool();

 private:
  void RunSpring(float dt);
  void SetMove(bool value);
  platform::Routine BounceEnd();
  platform::Routine DelayedDestroy(ChipRef self, float delayTime, bool showScoreEffect);
  platform::Routine CombineRoutine(ChipRef self, platform::Vec3 from, platform::Vec3 to);
  platform::Routine EndClickLater(ChipRef self);
  platform::Routine LookAtMeRoutine(ChipRef self, int eventCount);
  platform::Routine FlashingRoutine(ChipRef self, int eventCount);
  platform::Routine CloseToYouRoutine(int eventCount, platform::Vec3 dir);

  bool isMatching = false;
  bool isMuteki = false;
  bool raisedLockDrop = false;
  uint32_t spawnSerial = 1;
  bool despawned = false;
};

}  // namespace plumvale
