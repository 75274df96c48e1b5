// Tweens: values driven over time, stepped once per frame after the routines.
//
//   using platform::Tweens;
//   Tweens::Move(go->GetTransform(), {0, 68, 0}, 0.3f).SetEase(platform::Ease::OutQuad)
//       .OnComplete([] { ... });
//   Tweens::Scale(t, 1.3f, 0.3f).SetLoops(2, platform::LoopType::Yoyo);
//   Tweens::ShakePosition(camera, 1.3f, 20.f, 10, 90.f);
//   auto seq = Tweens::NewSequence();
//   seq.Append(Tweens::Rotate(t, -15.f, 0.1f)).Append(Tweens::Rotate(t, 15.f, 0.2f)).Join(...);
//   co_await Tweens::Scale(t, 1.f, 0.2f);            // a routine waits for it to end
//   Tweens::Kill(go);                                 // every tween on the object and its parts
//
// A tween holds its target weakly: once the target is destroyed the tween stops without
// callbacks. A tween captures its start value when it starts (after its delay). Tweens created
// before the tween step of a frame take their first step in that frame. The default ease is
// OutQuad (sequences: Linear). Completed and killed tweens are gone; handles then test false.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

#include "platform/routine/routine.h"
#include "platform/runtime/vec.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_targets.h"

namespace platform {

class Object;
class GameObject;
class Component;
class Transform;

enum class LoopType { Restart, Yoyo, Incremental };

class TweenHandle {
 public:
  TweenHandle() = default;
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }
  bool IsPlaying() const;
  bool operator==(const TweenHandle&) const = default;

  TweenHandle& SetEase(Ease ease);
  // A custom curve over 0..1 (a designer's curve); replaces the ease.
  TweenHandle& SetEase(std::function<float(float)> curve);
  TweenHandle& SetDelay(float seconds);
  // loops: -1 for ever (not inside sequences).
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Runs on real time, ignoring the time scale.
  TweenHandle& SetUnscaled(bool unscaled = true);
  // Rounds driven vectors and values to whole units.
  TweenHandle& SetSnapping(bool snapping = true);
  // The end value is an offset from the start value.
  TweenHandle& SetRelative(bool relative = true);
  // The object that keys Kill(target) and whose destruction stops the tween.
  TweenHandle& SetTarget(Object* target);
  TweenHandle& OnStart(std::function<void()> callback);
  TweenHandle& OnUpdate(std::function<void()> callback);
  TweenHandle& OnStepComplete(std::function<void()> callback);
  TweenHandle& OnComplete(std::function<void()> callback);
  TweenHandle& OnKill(std::function<void()> callback);

  // Stops it; with complete, first jumps to the end and runs OnComplete.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();
  // Seconds of one loop, or of all loops (-1 loops count as one).
  float Duration(bool includeLoops = true) const;
  // Seconds played since its delay ended.
  float Elapsed() const;

  // `co_await tween` in a routine waits until the tween is no longer active.
  bool await_ready() const noexcept { return !IsActive(); }
  void await_suspend(std::coroutine_handle<detail::RoutinePromise> h) const;
  void await_resume() const noexcept {}

 protected:
  friend class Tweens;
  friend struct TweenSystem;
  friend class Sequence;
  TweenHandle(std::uint32_t index, std::uint32_t generation)
      : index_(index), generation_(generation) {}
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

// A timeline of tweens and callbacks, played (and eased) as one tween.
class Sequence : public TweenHandle {
 public:
  Sequence() = default;
  // After everything appended so far.
  Sequence& Append(TweenHandle tween);
  // At the same start as the last appended or joined tween.
  Sequence& Join(TweenHandle tween);
  Sequence& Insert(float atSeconds, TweenHandle tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

 private:
  friend class Tweens;
  using TweenHandle::TweenHandle;
};

class Tweens {
 public:
  static TweenHandle Move(Transform& t, Vec3 worldEnd, float duration);
  static TweenHandle MoveLocal(Transform& t, Vec3 localEnd, float duration);
  static TweenHandle MoveX(Transform& t, float worldX, float duration);
  static TweenHandle MoveY(Transform& t, float worldY, float duration);
  static TweenHandle MoveLocalX(Transform& t, float localX, float duration);
  static TweenHandle MoveLocalY(Transform& t, float localY, float duration);
  static TweenHandle Scale(Transform& t, Vec3 end, float duration);
  static TweenHandle Scale(Transform& t, float uniformEnd, float duration);
  // Rotation about the view axis in degrees, world and local.
  static TweenHandle Rotate(Transform& t, float endDegrees, float duration);
  static TweenHandle RotateLocal(Transform& t, float endDegrees, float duration);

  template <class T>
  static TweenHandle Fade(T* target, float endAlpha, float duration) {
    static_assert(std::is_base_of_v<AlphaTarget, T> && std::is_base_of_v<Object, T>,
                  "fade targets are objects that implement AlphaTarget");
    return FadeImpl(static_cast<Object*>(target), static_cast<AlphaTarget*>(target), endAlpha,
                    duration);
  }
  template <class T>
  static TweenHandle MinSize(T* target, Vec2 endSize, float duration) {
    static_assert(std::is_base_of_v<MinSizeTarget, T> && std::is_base_of_v<Object, T>,
                  "min-size targets are objects that implement MinSizeTarget");
    return MinSizeImpl(static_cast<Object*>(target), static_cast<MinSizeTarget*>(target), endSize,
                       duration);
  }

  // Swings out along `punch` and back, vibrato swings, the back swings scaled by elasticity
  // (0..1); ends where it started.
  static TweenHandle PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10,
                                   float elasticity = 1.f);
  static TweenHandle PunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10,
                                float elasticity = 1.f);
  static TweenHandle PunchRotation(Transform& t, float punchDegrees, float duration,
                                   int vibrato = 10, float elasticity = 1.f);
  // Random jolts (vibrato per second, direction changes within `randomness` degrees of a
  // reversal), fading out when asked; ends where it started. Draws from platform::Random.
  static TweenHandle ShakePosition(Transform& t, float duration, float strength = 1.f,
                                   int vibrato = 10, float randomness = 90.f, bool snapping = false,
                                   bool fadeOut = true);
  static TweenHandle ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10,
                                   float randomness = 90.f, bool snapping = false,
                                   bool fadeOut = true);
  static TweenHandle ShakeRotation(Transform& t, float duration, float strengthDegrees = 90.f,
                                   int vibrato = 10, float randomness = 90.f, bool fadeOut = true);

  // Generic values through a getter and a setter; pass the owner as `target` so the tween
  // stops with it.
  static TweenHandle To(std::function<float()> get, std::function<void(float)> set, float end,
                        float duration, Object* target = nullptr);
  static TweenHandle To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                        float duration, Object* target = nullptr);
  static TweenHandle To(std::function<Color()> get, std::function<void(Color)> set, Color end,
                        float duration, Object* target = nullptr);
  // A value from `from` to `to`, handed to `onValue` each step.
  static TweenHandle Value(float from, float to, float duration, std::function<void(float)> onValue,
                           Object* target = nullptr);
  // Runs `callback` after `delay` seconds (scaled unless SetUnscaled).
  static TweenHandle DelayedCall(float delay, std::function<void()> callback,
                                 Object* target = nullptr);

  static Sequence NewSequence();

  // Kills every tween whose target is `target` (for a game object: also those on its
  // transform and components). Returns how many.
  static int Kill(Object* target, bool complete = false);
  static int Kill(Transform& t, bool complete = false);
  static void KillAll();
  static bool IsTweening(Object* target);
  static std::size_t Count();

 private:
  static TweenHandle FadeImpl(Object* owner, AlphaTarget* target, float end, float duration);
  static TweenHandle MinSizeImpl(Object* owner, MinSizeTarget* target, Vec2 end, float duration);
};

}  // namespace platform
