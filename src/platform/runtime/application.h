// App lifecycle: the window loop (or a test) reports pause, resume and quit; every awake
// component of the loaded scenes hears about it (Component::OnApplicationPause), and so do
// plain listeners that are not components. Quit() asks the loop to end.
//
//   platform::Application::NotifyPause(true);   // OnApplicationPause(true) on each component
//   platform::Application::Quit();               // IsQuitRequested() turns true
#pragma once

#include <functional>

namespace platform {

class Application {
 public:
  static void NotifyPause(bool paused);
  static void NotifyQuit();
  static bool IsPaused();
  static bool isPaused() { return IsPaused(); }
  static void Quit();
  static bool IsQuitRequested();
  static void ResetQuit();

  // Whether a window is shown at all (headless runs draw offscreen or nowhere).
  static bool isHeadless() { return headless_; }
  static void SetHeadless(bool headless) { headless_ = headless; }

  using PauseListener = std::function<void(bool paused)>;
  static int AddPauseListener(PauseListener listener);
  static void RemovePauseListener(int id);

 private:
  static inline bool headless_ = true;
};

}  // namespace platform
