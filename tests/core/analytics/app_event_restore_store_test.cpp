// The restore file and its journal on disk: every state a kill can leave reads back as the whole
// queue, and a rewrite that runs over several frames keeps the pair true after every frame.
#include "core/analytics/app_event_restore_store.h"

#include <random>

#include <gtest/gtest.h>

#include "platform/files/files.h"
#include "support/temp_dir.h"

namespace Kestrum::AppEvent {
namespace {

using plumvale::test::TempDir;
using Store = AppEventRestoreStore;

// Sets just the number and the name; the other fields keep their defaults, which is enough because
// the queues are compared by name.
AppEventSend Named(const std::string& name, int32_t idx) {
  AppEventSend s;
  s.Idx = idx;
  s.EventData.EvName = name;
  return s;
}

std::string Element(const std::string& name, int32_t idx) {
  return restore_file::Element(Named(name, idx));
}

// Numbers events from 1 by position, so "b" is 2 in the snapshot of {a, b} but 1 in that of {b,
// c}. Removal lines built by hand have to use the number from the snapshot they apply to.
std::string Snapshot(const std::vector<std::string>& names) {
  std::vector<std::optional<AppEventSend>> queue;
  for (std::size_t i = 0; i < names.size(); ++i)
    queue.emplace_back(Named(names[i], static_cast<int32_t>(i + 1)));
  return restore_file::Write(queue);
}

// Shows an unreadable event as "(null)", so a comparison checks that its place is kept as well as
// the order of the others.
std::vector<std::string> Names(const restore_journal::Replayed& r) {
  std::vector<std::string> out;
  for (const auto& e : r.queue) out.push_back(e ? e->EventData.EvName : "(null)");
  return out;
}

// What the files hold, as a kill at each step of the work leaves them.
TEST(AppEventRestoreStore, EveryStateAKillLeavesReadsBackAsTheQueue) {
  const std::string s1 = Snapshot({"a", "b"});
  const std::string s2 = Snapshot({"b", "c"});
  // A header is computed from the full text of a restore file and ties the journal to it. A
  // journal whose header belongs to other text is not replayed.
  const std::string h1 = restore_journal::HeaderLine(s1);
  const std::string h2 = restore_journal::HeaderLine(s2);
  const std::string addC = restore_journal::AppendLine(Element("c", 3));
  const std::string addD = restore_journal::AppendLine(Element("d", 4));
  // A removal names the position in the queue at that moment and the event's number: here position
  // 0, number 1.
  const std::string dropA = restore_journal::RemoveLine(0, 1);
  struct Case {
    const char* what;
    std::optional<std::string> restore, journal, next;
    std::vector<std::string> expected;
  };
  // s2 is what s1 becomes after addC and dropA: {a, b}, then {a, b, c}, then {b, c}. During a
  // rewrite the old journal matches s1 and the next one matches s2, so whichever restore file is
  // present has one journal that completes it to {b, c, d}. A last line without its newline is
  // ignored, even "-0", which looks like the start of a removal. In the unreadable event case the
  // broken line still takes a slot: {a, b, (null)}, then {b, (null)}, then {b, (null), c}.
  const Case cases[] = {
      {"no files", {}, {}, {}, {}},
      {"journal over the restore file", s1, h1 + addC + dropA, {}, {"b", "c"}},
      {"journal without a restore file", {}, restore_journal::HeaderLine("") + addC, {}, {"c"}},
      {"torn last line", s1, h1 + addC + addD.substr(0, 20), {}, {"a", "b", "c"}},
      {"torn removal", s1, h1 + addC + "-0", {}, {"a", "b", "c"}},
      {"journal of another restore file", s1, h2 + addD, {}, {"a", "b"}},
      {"rewrite written, restore file not yet replaced",
       s1,
       h1 + addC + dropA + addD,
       h2 + addD,
       {"b", "c", "d"}},
      {"restore file replaced, journal not yet renamed",
       s2,
       h1 + addC + dropA + addD,
       h2 + addD,
       {"b", "c", "d"}},
      {"rewrite done", s2, h2 + addD, {}, {"b", "c", "d"}},
      {"an unreadable event keeps its place",
       s1,
       h1 + "+{\"Idx\":\n-0 1\n" + addC,
       {},
       {"b", "(null)", "c"}},
      {"removals of nothing are skipped", s1, h1 + "-7 1\n-x\n?\n" + addC, {}, {"a", "b", "c"}},
      {"an unreadable restore file counts as empty",
       "\xEF\xBB\xBF[{",
       restore_journal::HeaderLine("\xEF\xBB\xBF[{") + addC,
       {},
       {"c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    auto put = [&](const char* name, const std::optional<std::string>& text) {
      // A missing value leaves the file absent, which is a different state from an empty file.
      if (text) platform::Files::WriteAtomic(dir / name, *text);
    };
    put("AppEventRestore.json", c.restore);
    put("AppEventRestore.journal", c.journal);
    put("AppEventRestore.journal.next", c.next);
    // Read has to be tried before Open, because Open tidies the files and the state left by the
    // kill would be gone.
    EXPECT_EQ(Names(Store::Read(dir.path(), "AppEventRestore")), c.expected);
    {
      // The inner scope destroys the store before the files are inspected.
      Store store;
      EXPECT_EQ(Names(store.Open(dir.path(), "AppEventRestore")), c.expected);
    }
    // Opening settled the pair: one restore file, one journal of whole lines.
    EXPECT_FALSE(platform::Files::Exists(dir / "AppEventRestore.journal.next"));
    // A journal must exist after opening even in the case that began with no files, and a torn
    // tail must be gone so that the next append starts on a fresh line.
    auto journal = platform::Files::ReadText(dir / "AppEventRestore.journal");
    ASSERT_TRUE(journal);
    EXPECT_EQ(journal->back(), '\n');
    EXPECT_EQ(Names(Store::Read(dir.path(), "AppEventRestore")), c.expected);
  }
}

// Random appends and removals, a small journal limit so rewrites keep starting and completing:
// after every frame the files read back as the queue held in memory.
TEST(AppEventRestoreStore, TheFilesHoldTheQueueAfterEveryFrameWhileRewritesRun) {
  TempDir dir;
  Store store;
  store.Open(dir.path(), "AppEventRestore");
  store.SetLimits({.journalBytes = 2000});
  // texts and names run parallel to the queue inside the store: index i means the same event in
  // all of them, so each append or removal has to change both.
  Store::Texts texts;
  std::deque<std::string> names;
  // The fixed seed makes each run produce the same sequence, so a failing frame number can be
  // reproduced.
  std::mt19937 random(3);
  int32_t idx = 0;
  int rewrites = 0;
  for (int frame = 0; frame < 400; ++frame) {
    const int changes = static_cast<int>(random() % 6);
    for (int i = 0; i < changes; ++i) {
      // About two changes in three are appends, so the queue tends to grow, and an empty queue
      // always gets one. Frames with no changes still call EndFrame, which lets a rewrite advance
      // without new journal lines.
      if (names.empty() || random() % 3 != 0) {
        ++idx;
        const std::string name = "e" + std::to_string(idx);
        auto text = std::make_shared<const std::string>(Element(name, idx));
        store.Appended(*text);
        texts.push_back(text);
        names.push_back(name);
      } else {
        // Removes the front event or the one behind it, so removal is also tested away from
        // position 0.
        const std::size_t at = names.size() > 1 && random() % 2 ? 1 : 0;
        // The store is told before the erasures, while index at still finds the event. The number
        // comes from the name: "e12" gives 12.
        store.Removed(at, std::stoi(names[at].substr(1)), texts[at]);
        texts.erase(texts.begin() + static_cast<std::ptrdiff_t>(at));
        names.erase(names.begin() + static_cast<std::ptrdiff_t>(at));
      }
    }
    // Taken before EndFrame so that a change from compacting to not compacting counts as one
    // finished rewrite.
    const bool wasCompacting = store.IsCompacting();
    store.EndFrame(texts);
    store.WaitForWorker();  // the files are read here while nothing writes them
    if (wasCompacting && !store.IsCompacting()) ++rewrites;
    const auto onDisk = Store::Read(dir.path(), "AppEventRestore");
    ASSERT_EQ(Names(onDisk), std::vector<std::string>(names.begin(), names.end()))
        << "frame " << frame;
    EXPECT_TRUE(onDisk.journalApplies);
  }
  // Without this check the test could pass with a limit that never let a rewrite finish.
  EXPECT_GT(rewrites, 3);
  store.CompactNow(texts);
  EXPECT_EQ(store.JournalBytes(),
            platform::Files::ReadText(dir / "AppEventRestore.journal")->size());
  // Reads the restore file alone, without the journal, to show that CompactNow moved the whole
  // queue into it.
  const auto restored =
      restore_file::Read(*platform::Files::ReadText(dir / "AppEventRestore.json"));
  ASSERT_TRUE(restored);
  EXPECT_EQ(restored->size(), names.size());
}

}  // namespace
}  // namespace Kestrum::AppEvent
