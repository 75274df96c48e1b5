#include "pieces/chip_animator.h"

#include <cmath>
#include <numbers>

#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"

namespace plumvale {

namespace {
constexpr float BOUNCE_LENGTH = 0.3f;
constexpr float CLICK_LENGTH = 0.5f;
constexpr float HINT_PERIOD = 0.8f;

// Squash on landing, then a damped stretch back to rest.
platform::Vec3 BounceScale(float t) {
  const float k = std::exp(-6.0f * t) * std::sin(t * 2.0f * std::numbers::pi_v<float> * 2.0f);
  return {1.0f + 0.12f * k, 1.0f - 0.16f * k, 1.0f};
}

platform::Vec3 ClickScale(float t) {
  const float k = std::sin(std::min(t / 0.25f, 1.0f) * std::numbers::pi_v<float>);
  return {1.0f + 0.15f * k, 1.0f + 0.15f * k, 1.0f};
}
}  // namespace

platform::Transform* ChipAnimator::Visual() {
  if (visual != nullptr) return visual;
  platform::Transform& t = GetTransform();
  return t.ChildCount() > 0 ? t.GetChild(0) : nullptr;
}

void ChipAnimator::SetTrigger(std::string_view name) {
  if (name == BOUNCE_TRIGGER)
    StartClip(BOUNCE_TRIGGER, BOUNCE_LENGTH);
  else if (name == CLICK_TRIGGER)
    StartClip(CLICK_TRIGGER, CLICK_LENGTH);
}

void ChipAnimator::SetBool(std::string_view name, bool value) {
  if (name != HINT_FLAG) return;
  hint = value;
  hintTime = 0.0f;
  if (!hint && clip.empty()) Rest();
}

bool ChipAnimator::GetBool(std::string_view name) const { return name == HINT_FLAG && hint; }

bool ChipAnimator::HasState(std::string_view) const { return false; }

void ChipAnimator::Play(std::string_view state) {
  clip.clear();
  (void)state;
  Rest();
}

void ChipAnimator::StartClip(std::string name, float length) {
  clip = std::move(name);
  clipTime = 0.0f;
  clipLength = length;
}

void ChipAnimator::Rest() {
  if (platform::Transform* v = Visual()) v->SetLocalScale(platform::Vec3::One());
}

void ChipAnimator::Update() {
  platform::Transform* v = Visual();
  const float dt = platform::Time::DeltaTime();
  if (!clip.empty()) {
    clipTime += dt;
    if (clipTime >= clipLength) {
      clip.clear();
      Rest();
    } else if (v != nullptr) {
      v->SetLocalScale(clip == BOUNCE_TRIGGER ? BounceScale(clipTime) : ClickScale(clipTime));
    }
    return;
  }
  if (hint && v != nullptr) {
    hintTime += dt;
    const float k =
        0.5f - 0.5f * std::cos(hintTime / HINT_PERIOD * 2.0f * std::numbers::pi_v<float>);
    v->SetLocalScale({1.0f + 0.08f * k, 1.0f + 0.08f * k, 1.0f});
  }
}

void ChipAnimator::OnDespawned() {
  clip.clear();
  hint = false;
  Rest();
}

}  // namespace plumvale
