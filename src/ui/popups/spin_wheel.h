#pragma once
// The spin both prize wheels share: eight turns in a second, the draw of a segment by weight, the
// slowing turns onto it with the pointer ticking over the segments, and half a second's rest.

#include <functional>
#include <span>
#include <vector>

#include "platform/audio/sound_manager.h"
#include "platform/random/random.h"
#include "platform/routine/routine.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/object.h"
#include "platform/signal/seam.h"

namespace plumvale {

class SpinWheel {
 public:
  static constexpr int MaxItem = 8;
  static constexpr float SEGMENT_DEGREES = 45.0f;

  // The first segment whose running sum of weights exceeds r.
  static int PickSegment(std::span<const int> weights, int r);
  // r drawn uniformly from 0 up to the sum of the weights (not included), then PickSegment.
  static int DrawSegment(std::span<const int> weights);
  // Where r comes from (the engine's random source); tests script it. Takes the sum, gives r.
  static inline platform::Seam<int(int sum)> drawSource{
      [](int sum) { return platform::Random::Range(0, sum); }};

  platform::Ref<platform::GameObject> wheel;
  platform::Ref<platform::GameObject> pointer;
  float duration = 5.0f;
  int numOfRotation = 10;

  // Stops a spin that runs: its tweens and the looping sound.
  void Stop();
  // Spins and draws from `weights`; `onResult` gets the segment once the wheel has rested 0.5 s.
  // Run it on the wheel popup's own routines, so closing the popup ends it without a result.
  platform::Routine DoRotateBoardTween(std::vector<int> weights, std::function<void(int)> onResult);
  // The wheel's final angle for a segment. Segment i sits 45 i degrees clockwise from the top of
  // the wheel at rest, under the pointer once the wheel has turned back by as much.
  float EndAngle(int segment) const {
    return static_cast<float>(numOfRotation) * 360.0f +
           static_cast<float>(segment) * SEGMENT_DEGREES;
  }

 private:
  platform::SoundHandle loop_;
};

}  // namespace plumvale
