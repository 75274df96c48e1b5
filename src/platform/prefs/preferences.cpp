/*
 * Serves reads from a map in memory and collects changes in a second map until a flush carries
 * them to the backend. Put and the delete methods update both maps together. Flush saves on the
 * calling thread or, once SaveInBackground has run, gives the changes to a DiskWriter, whose
 * thread then makes the Save calls. The writer's mutex guards only its own fields; the store's
 * maps and counters have no lock, so calls on one store must not overlap.
 */
#include "platform/prefs/preferences.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/log/log.h"
#include "platform/prefs/sqlite_preference_backend.h"

namespace platform {
namespace {

class MemoryBackend final : public PreferenceBackend {
 public:
  std::map<std::string, PreferenceValue> Load() override { return {}; }
  bool Save(const std::map<std::string, std::optional<PreferenceValue>>&, bool) override {
    return true;
  }
};

// A value of another kind counts as absent: a key set as int 1 gives nullopt when read as float or
// bool, with no conversion.
template <typename T>
std::optional<T> As(const PreferenceValue* v) {
  if (v == nullptr) return std::nullopt;
  if (const T* t = std::get_if<T>(v)) return *t;
  return std::nullopt;
}

}  // namespace

// Saves in the order they were handed over. Batches waiting behind a running save are merged
// into one (a later change of a key wins), and a batch that failed stays, under what came after
// it, until the next hand-over tries it again: nothing flushed is dropped.
class Preferences::DiskWriter {
 public:
  using Changes = std::map<std::string, std::optional<PreferenceValue>>;

  explicit DiskWriter(PreferenceBackend& backend) : backend_(backend), thread_([this] { Run(); }) {}
  // Setting stop_ does not cut off work: Run first saves a batch that is ready, then leaves, and
  // join waits for it.
  ~DiskWriter() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  // Merging under the lock keeps the order of hand-overs even while an earlier batch is being
  // saved. An empty hand-over still sets ready_, which gives a failed batch its next try.
  void Hand(Changes changes, bool deleteAll) {
    {
      std::lock_guard lock(mutex_);
      MergeInto(waiting_, waitingDeleteAll_, std::move(changes), deleteAll);
      holding_ = true;
      ready_ = true;
    }
    wake_.notify_all();
  }
  // Waits for the saves handed over; true when nothing is left unsaved.
  bool Wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !busy_ && !ready_; });
    return !holding_;
  }
  bool LastSaveFailed() const {
    std::lock_guard lock(mutex_);
    return failed_;
  }
  bool Holding() const {
    std::lock_guard lock(mutex_);
    return holding_;
  }

 private:
  // A later delete-all makes the earlier changes pointless, so they are replaced. Otherwise {a=1,
  // b=2} followed by {a=3, b deleted} gives {a=3, b deleted}; the deletion entry stays because the
  // disk may still hold b.
  static void MergeInto(Changes& into, bool& intoDeleteAll, Changes later, bool laterDeleteAll) {
    if (laterDeleteAll) {
      into = std::move(later);
      intoDeleteAll = true;
      return;
    }
    for (auto& [key, value] : later) into.insert_or_assign(key, std::move(value));
  }

  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || ready_; });
      if (!ready_) return;
      Changes batch = std::move(waiting_);
      bool deleteAll = waitingDeleteAll_;
      waiting_.clear();
      waitingDeleteAll_ = false;
      // ready_ falls and busy_ rises under one lock, so Wait cannot see a moment with neither set.
      ready_ = false;
      busy_ = true;
      lock.unlock();
      const bool ok = backend_.Save(batch, deleteAll);
      lock.lock();
      busy_ = false;
      failed_ = !ok;
      if (ok) {
        // A batch handed over during the save is still unsaved.
        holding_ = ready_;
      } else {
        // Back under what was handed over meanwhile; the next hand-over tries again.
        MergeInto(batch, deleteAll, std::move(waiting_), waitingDeleteAll_);
        // ready_ is left alone: with nothing handed over meanwhile, the thread sleeps rather than
        // retrying in a loop.
        waiting_ = std::move(batch);
        waitingDeleteAll_ = deleteAll;
        holding_ = true;
      }
      idle_.notify_all();
    }
  }

  PreferenceBackend& backend_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  Changes waiting_;
  bool waitingDeleteAll_ = false;
  bool ready_ = false;    // waiting_ is to be saved
  bool holding_ = false;  // something handed over is not on disk yet
  bool busy_ = false;
  bool failed_ = false;
  bool stop_ = false;
  // Last member, because the thread starts in the constructor and uses the fields above at once.
  std::thread thread_;
};

Preferences::Preferences(std::unique_ptr<PreferenceBackend> backend)
    : backend_(std::move(backend)) {
  for (auto& [key, value] : backend_->Load()) values_.emplace(key, std::move(value));
}

Preferences::~Preferences() {
  if (writer_) {
    FlushAndWait();
    // Joins the thread while backend_ still exists.
    writer_.reset();
  } else if (HasUnflushedChanges()) {
    Flush();
  }
}

void Preferences::SaveInBackground() {
  if (!writer_) writer_ = std::make_unique<DiskWriter>(*backend_);
}

bool Preferences::HasUnflushedChanges() const {
  return !pending_.empty() || deleteAllPending_ || (writer_ && writer_->Holding());
}

bool Preferences::FlushAndWait() {
  Flush();
  return writer_ ? writer_->Wait() : !HasUnflushedChanges();
}

std::unique_ptr<Preferences> Preferences::OpenFile(const std::string& path) {
  return std::make_unique<Preferences>(std::make_unique<SqlitePreferenceBackend>(path));
}

std::unique_ptr<Preferences> Preferences::InMemory() {
  return std::make_unique<Preferences>(std::make_unique<MemoryBackend>());
}

const PreferenceValue* Preferences::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

bool Preferences::HasKey(std::string_view key) const { return Find(key) != nullptr; }

// An unknown key queues nothing. A key set and deleted before a flush still sends its deletion,
// since the disk may hold an older value.
void Preferences::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  pending_[std::string(key)] = std::nullopt;
}

// Earlier pending changes can go because the save deletes everything first; keys put after this
// call land in pending_ and survive.
void Preferences::DeleteAll() {
  values_.clear();
  pending_.clear();
  deleteAllPending_ = true;
}

void Preferences::Put(std::string_view key, PreferenceValue value) {
  std::string k(key);
  pending_[k] = value;
  values_.insert_or_assign(std::move(k), std::move(value));
}

std::optional<std::int32_t> Preferences::TryGetInt(std::string_view key) const {
  return As<std::int32_t>(Find(key));
}
std::optional<float> Preferences::TryGetFloat(std::string_view key) const {
  return As<float>(Find(key));
}
std::optional<std::string> Preferences::TryGetString(std::string_view key) const {
  return As<std::string>(Find(key));
}
std::optional<bool> Preferences::TryGetBool(std::string_view key) const {
  return As<bool>(Find(key));
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t defaultValue) const {
  return TryGetInt(key).value_or(defaultValue);
}
float Preferences::GetFloat(std::string_view key, float defaultValue) const {
  return TryGetFloat(key).value_or(defaultValue);
}
std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  auto v = TryGetString(key);
  return v ? *v : std::string(defaultValue);
}
bool Preferences::GetBool(std::string_view key, bool defaultValue) const {
  return TryGetBool(key).value_or(defaultValue);
}

void Preferences::SetInt(std::string_view key, std::int32_t value) { Put(key, value); }
void Preferences::SetFloat(std::string_view key, float value) { Put(key, value); }
void Preferences::SetString(std::string_view key, std::string_view value) {
  Put(key, std::string(value));
}
void Preferences::SetBool(std::string_view key, bool value) { Put(key, value); }

bool Preferences::Flush() {
  ++flushCount_;
  if (batchDepth_ > 0) {
    flushHeld_ = true;
    return true;
  }
  if (writer_) {
    // Read before the hand-over, so the answer concerns an earlier save; this one's outcome shows
    // later. After a failure even an empty hand-over goes out, to trigger the retry.
    const bool failedBefore = writer_->LastSaveFailed();
    if (pending_.empty() && !deleteAllPending_ && !failedBefore) return true;
    // The log stays on this thread: the writer only reports.
    if (failedBefore) Log::Error("preferences could not be saved; they stay pending");
    ++writeCount_;
    writer_->Hand(std::move(pending_), deleteAllPending_);
    // A moved-from map has no promised content, so it is emptied explicitly.
    pending_.clear();
    deleteAllPending_ = false;
    return !failedBefore;
  }
  if (!HasUnflushedChanges()) return true;
  ++writeCount_;
  if (!backend_->Save(pending_, deleteAllPending_)) {
    Log::Error("preferences could not be saved; they stay pending");
    return false;
  }
  pending_.clear();
  deleteAllPending_ = false;
  return true;
}

Preferences::Batch::Batch(Preferences& prefs) : prefs_(prefs) { ++prefs_.batchDepth_; }

Preferences::Batch::~Batch() {
  // With two nested batches the inner end takes the depth from 2 to 1 and returns; the outer
  // reaches 0 and flushes. The depth must drop first, or Flush would be held again.
  if (--prefs_.batchDepth_ > 0 || !prefs_.flushHeld_) return;
  prefs_.flushHeld_ = false;
  prefs_.Flush();
}

}  // namespace platform
