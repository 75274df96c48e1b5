/*
 * Runs the engine without a window, one frame at a time, inside a data folder of its own. The
 * constructor points PLUMVALE_DATA_DIR at a new folder before it creates the engine, and the
 * destructor ends the engine before it restores the variable and deletes the folder. The stepping
 * helpers all advance through StepFrame.
 */
#include "support/headless_app.h"

#include <atomic>
#include <cstdlib>
#include <random>

#include <unistd.h>

#include "composition/game_links.h"
#include "platform/random/random.h"
#include "platform/runtime/time.h"

namespace plumvale::test {

namespace {
std::filesystem::path MakeTempDir() {
  static std::atomic<int> counter{0};
  const auto base = std::filesystem::temp_directory_path();
  for (;;) {
    // The process id separates test programs running at once, the counter separates apps within
    // one program.
    auto dir =
        base / ("plumvale-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::error_code ec;
    // An existing folder gives false without an error, so the loop tries the next number: if the
    // name ending in -0 is taken, -1 follows. A real error throws instead of looping for ever.
    if (std::filesystem::create_directory(dir, ec)) return dir;
    if (ec) throw std::filesystem::filesystem_error("cannot make a temp data folder", dir, ec);
  }
}
}  // namespace

HeadlessApp::HeadlessApp(Options options) : dataDir_(MakeTempDir()) {
  if (const char* prev = std::getenv("PLUMVALE_DATA_DIR")) {
    hadDataDir_ = true;
    // Copied into a string because the setenv below may invalidate the pointer from getenv.
    previousDataDir_ = prev;
  }
  ::setenv("PLUMVALE_DATA_DIR", dataDir_.c_str(), 1);
  engine_ = std::make_unique<platform::Engine>(platform::Engine::Options{.headless = true});
  engine_->GetTime().targetFrameRate = options.targetFrameRate;
  platform::Random::SetSeed(options.seed);
  // The same links between the layers as every start of the game.
  InstallGameLinks();
}

HeadlessApp::~HeadlessApp() {
  engine_.reset();
  if (hadDataDir_)
    ::setenv("PLUMVALE_DATA_DIR", previousDataDir_.c_str(), 1);
  else
    ::unsetenv("PLUMVALE_DATA_DIR");
  // The error_code overload keeps a failed cleanup from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void HeadlessApp::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) engine_->StepFrame();
}

void HeadlessApp::StepSeconds(float seconds) {
  // The small margin absorbs rounding: at 50 frames a second, 0.1 s is five frames, and a sum that
  // lands just under 0.1 would otherwise cost a sixth.
  const double end = engine_->GetTime().time + seconds - 1e-6;
  // A time scale of 0 would never get there; count real time then.
  if (engine_->GetTime().timeScale <= 0.f) {
    const double realEnd = engine_->GetTime().unscaledTime + seconds - 1e-6;
    while (engine_->GetTime().unscaledTime < realEnd) engine_->StepFrame();
    return;
  }
  while (engine_->GetTime().time < end) engine_->StepFrame();
}

bool HeadlessApp::StepUntil(const std::function<bool()>& pred, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    engine_->StepFrame();
  }
  // Checks once more so that a condition met by the last frame counts; with maxFrames 0 this is
  // the sole check.
  return pred();
}

platform::Scene* HeadlessApp::BuildScene(const std::string& name,
                                         std::function<void(platform::Scene&)> builder) {
  platform::SceneManager::Register(name, std::move(builder));
  return platform::SceneManager::LoadSceneAdditive(name).GetScene();
}

}  // namespace plumvale::test
