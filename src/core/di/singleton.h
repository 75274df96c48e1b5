#pragma once

namespace Kestrum::DI {

// A plain object made on first use of Instance() and kept for the whole run.
template <typename T>
class Singleton {
 public:
  static T& Instance() {
    if (s_Instance == nullptr) s_Instance = new T();  // never released: lives for the whole run
    return *s_Instance;
  }

 protected:
  Singleton() = default;

 private:
  static inline T* s_Instance = nullptr;
};

}  // namespace Kestrum::DI

namespace plumvale {
using Kestrum::DI::Singleton;
}  // namespace plumvale
