#pragma once
// Device services: the unique device id, the system language, model/name/OS text, opening a web
// page, quitting, vibration and the short on-screen toast.

#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/device/system_language.h"
#include "platform/files/data_locations.h"

namespace platform {

class ServicePresenter;

class Device {
 public:
  Device(DataLocations locations, ServicePresenter* presenter, EnvReader env = ProcessEnv());
  ~Device();

  // 32 lower-case hex digits, generated once and kept in the data folder ("device_id"). A file
  // that does not hold such an id is replaced by a new one.
  std::string UniqueDeviceId();

  SystemLanguage Language() const { return SystemLanguageFromEnvironment(env_); }
  // The machine's product name ("PC" when unknown), host name and system description.
  std::string Model() const;
  std::string Name() const;
  std::string OperatingSystem() const;
  // The desktop build never runs inside an editor of the engine.
  bool IsEditor() const { return false; }

  // http and https only; handed to xdg-open without a shell. False for any other address.
  bool OpenUrl(const std::string& url);
  // Tests replace the opener.
  void SetUrlOpener(std::function<bool(const std::string&)> opener) { opener_ = std::move(opener); }
  static bool IsOpenableUrl(const std::string& url);

  // The app loop ends when this is set.
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  void Vibrate() {}

  void ShowToast(const std::string& message, bool isLong);

 private:
  void ReapChildren();

  DataLocations locations_;
  ServicePresenter* presenter_;
  EnvReader env_;
  std::string deviceId_;
  bool quitRequested_ = false;
  std::function<bool(const std::string&)> opener_;
  std::vector<pid_t> children_;
};

}  // namespace platform
