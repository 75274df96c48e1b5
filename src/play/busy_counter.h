#pragma once
// A busy counter of the level controller. It reads and writes like an int (the board, the pieces
// and the effects change the counters directly), and outside release builds it remembers who
// changed it last, so a counter left raised can be traced to the code that raised it.

#include <array>
#include <cstdint>
#include <source_location>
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

class BusyCounter {
 public:
  // Built implicitly from an int at the call site, so the caller's location comes along.
  struct Delta {
    int value;
    std::source_location where;
    Delta(int v, std::source_location loc = std::source_location::current()) : value(v), where(loc) {}
  };

  explicit BusyCounter(const char* name) : name_(name) {}
  BusyCounter(const BusyCounter&) = delete;
  BusyCounter& operator=(const BusyCounter& other) {
    Note(other.value_, true, std::source_location::current());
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
  BusyCounter& operator++() { return *this += Delta(1, std::source_location::current()); }
  BusyCounter& operator--() { return *this -= Delta(1, std::source_location::current()); }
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
  void Note(int delta, bool assigned, const std::source_location& where) const {
#ifndef PLUMVALE_RELEASE
    BusyTouchLog::Record(BusyTouch{name_, delta, assigned, where.file_name(), where.line(), where.function_name()});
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
