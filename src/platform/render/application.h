#pragma once

#include <functional>
#include <string>

namespace platform {

// Components that want to hear about the app going to the background and back derive from this.
struct IApplicationPauseHandler {
  virtual ~IApplicationPauseHandler() = default;
  virtual void OnApplicationPause(bool paused) = 0;
};

// The running app as the game sees it: quit, pause and resume (the window minimised and
// restored), and whether a window is shown at all.
class Application {
 public:
  static void Quit() { quitRequested_ = true; }
  static bool IsQuitRequested() { return quitRequested_; }
  static void ResetQuit() { quitRequested_ = false; }
  static bool isPaused() { return paused_; }
  static bool isHeadless() { return headless_; }
  static void SetHeadless(bool headless) { headless_ = headless; }

  using PauseListener = std::function<void(bool paused)>;
  static int AddPauseListener(PauseListener listener);
  static void RemovePauseListener(int id);
  // Tells the listeners and every IApplicationPauseHandler in the loaded scenes; repeated
  // reports of the same state are dropped.
  static void NotifyPause(bool paused);

 private:
  static inline bool quitRequested_ = false;
  static inline bool paused_ = false;
  static inline bool headless_ = true;
};

}  // namespace platform
