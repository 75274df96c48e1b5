// A component that writes every hook it receives into a shared log, for order tests.
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"

namespace plumvale::test {

struct HookLog {
  std::vector<std::string> lines;
  void Add(const std::string& s) { lines.push_back(s); }
  // Puts single spaces between the entries in the order they came, so a test can compare a whole
  // sequence as one string; an empty log gives an empty string.
  std::string Joined() const {
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : " ") + l;
    return out;
  }
  void Clear() { lines.clear(); }
};

class Recorder : public platform::Component {
 public:
  explicit Recorder(HookLog* log, std::string tag = "") : log_(log), tag_(std::move(tag)) {}
  // The per-frame hooks only count, so the log's text does not depend on how many frames ran.
  int updates = 0;
  int lateUpdates = 0;

  void OnSpawned() override { Add("spawn"); }
  void OnDespawned() override { Add("despawn"); }

 protected:
  void Awake() override { Add("awake"); }
  void OnEnable() override { Add("enable"); }
  void Start() override { Add("start"); }
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
  void OnDisable() override { Add("disable"); }
  void OnDestroy() override { Add("destroy"); }

 private:
  // With the tag "a" the hook awake is logged as "a:awake", which tells recorders sharing a log
  // apart.
  void Add(const std::string& what) { log_->Add(tag_.empty() ? what : tag_ + ":" + what); }
  // Not owned: the log must outlive the recorder, whose last hooks still write to it.
  HookLog* log_;
  std::string tag_;
};

}  // namespace plumvale::test
