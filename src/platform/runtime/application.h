// App lifecycle: the window loop (or a test) reports pause, resume and quit; every awake
// component of the loaded scenes hears about it. Quit() asks the loop to end.
//
//   platform::Application::NotifyPause(true);   // OnApplicationPause(true) on each component
//   platform::Application::Quit();               // IsQuitRequested() turns true
#pragma once

namespace platform {

class Application {
 public:
  static void NotifyPause(bool paused);
  static void NotifyQuit();
  static bool IsPaused();
  static void Quit();
  static bool IsQuitRequested();
};

}  // namespace platform
