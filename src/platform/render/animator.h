#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/animation_clip.h"
#include "platform/runtime/component.h"

namespace platform {

// States with clips and the transitions between them, shared by every animator that uses it.
struct AnimatorController {
  struct State {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1;
  };
  struct Condition {
    enum class Mode { Trigger, If, IfNot };
    Mode mode = Mode::Trigger;
    std::string parameter;
  };
  struct Transition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;     // normalised time of the source state
    float duration = 0.1f;  // cross-fade seconds
  };
  std::vector<State> states;
  std::vector<Transition> transitions;
  std::string defaultState;

  State& AddState(const std::string& name, std::shared_ptr<AnimationClip> clip);
  Transition& AddTransition(const std::string& from, const std::string& to);
  const State* Find(const std::string& name) const;
};

// A small state machine of named clips driven by triggers and bool flags, with cross-fades.
// Steps in scaled game time; a trigger stays set until a transition uses it.
class Animator : public Component {
 public:
  std::shared_ptr<AnimatorController> controller;
  float speed = 1;

  void SetTrigger(const std::string& name) { triggers_[name] = true; }
  void ResetTrigger(const std::string& name) { triggers_.erase(name); }
  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const;
  void Play(const std::string& state, float normalizedTime = 0);
  void CrossFade(const std::string& state, float duration);
  const std::string& CurrentState() const { return current_; }
  bool IsInState(const std::string& state) const { return current_ == state; }
  float NormalizedTime() const;
  bool IsInTransition() const { return fade_ > 0; }
  // Advances by `seconds` and applies the pose (what each frame does).
  void Step(float seconds);

 protected:
  void Start() override;
  void Update() override;

 private:
  bool ConditionsHold(const AnimatorController::Transition& t) const;
  void Apply();
  std::string current_, previous_;
  float time_ = 0, previousTime_ = 0;
  float fade_ = 0, fadeLength_ = 0;
  std::map<std::string, bool> triggers_, bools_;
};

// Plays named clips on its object one at a time (the clip animations panels step by hand).
class Animation : public Component {
 public:
  std::map<std::string, std::shared_ptr<AnimationClip>> clips;
  void AddClip(std::shared_ptr<AnimationClip> clip) { clips[clip->name] = std::move(clip); }
  AnimationClip* GetClip(const std::string& name) const;
  bool Play(const std::string& name);
  void Stop() { playing_.clear(); }
  bool IsPlaying(const std::string& name = "") const {
    return !playing_.empty() && (name.empty() || name == playing_);
  }
  // Applies a clip at a chosen time without playing it.
  void Sample(const std::string& name, float time);
  float time = 0;

 protected:
  void Update() override;

 private:
  std::string playing_;
};

}  // namespace platform
