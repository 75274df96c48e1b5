#pragma once

namespace platform {
class PlatformServices;
}

namespace plumvale {

// The platform services the app made at start-up, for game code that reaches the device, the
// packed resources or the preference store. The app binds them once; tests bind their own.
class AppServices {
 public:
  static void Bind(platform::PlatformServices* services) { services_ = services; }
  // nullptr until bound.
  static platform::PlatformServices* Get() { return services_; }

 private:
  static inline platform::PlatformServices* services_ = nullptr;
};

}  // namespace plumvale
