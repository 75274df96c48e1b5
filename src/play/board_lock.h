#pragma once
// The two board locks of the level controller. Several pieces hold them at once (a rail step while
// a hint animation plays, two rainbow effects, the crows beside a pastry-bag shot), so each holder
// takes and gives back one count: a holder that finishes early never unlocks the board under the
// others.

namespace plumvale {

// Chips do not fall while any holder keeps the drops locked (isLockDrop).
class LockCount {
 public:
  explicit operator bool() const { return count_ > 0; }
  bool operator!() const { return count_ <= 0; }
  int Count() const { return count_; }
  void Take() { ++count_; }
  // A give without a take (a holder that outlived a level reset) changes nothing.
  void Give() {
    if (count_ > 0) --count_;
  }
  void Clear() { count_ = 0; }

 private:
  int count_ = 0;
};

// Whether the level is in play (isPlaying): the level's own state, set at the start and cleared
// by the result, held off for as long as any board step keeps it paused.
class PlayGate {
 public:
  PlayGate& operator=(bool playing) {
    playing_ = playing;
    return *this;
  }
  operator bool() const { return playing_ && holds_ == 0; }
  // The level's own state, whatever the steps hold.
  bool Playing() const { return playing_; }
  int Holds() const { return holds_; }
  void Pause() { ++holds_; }
  void Resume() {
    if (holds_ > 0) --holds_;
  }
  void Clear() { holds_ = 0; }

 private:
  bool playing_ = false;
  int holds_ = 0;
};

}  // namespace plumvale
