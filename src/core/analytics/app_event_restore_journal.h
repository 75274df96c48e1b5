#pragma once
// The journal beside the restore file: what changed in the queue since the restore file was last
// written, one line per change, so that a frame that queues or sends an event appends a line
// instead of rewriting the whole queue.
//
//   #AppEventRestore <bytes> <fnv-1a 64, hex>   the restore file these lines apply to
//   +{"Idx":3,"EventData":{...},"EventParam":null}   an event queued at the tail
//   -1 42                                        the event at position 1 (0: the head) left the
//                                                queue; 42 is its number ("-0" alone: a null entry)
//
// The first line names the restore file by its size and hash, so a journal that outlived a
// rewrite of the restore file (a kill between the two) is recognised and not replayed twice.
// A last line without its line end was cut off by a kill and is ignored.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analytics/app_event_records.h"

namespace Kestrum::AppEvent::restore_journal {

// Incremental FNV-1a 64 of the restore file's bytes.
class Fingerprint {
 public:
  void Add(std::string_view bytes);
  std::string HeaderLine() const;  // with its line end

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
  std::size_t size_ = 0;
};

std::string HeaderLine(std::string_view restoreFileText);
std::string AppendLine(std::string_view elementText);
std::string RemoveLine(std::size_t position, std::optional<int32_t> idx);

struct Replayed {
  // The restore file's queue with the journal applied.
  std::deque<std::optional<AppEventSend>> queue;
  bool restoreFileRead = false;       // the restore file was absent, empty or a JSON array
  bool journalApplies = false;        // the journal's first line names this restore file
  std::size_t changes = 0;            // journal lines applied
  std::size_t goodBytes = 0;          // the journal up to its last whole line
  std::vector<std::string> problems;  // one log line each
};

// The queue that a restore file and its journal describe. Nothing in the text can make it fail:
// a restore file that is not a queue counts as empty, a journal of another restore file is left
// out, a line that does not read adds a null entry (an event) or is skipped (a removal).
Replayed Replay(std::optional<std::string_view> restoreFile,
                std::optional<std::string_view> journal);

}  // namespace Kestrum::AppEvent::restore_journal
