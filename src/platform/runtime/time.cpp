/*
 * Gives static access to the frame-time record of the current engine; nothing is stored here, so
 * each call reads or writes whichever engine is current at that moment.
 */
#include "platform/runtime/time.h"

#include "platform/runtime/engine.h"

namespace platform {

namespace {
TimeState& T() { return Engine::Current().GetTime(); }
}  // namespace

float Time::DeltaTime() { return T().deltaTime; }
float Time::UnscaledDeltaTime() { return T().unscaledDeltaTime; }
double Time::Elapsed() { return T().time; }
double Time::UnscaledElapsed() { return T().unscaledTime; }
std::uint64_t Time::FrameCount() { return T().frameCount; }
float Time::TimeScale() { return T().timeScale; }
// Negative scales are stored as 0, so game time can pause but not run backwards.
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0.f ? 0.f : scale; }
int Time::TargetFrameRate() { return T().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }
float Time::MaximumDeltaTime() { return T().maximumDeltaTime; }
double Time::FixedStep() {
  // The default rate of 50 gives 0.02 s.
  const int fps = T().targetFrameRate;
  return fps > 0 ? 1.0 / fps : 1.0 / 60.0;
}

}  // namespace platform
