/*
 * Keeps the queue on disk as a restore file and a journal, and lets a background thread do the
 * slow disk work. Appended and Removed only collect lines in memory; EndFrame writes them, queues
 * a flush, and starts or advances a rewrite, while CompactNow does a whole rewrite on the calling
 * thread. A background rewrite is a Compaction object whose stage passes it back and forth between
 * the frame and the worker. Apart from the job queue, the flush list and the atomics, the store's
 * members have no lock, so its public calls belong to one thread.
 */
#include "core/analytics/app_event_restore_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/debug/debug.h"
#include "platform/files/files.h"

namespace Kestrum::AppEvent {

namespace {

// The worker gathers element texts up to about this size before each write, so many small events
// do not cost a system call each.
constexpr std::size_t WRITE_CHUNK = 256 * 1024;

// write may take fewer bytes than asked or be interrupted by a signal, hence the loop. On false,
// part of the bytes may already be in the file.
bool WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t size = bytes.size();
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool StartsWith(const std::optional<std::string>& text, const std::string& prefix) {
  return text && text->compare(0, prefix.size(), prefix) == 0;
}

std::string Why() { return std::strerror(errno); }

void Warn(const std::string& message) { Debug::LogWarning("[AppEvent] " + message); }

// The journal that belongs to the restore file, when one does: the next journal of an
// interrupted rewrite first.
enum class Chosen { None, Journal, Next };

// What was found on disk; an absent file stays nullopt, which is distinct from an empty one.
struct PairOnDisk {
  std::optional<std::string> restore;
  std::optional<std::string> journal;
  std::optional<std::string> next;
  Chosen chosen = Chosen::None;
};

PairOnDisk ReadPair(const std::filesystem::path& restore, const std::filesystem::path& journal,
                    const std::filesystem::path& next) {
  PairOnDisk pair;
  if (platform::Files::Exists(restore)) pair.restore = platform::Files::ReadText(restore);
  if (platform::Files::Exists(journal)) pair.journal = platform::Files::ReadText(journal);
  if (platform::Files::Exists(next)) pair.next = platform::Files::ReadText(next);
  // Whichever journal starts with the header of the restore file as it is now is the one that
  // belongs to it. After a rewrite has replaced the restore file, the old journal no longer
  // matches and the next one does.
  const std::string header = restore_journal::HeaderLine(pair.restore.value_or(std::string()));
  if (StartsWith(pair.next, header))
    pair.chosen = Chosen::Next;
  else if (StartsWith(pair.journal, header))
    pair.chosen = Chosen::Journal;
  return pair;
}

// A journal that does not match is still handed over, so that Replay reports it instead of it
// vanishing silently.
restore_journal::Replayed ReplayPair(const PairOnDisk& pair) {
  std::optional<std::string_view> restore;
  if (pair.restore) restore = *pair.restore;
  std::optional<std::string_view> journal;
  if (pair.chosen == Chosen::Next)
    journal = *pair.next;
  else if (pair.journal)
    journal = *pair.journal;
  return restore_journal::Replay(restore, journal);
}

std::string SnapshotText(const AppEventRestoreStore::Texts& queue) {
  // Room for the two brackets and one comma per element, one more than needed: three elements use
  // two commas.
  std::size_t size = restore_file::Bom().size() + 2 + queue.size();
  for (const auto& t : queue) size += t->size();
  std::string out;
  out.reserve(size);
  out += restore_file::Bom();
  out += '[';
  for (std::size_t i = 0; i < queue.size(); ++i) {
    if (i > 0) out += ',';
    out += *queue[i];
  }
  out += ']';
  return out;
}

}  // namespace

// A rewrite of the restore file. The worker writes the captured queue to the temp file and starts
// the next journal; the frame adds the lines appended meanwhile, and the worker swaps the names.
struct AppEventRestoreStore::Compaction {
  // The worker moves Writing to Written or Failed, the frame moves Written to Committing, and the
  // worker moves that to Committed or Failed. Each side sets the stage last, so the other sees the
  // finished fields once it reads the new value.
  enum Stage { Writing, Written, Committing, Committed, Failed };
  std::atomic<int> stage{Writing};
  // The queue at the capture. The texts are the queue's own; one that leaves the queue before
  // the worker has written it is kept alive in `removed`.
  std::vector<const std::string*> texts;
  // `texts` holds bare pointers, so dropping an entry from here while the stage is Writing could
  // leave the worker reading freed memory.
  std::vector<std::shared_ptr<const std::string>> removed;
  std::string header;     // the written file's, set by the worker
  std::size_t bytes = 0;  // the written file's size
  std::string since;      // journal lines appended since the capture, before the next journal
  int nextFd = -1;
  std::size_t nextBytes = 0;
  std::string failure;
};

AppEventRestoreStore::~AppEventRestoreStore() { Close(); }

std::filesystem::path AppEventRestoreStore::JournalPath() const { return journalPath_; }

restore_journal::Replayed AppEventRestoreStore::Read(const std::filesystem::path& folder,
                                                     const std::string& name) {
  return ReplayPair(ReadPair(folder / (name + ".json"), folder / (name + ".journal"),
                             folder / (name + ".journal.next")));
}

restore_journal::Replayed AppEventRestoreStore::Open(const std::filesystem::path& folder,
                                                     const std::string& name) {
  // A store that is already open is finished first; its worker and descriptor must not outlive the
  // change of paths.
  Close();
  folder_ = folder;
  restorePath_ = folder / (name + ".json");
  journalPath_ = folder / (name + ".journal");
  nextPath_ = folder / (name + ".journal.next");
  tempPath_ = folder / ("." + name + ".json.compacting");

  // Both the choice of journal and the replay happen before anything is deleted or renamed below.
  const PairOnDisk pair = ReadPair(restorePath_, journalPath_, nextPath_);
  restore_journal::Replayed replayed = ReplayPair(pair);
  for (const std::string& problem : replayed.problems) Warn(problem);

  platform::Files::CreateDirectory(folder);
  // A leftover temp file never took the restore file's name, so the restore file that is there
  // still counts.
  if (platform::Files::Exists(tempPath_)) platform::Files::Delete(tempPath_);
  if (pair.chosen == Chosen::Next) {
    // A kill came after the restore file was replaced and before its journal took the name.
    if (::rename(nextPath_.c_str(), journalPath_.c_str()) != 0)
      Warn("cannot rename " + nextPath_.string() + ": " + Why());
    platform::Files::SyncDirectory(folder);
  } else if (pair.next) {
    // This next journal names a restore file that was never put in place, so it describes nothing
    // on disk.
    platform::Files::Delete(nextPath_);
  }
  const std::string restoreText = pair.restore.value_or(std::string());
  restoreBytes_ = restoreText.size();
  if (replayed.journalApplies) {
    const std::size_t size = (pair.chosen == Chosen::Next ? pair.next : pair.journal)->size();
    // Without the cut, the next appended line would join the torn fragment and neither would read
    // back.
    if (replayed.goodBytes < size &&
        ::truncate(journalPath_.c_str(), static_cast<off_t>(replayed.goodBytes)) != 0)
      Warn("cannot cut the journal's last line: " + Why());
    journalBytes_ = replayed.goodBytes;
  } else {
    // The fresh header names the restore file as it is on disk, so lines appended from now on
    // apply to it at the next Open.
    const std::string header = restore_journal::HeaderLine(restoreText);
    if (!platform::Files::WriteAtomic(journalPath_, header)) Warn("cannot start the journal");
    journalBytes_ = header.size();
  }
  journalFd_ = ::open(journalPath_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  // Without a journal, or over a restore file that did not read, the first frame rewrites both.
  broken_ = journalFd_ < 0 || !replayed.restoreFileRead;
  if (journalFd_ < 0) Warn("cannot open " + journalPath_.string() + ": " + Why());
  pending_.clear();
  open_ = true;
  {
    std::lock_guard lock(mutex_);
    syncFds_ = {journalFd_};
  }
  StartWorker();
  return replayed;
}

// Pending lines go out first, then the worker comes to rest, and only then is a rewrite settled,
// because its stage can still change while a job runs. A rewrite that has not reached Committed is
// dropped, as the current pair still stands. Without `queue`, as from the destructor, a broken
// store cannot be rewritten and keeps what is on disk.
void AppEventRestoreStore::Close(const Texts* queue) {
  if (!open_) return;
  if (broken_ && queue) CompactNow(*queue);
  if (!pending_.empty() && !broken_ && journalFd_ >= 0) {
    if (AppendToJournals(pending_)) {
      journalBytes_ += pending_.size();
      pending_.clear();
    } else {
      Warn("cannot append to the journal; the queue's last changes are lost");
    }
  }
  WaitIdle();
  if (compaction_) {
    if (compaction_->stage == Compaction::Committed)
      FollowCompaction();
    else
      AbortCompaction();
  }
  StopWorker();
  if (journalFd_ >= 0) {
    ::fdatasync(journalFd_);
    ::close(journalFd_);
  }
  journalFd_ = -1;
  open_ = false;
}

// Only memory is touched here; the line reaches the file at EndFrame or Close.
void AppEventRestoreStore::Appended(std::string_view elementText) {
  if (open_) pending_ += restore_journal::AppendLine(elementText);
}

// The position is the one in the queue just before this removal, with all earlier changes applied,
// because Replay applies the lines in order. Removing the head twice therefore gives position 0
// both times, not 0 and 1.
void AppEventRestoreStore::Removed(std::size_t position, std::optional<int32_t> idx,
                                   std::shared_ptr<const std::string> text) {
  if (!open_) return;
  pending_ += restore_journal::RemoveLine(position, idx);
  if (compaction_ && compaction_->stage == Compaction::Writing)
    compaction_->removed.push_back(std::move(text));
}

bool AppEventRestoreStore::AppendToJournals(const std::string& lines) {
  if (journalFd_ < 0 || !WriteAll(journalFd_, lines)) return false;
  if (compaction_) {
    if (compaction_->nextFd >= 0) {
      if (!WriteAll(compaction_->nextFd, lines)) return false;
      compaction_->nextBytes += lines.size();
    } else {
      compaction_->since += lines;
    }
  }
  return true;
}

// While the store is broken, each call tries a full rewrite again, and appending resumes only
// after one succeeds.
void AppEventRestoreStore::EndFrame(const Texts& queue) {
  if (!open_) return;
  if (broken_) {
    CompactNow(queue);
    return;
  }
  if (!pending_.empty()) {
    if (!AppendToJournals(pending_)) {
      // The journal may end in part of a line now: rewrite both files from the queue.
      Warn("cannot append to the journal: " + Why());
      // The pending lines are left alone; the rewrite in the next frame takes the whole queue and
      // clears them.
      broken_ = true;
      return;
    }
    journalBytes_ += pending_.size();
    pending_.clear();
    // At most one flush waits in the job queue, however many frames pass before the worker reaches
    // it.
    if (!syncQueued_.exchange(true)) {
      Post([this] {
        std::vector<int> fds;
        {
          std::lock_guard lock(mutex_);
          // The flag is cleared before the flush, so lines written while fdatasync runs queue
          // another one. The descriptors are copied so that the lock is not held during the disk
          // wait.
          syncQueued_ = false;
          fds = syncFds_;
        }
        for (int fd : fds) ::fdatasync(fd);
      });
    }
  }
  // Only one rewrite runs at a time. With the default limits, a 100 KiB restore file is rewritten
  // once the journal passes 256 KiB, and a 1 MiB one once it passes 1 MiB.
  if (compaction_)
    FollowCompaction();
  else if (journalBytes_ > limits_.journalBytes &&
           static_cast<double>(journalBytes_) >
               limits_.restoreFileShare * static_cast<double>(restoreBytes_))
    StartCompaction(queue);
}

// Capturing costs one pointer per element; the serialised texts are not copied on the frame.
// EndFrame calls this with nothing pending, so the captured queue matches the journal so far.
void AppEventRestoreStore::StartCompaction(const Texts& queue) {
  auto c = std::make_shared<Compaction>();
  c->texts.reserve(queue.size());
  for (const auto& t : queue) c->texts.push_back(t.get());
  compaction_ = c;
  const std::filesystem::path temp = tempPath_;
  const std::filesystem::path next = nextPath_;
  Post([c, temp, next] {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
      c->failure = "cannot write " + temp.string() + ": " + Why();
      c->stage = Compaction::Failed;
      return;
    }
    // Hashing the chunks as they are written yields the header without holding the whole file in
    // memory or reading it back.
    restore_journal::Fingerprint fingerprint;
    std::string chunk(restore_file::Bom());
    chunk += '[';
    bool ok = true;
    for (std::size_t i = 0; i < c->texts.size() && ok; ++i) {
      if (i > 0) chunk += ',';
      chunk += *c->texts[i];
      // The check follows the append, so a chunk can exceed the limit by part of one element.
      if (chunk.size() >= WRITE_CHUNK) {
        fingerprint.Add(chunk);
        c->bytes += chunk.size();
        ok = WriteAll(fd, chunk);
        chunk.clear();
      }
    }
    chunk += ']';
    fingerprint.Add(chunk);
    c->bytes += chunk.size();
    // The data must be on the disk before the file takes the restore file's name, or a power loss
    // could leave the name on incomplete contents.
    ok = ok && WriteAll(fd, chunk) && ::fdatasync(fd) == 0;
    if (!ok) c->failure = "cannot write " + temp.string() + ": " + Why();
    ok = ::close(fd) == 0 && ok;
    // The pointers are dropped before the stage leaves Writing, since from then on Removed no
    // longer keeps texts alive.
    c->texts.clear();
    c->header = fingerprint.HeaderLine();
    // The next journal starts with the new file's first line; the frame adds the rest.
    if (ok) {
      c->nextFd = ::open(next.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
      ok = c->nextFd >= 0 && WriteAll(c->nextFd, c->header);
      if (!ok) c->failure = "cannot write " + next.string() + ": " + Why();
    }
    c->stage = ok ? Compaction::Written : Compaction::Failed;
  });
}

// Called at the end of a frame, it returns at once while the worker is busy with a stage. The
// other stages are the frame's turn: clean up after a failure, hand over the swap, or adopt the
// new files.
void AppEventRestoreStore::FollowCompaction() {
  Compaction& c = *compaction_;
  switch (c.stage.load()) {
    case Compaction::Writing:
    case Compaction::Committing:
      return;
    case Compaction::Failed:
      Warn("the restore file was not rewritten: " + c.failure);
      AbortCompaction();
      return;
    case Compaction::Written: {
      // The worker no longer reads the captured texts, so the ones kept for it can go.
      c.removed.clear();
      // From here on every change goes to both journals.
      if (c.nextFd < 0 || !WriteAll(c.nextFd, c.since)) {
        Warn("cannot write " + nextPath_.string() + ": " + Why());
        AbortCompaction();
        return;
      }
      c.nextBytes = c.header.size() + c.since.size();
      c.since.clear();
      {
        std::lock_guard lock(mutex_);
        syncFds_ = {journalFd_, c.nextFd};
      }
      c.stage = Compaction::Committing;
      // The job holds its own reference to the rewrite. It may use `this` as well, because Close
      // joins the worker before the store is gone.
      auto shared = compaction_;
      Post([shared, this] {
        Compaction& k = *shared;
        // The next journal is flushed before the restore file is replaced: from that rename on,
        // the old journal's header no longer matches and only the next one can be replayed.
        if (::fdatasync(k.nextFd) != 0 || ::rename(tempPath_.c_str(), restorePath_.c_str()) != 0) {
          k.failure = "cannot replace " + restorePath_.string() + ": " + Why();
          k.stage = Compaction::Failed;
          return;
        }
        // Makes the first rename durable before the second, so the disk cannot end up with the new
        // journal beside the old restore file.
        platform::Files::SyncDirectory(folder_);
        // Should this fail, the next journal still reads back as the restore file's.
        if (::rename(nextPath_.c_str(), journalPath_.c_str()) != 0)
          Debug::LogWarning("[AppEvent] cannot rename " + nextPath_.string() + ": " + Why());
        platform::Files::SyncDirectory(folder_);
        k.stage = Compaction::Committed;
      });
      return;
    }
    case Compaction::Committed: {
      // An open descriptor follows its file through a rename, so nextFd already writes to the file
      // that now has the journal's name.
      const int old = journalFd_;
      journalFd_ = c.nextFd;
      journalBytes_ = c.nextBytes;
      restoreBytes_ = c.bytes;
      {
        std::lock_guard lock(mutex_);
        syncFds_ = {journalFd_};
      }
      // Closing is a job too, so it comes after any queued flush that may still use the old
      // descriptor.
      Post([old] { ::close(old); });
      compaction_.reset();
      return;
    }
  }
}

// Waits first, because a running job may still be using the temp file or nextFd. The restore file
// and current journal were not replaced, so removing the two new files leaves that pair in place.
void AppEventRestoreStore::AbortCompaction() {
  if (!compaction_) return;
  WaitIdle();
  auto c = compaction_;
  compaction_.reset();
  {
    std::lock_guard lock(mutex_);
    syncFds_ = {journalFd_};
  }
  if (c->nextFd >= 0) {
    ::close(c->nextFd);
    ::unlink(nextPath_.c_str());
  }
  ::unlink(tempPath_.c_str());
}

// Blocks until the worker is idle and both files are written. If either write fails, the state is
// left as it was: pending lines stay pending, and a broken store stays broken and is tried again
// at the next EndFrame.
void AppEventRestoreStore::CompactNow(const Texts& queue) {
  if (!open_) return;
  WaitIdle();
  if (compaction_) {
    if (compaction_->stage == Compaction::Committed)
      FollowCompaction();
    else
      AbortCompaction();
  }
  // Completing a committed rewrite posts the closing of the old journal, so there may be a job to
  // wait for again.
  WaitIdle();
  const std::string text = SnapshotText(queue);
  const std::string header = restore_journal::HeaderLine(text);
  // The files hold this queue already when the journal is its header alone, the header of this
  // text (as at a quit that queued nothing): a rewrite would only wait for the disk.
  if (!broken_ && !compaction_ && pending_.empty() && journalBytes_ == header.size()) {
    const std::optional<std::string> journal = platform::Files::ReadText(journalPath_);
    if (journal && *journal == header) return;
  }
  // The next journal first: a kill after the restore file is replaced finds it.
  if (!platform::Files::WriteAtomic(nextPath_, header) ||
      !platform::Files::WriteAtomic(restorePath_, text)) {
    Warn("the restore file was not rewritten");
    return;
  }
  if (::rename(nextPath_.c_str(), journalPath_.c_str()) != 0)
    Warn("cannot rename " + nextPath_.string() + ": " + Why());
  platform::Files::SyncDirectory(folder_);
  // The open descriptor still points to the journal that the rename replaced; lines written there
  // would be lost, so the path is opened anew.
  if (journalFd_ >= 0) ::close(journalFd_);
  journalFd_ = ::open(journalPath_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  {
    std::lock_guard lock(mutex_);
    syncFds_ = {journalFd_};
  }
  journalBytes_ = header.size();
  restoreBytes_ = text.size();
  // The queue written above already contains these changes; appending their lines as well would
  // apply them twice.
  pending_.clear();
  broken_ = journalFd_ < 0;
}

// One thread runs the jobs singly in the order they were posted, which the flush, swap and close
// jobs depend on. The lock is released while a job runs, so the frame can post without waiting for
// the disk.
void AppEventRestoreStore::StartWorker() {
  stop_ = false;
  worker_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
      // Reached with no jobs only when stopping, so work queued before the stop is still done.
      if (jobs_.empty()) return;
      auto job = std::move(jobs_.front());
      jobs_.pop_front();
      busy_ = true;
      lock.unlock();
      job();
      lock.lock();
      busy_ = false;
      if (jobs_.empty()) idle_.notify_all();
    }
  });
}

// Does nothing when no thread was started; otherwise returns after the remaining jobs have run.
void AppEventRestoreStore::StopWorker() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

void AppEventRestoreStore::Post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

// An empty queue is not enough, since a job is taken off it before it runs; busy_ covers that
// time. A job must not call this, as it would wait for itself.
void AppEventRestoreStore::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

}  // namespace Kestrum::AppEvent
