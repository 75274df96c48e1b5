// Headless test app: a fresh engine with a fixed frame clock and no window, a temp data folder
// (PLUMVALE_DATA_DIR points at it while the app lives), and stepping helpers.
//
//   plumvale::test::HeadlessApp app;                  // or derive a fixture from AppTest
//   app.BuildScene("Board", [](platform::Scene&) { ... });
//   app.StepFrames(3);
//   app.StepSeconds(0.5f);
//   ASSERT_TRUE(app.StepUntil([&] { return done; }, 200));
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/engine.h"
#include "platform/runtime/scene.h"

namespace plumvale::test {

class HeadlessApp {
 public:
  struct Options {
    int targetFrameRate = 50;
    std::uint64_t seed = 12345;  // seeds the engine's random source
  };
  HeadlessApp() : HeadlessApp(Options{}) {}
  explicit HeadlessApp(Options options);
  ~HeadlessApp();
  HeadlessApp(const HeadlessApp&) = delete;
  HeadlessApp& operator=(const HeadlessApp&) = delete;

  platform::Engine& Engine() { return *engine_; }
  const std::filesystem::path& DataDir() const { return dataDir_; }

  void StepFrames(int frames);
  // Steps whole frames until at least `seconds` of scaled game time have passed.
  void StepSeconds(float seconds);
  // Steps until pred() holds (checked before each frame); false when maxFrames ran out first.
  bool StepUntil(const std::function<bool()>& pred, int maxFrames = 1000);

  // Registers a scene under `name` and loads it additively. The first one loaded stays loaded.
  platform::Scene* BuildScene(const std::string& name,
                              std::function<void(platform::Scene&)> builder);

 private:
  std::filesystem::path dataDir_;
  std::string previousDataDir_;
  bool hadDataDir_ = false;
  std::unique_ptr<platform::Engine> engine_;
};

// Fixture base: each test gets its own app, torn down after the test.
class AppTest : public ::testing::Test {
 protected:
  HeadlessApp app;
};

}  // namespace plumvale::test
