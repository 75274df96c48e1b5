// A collaborator that tests put something else in place of: calls go to the standard behaviour
// until a test replaces it, and the guard that Replace returns puts the standard back. Seams are
// for tests and headless runs only; a call between layers is a signal (signal.h).
//
//   static inline platform::Seam<int(int total)> draw{[](int t) { return Random::Range(0, t); }};
//   const int r = draw(sum);
//   auto scripted = SpinWheel::draw.Replace([](int) { return 3; });   // in a test
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

namespace platform {

template <class Signature>
class Seam;

template <class R, class... Args>
class Seam<R(Args...)> {
 public:
  using Function = std::function<R(Args...)>;

  Seam() = default;
  explicit Seam(Function standard) : standard_(std::move(standard)) {}

  // Puts the standard behaviour back when it goes out of scope.
  class [[nodiscard]] Guard {
   public:
    explicit Guard(Seam* seam) : seam_(seam) {}
    Guard(Guard&& other) noexcept : seam_(std::exchange(other.seam_, nullptr)) {}
    Guard& operator=(Guard&& other) noexcept {
      if (this != &other) {
        Restore();
        seam_ = std::exchange(other.seam_, nullptr);
      }
      return *this;
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    ~Guard() { Restore(); }
    void Restore() {
      if (seam_ != nullptr) std::exchange(seam_, nullptr)->Reset();
    }

   private:
    Seam* seam_;
  };

  Guard Replace(Function replacement) {
    replacement_ = std::move(replacement);
    return Guard(this);
  }
  // For fixtures that restore in their own tear-down.
  void Set(Function replacement) { replacement_ = std::move(replacement); }
  void Reset() { replacement_ = nullptr; }
  bool Replaced() const { return static_cast<bool>(replacement_); }
  // Whether a call does anything: replaced, or a standard behaviour exists.
  explicit operator bool() const { return replacement_ || standard_; }

  // With neither a replacement nor a standard it does nothing and answers R{}; a seam that
  // answers a reference must have a standard.
  R operator()(Args... args) const {
    if (replacement_) return replacement_(args...);
    if constexpr (std::is_reference_v<R>) {
      return standard_(args...);
    } else {
      if (standard_) return standard_(args...);
      if constexpr (!std::is_void_v<R>) return R{};
    }
  }

 private:
  Function standard_;
  Function replacement_;
};

}  // namespace platform
