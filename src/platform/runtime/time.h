// Frame time. Scaled time follows `TimeScale` (0 pauses game time); unscaled time is real frame
// time. Headless engines step exactly 1 / TargetFrameRate per frame, so runs repeat exactly.
//
//   platform::Time::DeltaTime();          // scaled seconds of this frame
//   platform::Time::SetTargetFrameRate(30);
#pragma once

#include <cstdint>

namespace platform {

struct TimeState {
  double time = 0.0;          // scaled seconds since the engine started
  double unscaledTime = 0.0;  // real seconds since the engine started
  float deltaTime = 0.f;
  float unscaledDeltaTime = 0.f;
  float timeScale = 1.f;
  int targetFrameRate = 50;
  std::uint64_t frameCount = 0;
  // A frame that took longer than this counts as this long (a stall must not teleport objects).
  float maximumDeltaTime = 1.f / 3.f;
};

class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static double Elapsed();          // scaled time since start (the game's `time`)
  static double UnscaledElapsed();  // real time since start
  static std::uint64_t FrameCount();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  static float MaximumDeltaTime();
  // The headless step: 1 / TargetFrameRate (60 fps when no positive rate is set).
  static double FixedStep();
};

}  // namespace platform
