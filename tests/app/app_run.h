#pragma once
// One start of plumvale as the binary opens it (the host, its scenes, the services), headless
// with an offscreen frame and a data folder of its own, stepped by the test, which presses the
// screen and the keys through the platform input as a player does.
//
//   AppRun run({.play = 3});
//   ASSERT_TRUE(run.StepUntil([] { return Top() == PopupType::PopupGameStart; }));
//   run.Tap(run.Find("ButtonPlay"));

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/app_host.h"
#include "app/app_options.h"
#include "platform/input/key_code.h"
#include "platform/render/bitmap.h"
#include "support/temp_dir.h"

namespace platform {
class GameObject;
}

namespace plumvale::test {

class AppRun {
 public:
  // Options as the command line sets them; headless and the data folder are the run's. Without
  // pixels the run draws nothing (Frame is empty), as the binary without --screenshot.
  explicit AppRun(app::AppOptions options, bool pixels = true);
  ~AppRun();
  AppRun(const AppRun&) = delete;
  AppRun& operator=(const AppRun&) = delete;

  bool Started() const { return started_; }
  const app::AppOptions& Options() const { return options_; }

  void Step(int frames = 1);
  // Steps until pred() holds (checked before each frame); false when maxFrames ran out first.
  bool StepUntil(const std::function<bool()>& pred, int maxFrames = 3000);

  // The frame as it stands now, also kept as tests/out/<file> when a name is given.
  platform::Bitmap Frame(const std::string& file = {});

  // The active object of that name on top of the screen (the last one made), or null.
  static platform::GameObject* Find(const std::string& name);
  // Presses and releases the pointer on the middle of an object's box.
  void Tap(platform::GameObject* go);
  void Key(platform::KeyCode key);

 private:
  TempDir data_;
  app::AppOptions options_;
  std::unique_ptr<app::AppHost> host_;
  bool started_ = false;
};

// The pressable controls a player sees: active, interactable buttons whose middle lies on the
// screen with nothing drawn over it that takes the press first.
int PressableOnScreen();

}  // namespace plumvale::test
