/*
 * Keeps the latest busy-counter changes in one fixed ring shared by all counters, and prints them
 * as text.
 */
#include "play/busy_counter.h"

#include <cstring>

namespace plumvale {

std::array<BusyTouch, BusyTouchLog::CAPACITY> BusyTouchLog::ring_{};
int BusyTouchLog::next_ = 0;
int BusyTouchLog::size_ = 0;

void BusyTouchLog::Record(const BusyTouch& touch) {
  ring_[next_] = touch;
  next_ = (next_ + 1) % CAPACITY;
  if (size_ < CAPACITY) ++size_;
}

void BusyTouchLog::Clear() {
  next_ = 0;
  size_ = 0;
}

std::string BusyTouchLog::Describe() {
  std::string out;
  for (int i = 0; i < size_; ++i) {
    // Walks back from the newest entry. After 18 records next_ is 2, so i = 0 reads index 1 and i
    // = 2 wraps to 15.
    const BusyTouch& t = ring_[(next_ - 1 - i + CAPACITY) % CAPACITY];
    const char* file = std::strrchr(t.file, '/');
    file = file ? file + 1 : t.file;
    out += "  ";
    out += t.counter;
    out += t.assigned ? " = " : (t.delta >= 0 ? " += " : " -= ");
    out += std::to_string(t.assigned ? t.delta : (t.delta >= 0 ? t.delta : -t.delta));
    out += "  at ";
    out += file;
    out += ":" + std::to_string(t.line) + " (" + t.function + ")\n";
  }
  return out;
}

}  // namespace plumvale
