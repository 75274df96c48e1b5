#pragma once
// Where the analytics queue lives on disk: the restore file (the whole queue as it was at its last
// rewrite) and the journal beside it (every change since, one line each).
//
// A frame's changes are appended to the journal at the frame's end with one write, so a kill
// leaves the queue of the last finished frame whatever the queue's length. The flush to the disk
// itself (fdatasync) and the rewrite of the restore file run on one small disk worker, so no frame
// waits for the disk; the worker is joined when the store closes.
//
// The restore file is rewritten (compacted) once the journal outgrows it (at least
// `Limits::journalBytes`), and at once on pause and quit. A rewrite goes to a temp file; the
// journal of the new file, `<name>.journal.next`, holds the changes made meanwhile and takes the
// journal's name after the restore file took its own. Until the swap every change goes to both
// journals, so a kill at any point leaves one pair that reads back as the whole queue.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/analytics/app_event_restore_journal.h"

namespace Kestrum::AppEvent {

class AppEventRestoreStore {
 public:
  using Texts = std::deque<std::shared_ptr<const std::string>>;  // element texts, head first

  // The restore file is rewritten once the journal is larger than both `journalBytes` and
  // `restoreFileShare` times the restore file.
  struct Limits {
    std::size_t journalBytes = 256 * 1024;
    double restoreFileShare = 1.0;
  };

  AppEventRestoreStore() = default;
  ~AppEventRestoreStore();
  AppEventRestoreStore(const AppEventRestoreStore&) = delete;
  AppEventRestoreStore& operator=(const AppEventRestoreStore&) = delete;

  // Reads the restore file and its journal from `folder`, settles any rewrite a kill interrupted,
  // cuts off a torn last journal line and opens the journal for appending. Problems are logged.
  restore_journal::Replayed Open(const std::filesystem::path& folder, const std::string& name);
  // Appends what is pending (rewrites both files from `queue` when the journal cannot take it)
  // and stops the worker once it has flushed.
  void Close(const Texts* queue = nullptr);
  bool IsOpen() const { return open_; }

  // Reads the pair as Open does, changing nothing.
  static restore_journal::Replayed Read(const std::filesystem::path& folder,
                                        const std::string& name);

  void Appended(std::string_view elementText);
  // `text` is the removed element's, kept while a rewrite may still need it.
  void Removed(std::size_t position, std::optional<int32_t> idx,
               std::shared_ptr<const std::string> text);
  bool HasPending() const { return !pending_.empty() || broken_; }

  // The frame's end: appends the frame's lines, hands the flush to the worker, and starts,
  // follows or completes a rewrite of the restore file.
  void EndFrame(const Texts& queue);
  // Rewrites the restore file with `queue` now and empties the journal (pause, quit).
  void CompactNow(const Texts& queue);

  void SetLimits(Limits limits) { limits_ = limits; }
  // Blocks until the disk worker has done what it was given.
  void WaitForWorker() { WaitIdle(); }
  std::size_t JournalBytes() const { return journalBytes_; }
  bool IsCompacting() const { return compaction_ != nullptr; }
  std::filesystem::path RestorePath() const { return restorePath_; }
  std::filesystem::path JournalPath() const;

 private:
  struct Compaction;

  void Post(std::function<void()> job);
  void WaitIdle();
  void StartWorker();
  void StopWorker();
  bool AppendToJournals(const std::string& lines);
  void StartCompaction(const Texts& queue);
  void FollowCompaction();
  void AbortCompaction();

  bool open_ = false;
  std::filesystem::path folder_;
  std::filesystem::path restorePath_;
  std::filesystem::path journalPath_;
  std::filesystem::path nextPath_;
  std::filesystem::path tempPath_;
  Limits limits_;
  int journalFd_ = -1;
  std::string pending_;
  bool broken_ = false;  // an append failed: the journal may end in a partial line
  std::size_t journalBytes_ = 0;
  std::size_t restoreBytes_ = 0;
  std::shared_ptr<Compaction> compaction_;

  std::thread worker_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stop_ = false;
  std::atomic<bool> syncQueued_{false};
  std::vector<int> syncFds_;  // what the worker flushes; guarded by mutex_
};

}  // namespace Kestrum::AppEvent
