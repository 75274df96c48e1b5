// The analytics restore file with its journal: any bytes give a queue. The input is a restore
// file and a journal parted by the first NUL byte; an odd first byte puts the restore file's own
// first line in front of the journal, so most inputs are replayed rather than left out. A journal
// that ends in a whole line gives the same queue with a torn line after it, and the queue written
// out again as a restore file with an empty journal reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/analytics/app_event_restore_journal.h"

namespace {

using namespace Kestrum::AppEvent;

std::string Texts(const restore_journal::Replayed& r) {
  std::string out;
  for (const auto& e : r.queue) out += (e ? restore_file::Element(*e) : "null") + "\n";
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool withHeader = (data[0] & 1) != 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto cut = input.find('\0');
  const std::string_view restore = input.substr(0, cut);
  std::string journal(cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1));
  if (withHeader) journal = restore_journal::HeaderLine(restore) + journal;

  const auto replayed = restore_journal::Replay(restore, journal);
  if (replayed.goodBytes > journal.size()) std::abort();
  if (!journal.empty() && journal.back() == '\n') {
    const auto torn = restore_journal::Replay(restore, journal + "+{\"Idx\":1");
    if (Texts(torn) != Texts(replayed)) std::abort();
  }
  std::vector<std::optional<AppEventSend>> queue(replayed.queue.begin(), replayed.queue.end());
  const std::string rewritten = restore_file::Write(queue);
  const auto again = restore_journal::Replay(rewritten, restore_journal::HeaderLine(rewritten));
  if (!again.journalApplies || Texts(again) != Texts(replayed)) std::abort();
  return 0;
}
