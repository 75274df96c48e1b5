/*
 * Draws a prize segment by weight and turns the wheel onto it. The routine first clears any
 * earlier spin, turns quickly while nothing is decided, draws, and only then works out the final
 * angle, so the slow turn is aimed at a known segment. Wheel and pointer run on separate tweens
 * tied to their own objects, which is how Stop finds them. The caller hears of the segment last,
 * after the rest.
 */
#include "ui/popups/spin_wheel.h"

#include <cmath>
#include <numeric>

#include "core/sound/sound_sfx.h"
#include "platform/random/random.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace plumvale {

// With weights {10, 0, 30} and r = 10 the sums run 10, 10, 40, so segment 2 is picked. The strict
// comparison gives a weight of 10 exactly the ten values 0 to 9 and passes over a zero weight.
int SpinWheel::PickSegment(std::span<const int> weights, int r) {
  int running = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    running += weights[i];
    if (running > r) return static_cast<int>(i);
  }
  // Reached when r is not below the sum; the last segment keeps the index in range.
  return weights.empty() ? 0 : static_cast<int>(weights.size()) - 1;
}

int SpinWheel::DrawSegment(std::span<const int> weights) {
  const int sum = std::accumulate(weights.begin(), weights.end(), 0);
  // An empty or all-zero list gives segment 0 without asking for a number from an empty range.
  if (sum <= 0) return 0;
  const int r = drawSource(sum);
  return PickSegment(weights, r);
}

void SpinWheel::Stop() {
  if (wheel) platform::Tweens::Kill(wheel->GetTransform());
  if (pointer) platform::Tweens::Kill(pointer->GetTransform());
  if (loop_) loop_.Stop();
  loop_ = {};
}

platform::Routine SpinWheel::DoRotateBoardTween(std::vector<int> weights,
                                                std::function<void(int)> onResult) {
  Stop();
  platform::Ref<platform::GameObject> w = wheel;
  platform::Ref<platform::GameObject> p = pointer;
  if (w) w->GetTransform().SetLocalRotation(0.0f);
  if (p) p->GetTransform().SetLocalRotation(0.0f);
  // Eight quick turns while the pointer rattles, 64 swings in the second.
  platform::TweenHandle fast;
  if (w) {
    fast = platform::Tweens::Value(0.0f, 2880.0f, 1.0f,
                                   [w](float a) {
                                     if (w) w->GetTransform().SetLocalRotation(a);
                                   })
               .SetEase(platform::Ease::Linear)
               .SetDelay(0.01f)
               .SetTarget(w.Get());
  }
  if (p) {
    platform::Tweens::Value(0.0f, 64.0f, 1.0f,
                            [p](float v) {
                              // A triangle wave: each unit of v swings the pointer from 0 to -36
                              // degrees and back, so v = 0.25 gives -18 and v = 0.5 gives -36.
                              if (p)
                                p->GetTransform().SetLocalRotation(
                                    -36.0f * (1.0f - std::abs(std::fmod(v, 1.0f) * 2.0f - 1.0f)));
                            })
        .SetEase(platform::Ease::Linear)
        .SetDelay(0.01f)
        .SetTarget(p.Get());
  }
  loop_ = SoundSFX::Play("GW_Lobby_wheel_loop", true);
  // Without a wheel there is no tween to wait for, and the draw follows at once.
  if (fast) co_await fast;
  const int segment = DrawSegment(weights);
  if (loop_) loop_.Stop();
  loop_ = {};
  // 2880 degrees is eight whole turns, so going back to 0 shows no jump.
  if (w) w->GetTransform().SetLocalRotation(0.0f);
  if (p) p->GetTransform().SetLocalRotation(0.0f);
  const float end = EndAngle(segment);
  platform::TweenHandle slow;
  if (w) {
    slow = platform::Tweens::Value(0.0f, end, duration,
                                   [w](float a) {
                                     if (w) w->GetTransform().SetLocalRotation(a);
                                   })
               .SetEase(platform::Ease::OutCirc)
               .SetTarget(w.Get());
  }
  if (p) {
    // One tick per segment passed, slowing with the wheel, then one swing back to rest.
    const float ticks = static_cast<float>(segment + 8 * numOfRotation);
    // Segment 3 with 10 rotations makes 83 ticks, and its end angle of 3735 degrees is 83 times
    // 45. Equal duration and easing keep the pointer in step with the wheel.
    platform::Sequence seq = platform::Tweens::NewSequence();
    seq.Append(platform::Tweens::Value(0.0f, ticks, duration, [p](float v) {
                 if (p) p->GetTransform().SetLocalRotation(-36.0f * (1.0f - std::fmod(v, 1.0f)));
               }).SetEase(platform::Ease::OutCirc));
    seq.Append(platform::Tweens::Value(-36.0f, 0.0f, 0.0625f, [p](float a) {
      if (p) p->GetTransform().SetLocalRotation(a);
    }));
    seq.SetTarget(p.Get());
  }
  SoundSFX::Play("GW_Lobby_wheel_end");
  if (slow) co_await slow;
  if (w) w->GetTransform().SetLocalRotation(end);
  co_await platform::Seconds(0.5f);
  if (onResult) onResult(segment);
}

}  // namespace plumvale
