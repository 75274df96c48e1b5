/*
 * Moves a chip's visual child through short scale and rotation motions computed from elapsed time.
 * Triggers, the hint flag and the idle calls set state, and Update turns that state into a pose
 * each frame, by priority: a bounce or click clip first, then the hint pulse, then the idle
 * motion. Poses are built from the captured rest pose, not added to the previous frame, so errors
 * don't pile up, and Rest puts that pose back when a motion ends.
 */
#include "pieces/chip_animator.h"

#include <cmath>
#include <numbers>

#include "effects/animation_controller.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"

namespace plumvale {

namespace {
constexpr float BOUNCE_LENGTH = 0.3f;
constexpr float CLICK_LENGTH = 0.5f;
constexpr float HINT_PERIOD = 0.8f;
constexpr float WOBBLE_LENGTH = 0.8f;
constexpr float PULSE_LENGTH = 0.6f;
constexpr float PI = std::numbers::pi_v<float>;

// Squash on landing, then a damped stretch back to rest.
platform::Vec3 BounceScale(float t) {
  // Two swings a second, damped fast: at t = 0.125 the sine is 1 and k about 0.47, so the chip is
  // about 1.06 wide and 0.92 high.
  const float k = std::exp(-6.0f * t) * std::sin(t * 2.0f * PI * 2.0f);
  return {1.0f + 0.12f * k, 1.0f - 0.16f * k, 1.0f};
}

platform::Vec3 ClickScale(float t) {
  // The pop is over after 0.25 s; min then holds the sine at half a turn, so the second half of
  // the clip stays at rest size.
  const float k = std::sin(std::min(t / 0.25f, 1.0f) * PI);
  return {1.0f + 0.15f * k, 1.0f + 0.15f * k, 1.0f};
}

// A shake from side to side that dies down by the clip's end, in degrees.
float WobbleAngle(float t) {
  const float u = t / WOBBLE_LENGTH;
  return 9.0f * (1.0f - u) * std::sin(u * 2.0f * PI * 3.0f);
}

// One hop: a stretch up, a squash as it comes down, then still.
platform::Vec3 PulseScale(float t) {
  const float u = t / PULSE_LENGTH;
  const float up = std::sin(std::min(u / 0.6f, 1.0f) * PI);
  const float down = u > 0.6f ? std::sin((u - 0.6f) / 0.4f * PI) : 0.0f;
  return {1.0f - 0.06f * up + 0.08f * down, 1.0f + 0.12f * up - 0.08f * down, 1.0f};
}

platform::Vec3 Times(platform::Vec3 a, platform::Vec3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}
}  // namespace

platform::Transform* ChipAnimator::Visual() {
  platform::Transform* v = visual;
  if (v == nullptr) {
    platform::Transform& t = GetTransform();
    v = t.ChildCount() > 0 ? t.GetChild(0) : nullptr;
  }
  // A blocker's art child carries the art's own size: the clips scale around that.
  if (v != nullptr && !restCaptured) {
    // Taken once, before a clip first touches the child; taking it again in mid-clip would turn a
    // stretched pose into the rest pose.
    restScale = v->LocalScale();
    restRotation = v->LocalRotation();
    restCaptured = true;
  }
  return v;
}

float ChipAnimator::IdleLength() const {
  return idleMotion == IdleMotion::Wobble ? WOBBLE_LENGTH : PULSE_LENGTH;
}

void ChipAnimator::SetTrigger(std::string_view name) {
  if (name == BOUNCE_TRIGGER) {
    StartClip(BOUNCE_TRIGGER, BOUNCE_LENGTH);
  } else if (name == CLICK_TRIGGER) {
    StartClip(CLICK_TRIGGER, CLICK_LENGTH);
  } else if (name == AnimationController::IdleAnimationName) {
    loopStopped = false;
    StartIdle();
  } else if (name == AnimationController::IdleStopAnimationName) {
    loopStopped = true;
    StopIdle();
  }
}

void ChipAnimator::SetBool(std::string_view name, bool value) {
  if (name != HINT_FLAG) return;
  hint = value;
  hintTime = 0.0f;
  // A running clip owns the pose and goes to rest by itself when it ends.
  if (!hint && clip.empty()) Rest();
}

bool ChipAnimator::GetBool(std::string_view name) const { return name == HINT_FLAG && hint; }

bool ChipAnimator::HasState(std::string_view name) const {
  return idleMotion != IdleMotion::None && name == AnimationController::NoAnimationName;
}

void ChipAnimator::Play(std::string_view state) {
  clip.clear();
  if (state == AnimationController::NoAnimationName) {
    // Holds the idle loop back until the idle trigger or a despawn clears the flag.
    loopStopped = true;
    StopIdle();
  }
  Rest();
}

void ChipAnimator::StartClip(std::string name, float length) {
  clip = std::move(name);
  clipTime = 0.0f;
  clipLength = length;
}

void ChipAnimator::StartIdle() {
  if (idleMotion == IdleMotion::None) return;
  idlePlaying = true;
  idleTime = 0.0f;
}

void ChipAnimator::StopIdle() {
  if (!idlePlaying) return;
  idlePlaying = false;
  if (clip.empty() && !hint) Rest();
}

void ChipAnimator::Rest() {
  if (platform::Transform* v = Visual()) {
    v->SetLocalScale(restScale);
    v->SetLocalRotation(restRotation);
  }
}

void ChipAnimator::ApplyIdle(platform::Transform& v) const {
  if (idleMotion == IdleMotion::Wobble) {
    v.SetLocalRotation(restRotation + WobbleAngle(idleTime));
    v.SetLocalScale(restScale);
  } else {
    v.SetLocalRotation(restRotation);
    v.SetLocalScale(Times(restScale, PulseScale(idleTime)));
  }
}

void ChipAnimator::Update() {
  platform::Transform* v = Visual();
  const float dt = platform::Time::DeltaTime();
  if (idleLoop && !loopStopped && !idlePlaying && idleMotion != IdleMotion::None) {
    // A negative wait marks a fresh start, so the first play comes after a full gap. The wait runs
    // down only between plays: a 0.6 s pulse with a 2.4 s gap starts about every 3 s.
    if (idleWait < 0.0f) idleWait = idleGap;
    idleWait -= dt;
    if (idleWait <= 0.0f) {
      idleWait = idleGap;
      StartIdle();
    }
  }
  if (!clip.empty()) {
    // A landing or a tap takes over from the idle clip.
    idlePlaying = false;
    clipTime += dt;
    if (clipTime >= clipLength) {
      clip.clear();
      Rest();
    } else if (v != nullptr) {
      v->SetLocalRotation(restRotation);
      v->SetLocalScale(
          Times(restScale, clip == BOUNCE_TRIGGER ? BounceScale(clipTime) : ClickScale(clipTime)));
    }
    return;
  }
  if (hint) {
    idlePlaying = false;
    if (v == nullptr) return;
    hintTime += dt;
    // k goes from 0 to 1 and back in 0.8 s, so the chip is largest, at 1.08, after 0.4 s.
    const float k = 0.5f - 0.5f * std::cos(hintTime / HINT_PERIOD * 2.0f * PI);
    v->SetLocalRotation(restRotation);
    v->SetLocalScale(Times(restScale, {1.0f + 0.08f * k, 1.0f + 0.08f * k, 1.0f}));
    return;
  }
  if (!idlePlaying) return;
  idleTime += dt;
  if (idleTime >= IdleLength()) {
    idlePlaying = false;
    Rest();
  } else if (v != nullptr) {
    ApplyIdle(*v);
  }
}

// A pooled chip has to come back in its rest pose, with no hint or clip left over and its loop
// allowed again.
void ChipAnimator::OnDespawned() {
  clip.clear();
  hint = false;
  idlePlaying = false;
  loopStopped = false;
  idleWait = -1.0f;
  Rest();
}

}  // namespace plumvale
