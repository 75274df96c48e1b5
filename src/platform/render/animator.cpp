/*
 * Plays clips on a game object as time passes, either through a state machine or by plain name. An
 * Animator's Step moves the clocks, takes at most one transition and then applies the pose,
 * blending the old and new states while a fade runs. The controller is only read here, so its
 * states are looked up by name each time and all progress lives in the animator. Animation has no
 * states or fades: it advances one clip and stops at its end unless the clip loops.
 */
#include "platform/render/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"

namespace platform {

// The first state added becomes the default. The returned reference is good only until the next
// state is added, as the vector may move.
AnimatorController::State& AnimatorController::AddState(const std::string& name,
                                                        std::shared_ptr<AnimationClip> clip) {
  states.push_back({name, std::move(clip), 1});
  if (defaultState.empty()) defaultState = name;
  return states.back();
}

AnimatorController::Transition& AnimatorController::AddTransition(const std::string& from,
                                                                  const std::string& to) {
  // Starts with no conditions and no exit time, which Step ignores until the caller fills in one
  // of them.
  transitions.push_back({from, to, {}, false, 1, 0.1f});
  return transitions.back();
}

const AnimatorController::State* AnimatorController::Find(const std::string& name) const {
  for (const State& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::Start() {
  // A state chosen before Start is kept.
  if (current_.empty() && controller) Play(controller->defaultState);
}

// Jumps without blending and ends any running fade. An unknown state changes nothing. With a 2
// second clip, normalizedTime 0.5 starts at 1 second.
void Animator::Play(const std::string& state, float normalizedTime) {
  if (!controller) return;
  const auto* s = controller->Find(state);
  if (!s) return;
  current_ = state;
  time_ = normalizedTime * (s->clip ? s->clip->length : 0);
  fade_ = 0;
  Apply();
}

// Only records the fade; the blended pose appears at the next Apply. Starting one during another
// fades from the current state, and the older source drops out at once.
void Animator::CrossFade(const std::string& state, float duration) {
  if (!controller || !controller->Find(state)) return;
  if (duration <= 0 || current_.empty()) {
    Play(state);
    return;
  }
  previous_ = current_;
  previousTime_ = time_;
  current_ = state;
  time_ = 0;
  fade_ = fadeLength_ = duration;
}

// Not wrapped for looping clips: 3 seconds into a 2 second clip is 1.5.
float Animator::NormalizedTime() const {
  const auto* s = controller ? controller->Find(current_) : nullptr;
  if (!s || !s->clip || s->clip->length <= 0) return 0;
  return time_ / s->clip->length;
}

// All conditions must hold, and an empty list passes. Triggers are only looked at here; Step
// clears them once the transition is really taken.
bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
  for (const auto& c : t.conditions) {
    switch (c.mode) {
      case AnimatorController::Condition::Mode::Trigger:
        if (!triggers_.count(c.parameter)) return false;
        break;
      case AnimatorController::Condition::Mode::If:
        if (!GetBool(c.parameter)) return false;
        break;
      case AnimatorController::Condition::Mode::IfNot:
        if (GetBool(c.parameter)) return false;
        break;
    }
  }
  return true;
}

void Animator::Step(float dt) {
  if (!controller) return;
  if (current_.empty()) Play(controller->defaultState);
  dt *= speed;
  const auto* cur = controller->Find(current_);
  float speedHere = cur ? cur->speed : 1;
  time_ += dt * speedHere;
  if (fade_ > 0) {
    previousTime_ += dt;
    // Uses the scaled step, so at speed 2 a 0.1 second fade lasts 0.05 seconds of game time.
    fade_ = std::max(0.0f, fade_ - dt);
  }
  // List order is priority: the first transition that passes is taken and the rest wait for a
  // later step.
  for (const auto& t : controller->transitions) {
    if (!t.from.empty() && t.from != current_) continue;
    // Without this, an any-state transition on a bool would restart its own target on each step
    // while the flag stays set.
    if (t.from.empty() && t.to == current_) continue;
    if (t.hasExitTime && NormalizedTime() < t.exitTime) continue;
    if (t.conditions.empty() && !t.hasExitTime) continue;
    if (!ConditionsHold(t)) continue;
    for (const auto& c : t.conditions)
      if (c.mode == AnimatorController::Condition::Mode::Trigger) triggers_.erase(c.parameter);
    CrossFade(t.to, t.duration);
    break;
  }
  Apply();
}

void Animator::Apply() {
  const auto* cur = controller ? controller->Find(current_) : nullptr;
  if (!cur || !cur->clip) return;
  // At 5 seconds, a 2 second clip reads at 1 when it loops and at 2 when it does not.
  auto clipTime = [](const AnimationClip& c, float t) {
    if (c.loop && c.length > 0) return std::fmod(t, c.length);
    return std::min(t, c.length);
  };
  AnimationClip::Values values;
  cur->clip->Evaluate(clipTime(*cur->clip, time_), values);
  const auto* prev = fade_ > 0 ? controller->Find(previous_) : nullptr;
  if (prev && prev->clip && fadeLength_ > 0) {
    // Weight of the new state: with 0.05 left of a 0.2 second fade it is 0.75, so 10 blending to
    // 20 gives 17.5. Active and SpriteIndex have no useful in-between and take the new value at
    // once.
    float w = 1 - fade_ / fadeLength_;
    AnimationClip::Values from;
    prev->clip->Evaluate(clipTime(*prev->clip, previousTime_), from);
    for (auto& [k, v] : values) {
      auto it = from.find(k);
      if (it != from.end() && k.second != AnimProperty::Active &&
          k.second != AnimProperty::SpriteIndex)
        v = it->second + (v - it->second) * w;
    }
    // Properties that only the old clip animates keep following it until the fade ends.
    for (auto& [k, v] : from)
      if (!values.count(k)) values[k] = v;
  }
  AnimationClip::Apply(GetGameObject(), values, cur->clip.get());
}

void Animator::Update() { Step(Time::DeltaTime()); }

AnimationClip* Animation::GetClip(const std::string& name) const {
  auto it = clips.find(name);
  return it == clips.end() ? nullptr : it->second.get();
}

// Applies the first pose at once, so the object does not show its old pose until the next Update.
bool Animation::Play(const std::string& name) {
  if (!GetClip(name)) return false;
  playing_ = name;
  time = 0;
  Sample(name, 0);
  return true;
}

void Animation::Sample(const std::string& name, float t) {
  if (AnimationClip* c = GetClip(name)) c->SampleAnimation(GetGameObject(), t);
}

void Animation::Update() {
  if (playing_.empty()) return;
  AnimationClip* c = GetClip(playing_);
  if (!c) {
    // The clip is no longer in the map, so playback ends.
    playing_.clear();
    return;
  }
  time += Time::DeltaTime();
  if (c->loop && c->length > 0) time = std::fmod(time, c->length);
  // Sampled before the stop below, so a clip that does not loop leaves the object in its final
  // pose.
  c->SampleAnimation(GetGameObject(), std::min(time, c->length));
  if (!c->loop && time >= c->length) playing_.clear();
}

}  // namespace platform
