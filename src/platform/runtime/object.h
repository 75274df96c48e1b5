// Base of everything that lives in the scene (game objects and components) and the weak handle
// Ref<T>. An object is destroyed at the end of a frame; from then on every Ref to it tests false.
// Raw pointers to scene objects are only safe within one call; hold a Ref for anything longer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace platform {

class Object;

namespace detail {
// Shared between an object and the Refs to it; outlives the object while Refs remain.
struct LifeToken {
  Object* target = nullptr;
  std::uint32_t refs = 0;
};
}  // namespace detail

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // True once Destroy was asked for; the object stays usable until the frame ends.
  bool IsDestroyPending() const { return destroyPending_; }

  detail::LifeToken* Token();

 private:
  friend class Engine;
  bool destroyPending_ = false;
  detail::LifeToken* token_ = nullptr;
};

// Weak handle: tests false once the target is gone (after the end of the frame it was destroyed
// in, or at once for DestroyImmediate). Cheap to copy; main thread only.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}                                                                // NOLINT
  Ref(T* target) { Attach(target ? static_cast<Object*>(target)->Token() : nullptr); }  // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    Attach(other.token_);
  }  // NOLINT
  Ref(const Ref& other) { Attach(other.token_); }
  Ref(Ref&& other) noexcept : token_(other.token_) { other.token_ = nullptr; }
  Ref& operator=(const Ref& other) {
    if (token_ != other.token_) {
      Release();
      Attach(other.token_);
    }
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept {
    if (this != &other) {
      Release();
      token_ = other.token_;
      other.token_ = nullptr;
    }
    return *this;
  }
  Ref& operator=(T* target) { return *this = Ref(target); }
  ~Ref() { Release(); }

  T* Get() const {
    return token_ && token_->target ? static_cast<T*>(static_cast<Object*>(token_->target))
                                    : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { Release(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  template <class U>
  friend class Ref;

  void Attach(detail::LifeToken* token) {
    token_ = token;
    if (token_) ++token_->refs;
  }
  void Release() {
    if (!token_) return;
    if (--token_->refs == 0 && token_->target == nullptr) delete token_;
    token_ = nullptr;
  }

  detail::LifeToken* token_ = nullptr;
};

}  // namespace platform
