#pragma once
// A busy counter of the level controller. It reads and writes like an int (the board, the pieces
// and the effects change the counters directly), and outside release builds it remembers who
// changed it last, so a counter left raised can be traced to the code that raised it.

#include <array>
#include <cstdint>
#include <string>

namespace plumvale {

struct BusyTouch {
  const char* counter = "";
  int delta = 0;  // the change, or the new value for an assignment
  bool assigned = false;
  const char* file = "";
  uint32_t line = 0;
  const char* function = "";
};

// Ring of the last changes to any busy counter.
class BusyTouchLog {
 public:
  static constexpr int CAPACITY = 16;
  static void Record(const BusyTouch& touch);
  // Newest first, one line each.
  static std::string Describe();
  static void Clear();

 private:
  static std::array<BusyTouch, CAPACITY> ring_;
  static int next_;
  static int size_;
};

// Where a counter was changed. Our own small form of std::source_location: clang 14 (the fuzz
// build) cannot compile libstdc++'s, and both compilers give these builtins the caller's place.
struct CallSite {
  const char* fileName = "";
  uint32_t lineNumber = 0;
  const char* functionName = "";
  static CallSite Current(const char* file = __builtin_FILE(), uint32_t line = __builtin_LINE(),
                          const char* function = __builtin_FUNCTION()) {
    return CallSite{file, line, function};
  }
};

class BusyCounter {
 public:
  // Built implicitly from an int at the call site, so the caller's location comes along.
  struct Delta {
    int value;
    CallSite where;
    Delta(int v, CallSite loc = CallSite::Current()) : value(v), where(loc) {}
  };

  explicit BusyCounter(const char* name) : name_(name) {}
  BusyCounter(const BusyCounter&) = delete;
  BusyCounter& operator=(const BusyCounter& other) {
    Note(other.value_, true, CallSite::Current());
    value_ = other.value_;
    return *this;
  }

  operator int() const { return value_; }
  int Value() const { return value_; }
  const char* Name() const { return name_; }

  BusyCounter& operator=(Delta d) {
    Note(d.value, true, d.where);
    value_ = d.value;
    return *this;
  }
  BusyCounter& operator+=(Delta d) {
    Note(d.value, false, d.where);
    value_ += d.value;
    return *this;
  }
  BusyCounter& operator-=(Delta d) {
    Note(-d.value, false, d.where);
    value_ -= d.value;
    return *this;
  }
  BusyCounter& operator++() { return *this += Delta(1, CallSite::Current()); }
  BusyCounter& operator--() { return *this -= Delta(1, CallSite::Current()); }
  int operator++(int) {
    int old = value_;
    ++*this;
    return old;
  }
  int operator--(int) {
    int old = value_;
    --*this;
    return old;
  }

 private:
  void Note(int delta, bool assigned, const CallSite& where) const {
#ifndef PLUMVALE_RELEASE
    BusyTouchLog::Record(
        BusyTouch{name_, delta, assigned, where.fileName, where.lineNumber, where.functionName});
#else
    (void)delta;
    (void)assigned;
    (void)where;
#endif
  }

  const char* name_;
  int value_ = 0;
};

}  // namespace plumvale
