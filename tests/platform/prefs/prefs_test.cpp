#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/files/files.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "support/temp_dir.h"

using platform::Preferences;

namespace {

void ExpectKindsAndDefaults(Preferences& p) {
  EXPECT_FALSE(p.HasKey("CCC"));
  EXPECT_FALSE(p.TryGetInt("CCC"));
  EXPECT_EQ(p.GetInt("CCC", 5), 5);
  p.SetInt("CCC", 0);
  EXPECT_TRUE(p.HasKey("CCC"));
  EXPECT_EQ(p.TryGetInt("CCC"), 0);  // a stored 0 is not "absent"
  EXPECT_EQ(p.GetInt("CCC", 5), 0);
  p.SetFloat("P_Total", 12.99f);
  p.SetString("LvS", "[0,1]");
  p.SetBool("NoAdsEnabled", true);
  EXPECT_FLOAT_EQ(p.GetFloat("P_Total"), 12.99f);
  EXPECT_EQ(p.GetString("LvS"), "[0,1]");
  EXPECT_TRUE(p.GetBool("NoAdsEnabled"));
  // Another kind reads as absent.
  EXPECT_EQ(p.GetInt("LvS", -1), -1);
  EXPECT_EQ(p.GetString("CCC", "none"), "none");
  p.SetString("LvS", "");
  EXPECT_EQ(p.TryGetString("LvS"), "");
  p.DeleteKey("LvS");
  EXPECT_FALSE(p.HasKey("LvS"));
}

}  // namespace

TEST(Preferences, InMemoryKindsAndDefaults) {
  auto p = Preferences::InMemory();
  ExpectKindsAndDefaults(*p);
  EXPECT_TRUE(p->Flush());
  EXPECT_FALSE(p->HasUnflushedChanges());
}

TEST(Preferences, FileKeepsFlushedValuesAcrossRuns) {
  plumvale::test::TempDir dir;
  auto file = (dir / "prefs.sqlite").string();
  {
    auto p = Preferences::OpenFile(file);
    ExpectKindsAndDefaults(*p);
    p->SetString("text", std::string("a\0b", 3));
    EXPECT_TRUE(p->Flush());
  }
  {
    auto p = Preferences::OpenFile(file);
    EXPECT_EQ(p->TryGetInt("CCC"), 0);
    EXPECT_FLOAT_EQ(p->GetFloat("P_Total"), 12.99f);
    EXPECT_TRUE(p->GetBool("NoAdsEnabled"));
    EXPECT_FALSE(p->HasKey("LvS"));
    EXPECT_EQ(p->GetString("text"), std::string("a\0b", 3));
    p->DeleteAll();
    p->SetInt("after", 1);
  }  // the destructor flushes
  auto p = Preferences::OpenFile(file);
  EXPECT_FALSE(p->HasKey("CCC"));
  EXPECT_EQ(p->GetInt("after"), 1);
}

// Operations that each flush, held in a batch, reach the file in one write: a second store on
// the same file sees none of them until the outermost batch ends, then all of them.
TEST(Preferences, ABatchWritesItsFlushesOnceAtItsEnd) {
  plumvale::test::TempDir dir;
  auto file = (dir / "prefs.sqlite").string();
  auto p = Preferences::OpenFile(file);
  auto onDisk = [&file](const char* key) { return Preferences::OpenFile(file)->GetInt(key, -1); };
  const int writes = p->WriteCount();
  {
    Preferences::Batch outer(*p);
    p->SetInt("CCC", 300);
    EXPECT_TRUE(p->Flush());
    {
      Preferences::Batch inner(*p);
      p->SetInt("Booster_0", 3);
      EXPECT_TRUE(p->Flush());
    }
    p->SetInt("P_Count", 1);
    EXPECT_TRUE(p->Flush());
    EXPECT_EQ(p->WriteCount(), writes);
    for (const char* key : {"CCC", "Booster_0", "P_Count"}) EXPECT_EQ(onDisk(key), -1) << key;
    EXPECT_EQ(p->GetInt("CCC"), 300);  // reads see the writes at once
  }
  EXPECT_EQ(p->WriteCount(), writes + 1);
  EXPECT_EQ(onDisk("CCC"), 300);
  EXPECT_EQ(onDisk("Booster_0"), 3);
  EXPECT_EQ(onDisk("P_Count"), 1);
  // A batch whose operations asked for no flush writes nothing at its end.
  {
    Preferences::Batch quiet(*p);
    p->SetInt("unflushed", 1);
  }
  EXPECT_EQ(p->WriteCount(), writes + 1);
  EXPECT_TRUE(p->HasUnflushedChanges());
}

TEST(Preferences, DamagedFileIsMovedAsideAndStoreStartsEmpty) {
  platform::Log::SetEcho(false);
  plumvale::test::TempDir dir;
  auto file = dir / "prefs.sqlite";
  ASSERT_TRUE(platform::Files::WriteAtomic(file, std::string(4096, 'x')));
  auto p = Preferences::OpenFile(file.string());
  EXPECT_FALSE(p->HasKey("CCC"));
  p->SetInt("CCC", 3);
  EXPECT_TRUE(p->Flush());
  EXPECT_TRUE(platform::Files::Exists(file.string() + ".corrupt"));
  platform::Log::SetEcho(true);
}

// A child flushes whole generations of values in a loop and is killed at some moment; every
// value a finished flush wrote must be there, and never a mix of two generations. Saving in the
// background, a generation counts as finished once FlushAndWait returned (what a credited
// purchase waits for); the ones only handed over between may or may not be there, but whole.
TEST(Preferences, SurvivesKillBetweenAndDuringFlushes) {
  constexpr int KEYS = 200;
  for (bool background : {false, true}) {
    SCOPED_TRACE(background ? "saving in the background" : "saving on the caller's thread");
    plumvale::test::TempDir dir;
    auto file = (dir / "prefs.sqlite").string();
    for (int round = 0; round < 3; ++round) {
      int pipeFds[2];
      ASSERT_EQ(pipe(pipeFds), 0);
      pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        close(pipeFds[0]);
        auto p = Preferences::OpenFile(file);
        if (background) p->SaveInBackground();
        for (int gen = p->GetInt("gen", 0) + 1;; ++gen) {
          for (int k = 0; k < KEYS; ++k) p->SetInt("k" + std::to_string(k), gen);
          p->SetString("blob", std::string(20000, static_cast<char>('a' + gen % 26)));
          p->SetInt("gen", gen);
          if (background && gen % 2 == 1) {
            if (!p->Flush()) _exit(3);
            continue;
          }
          if (!(background ? p->FlushAndWait() : p->Flush())) _exit(3);
          if (write(pipeFds[1], &gen, sizeof gen) != static_cast<ssize_t>(sizeof gen)) _exit(4);
          // Unflushed changes that the kill may lose.
          p->SetInt("unflushed", gen);
        }
      }
      close(pipeFds[1]);
      int reported = 0;
      int gen = 0;
      // Let it run a varying number of flushes, then kill it wherever it is.
      for (int i = 0; i < 5 + round * 7; ++i) {
        ASSERT_EQ(read(pipeFds[0], &gen, sizeof gen), static_cast<ssize_t>(sizeof gen));
        reported = gen;
      }
      kill(child, SIGKILL);
      int status = 0;
      waitpid(child, &status, 0);
      close(pipeFds[0]);
      ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself: " << status;

      auto p = Preferences::OpenFile(file);
      int stored = p->GetInt("gen", -1);
      EXPECT_GE(stored, reported);
      for (int k = 0; k < KEYS; ++k) ASSERT_EQ(p->GetInt("k" + std::to_string(k), -1), stored) << k;
      EXPECT_EQ(p->GetString("blob"), std::string(20000, static_cast<char>('a' + stored % 26)));
      EXPECT_FALSE(platform::Files::Exists(file + ".corrupt"));
    }
  }
}

namespace {

// Saves into a map and fails while asked to, as a full disk would.
class FlakyBackend final : public platform::PreferenceBackend {
 public:
  struct Disk {
    std::map<std::string, platform::PreferenceValue> values;
    bool failing = false;
    int saves = 0;
  };
  explicit FlakyBackend(Disk& disk) : disk_(disk) {}
  std::map<std::string, platform::PreferenceValue> Load() override { return disk_.values; }
  bool Save(const std::map<std::string, std::optional<platform::PreferenceValue>>& changes,
            bool deleteAllFirst) override {
    ++disk_.saves;
    if (disk_.failing) return false;
    if (deleteAllFirst) disk_.values.clear();
    for (const auto& [key, value] : changes) {
      if (value)
        disk_.values[key] = *value;
      else
        disk_.values.erase(key);
    }
    return true;
  }

 private:
  Disk& disk_;
};

}  // namespace

TEST(Preferences, BackgroundSavesReachTheFileInOrderAndAcrossRuns) {
  plumvale::test::TempDir dir;
  auto file = (dir / "prefs.sqlite").string();
  {
    auto p = Preferences::OpenFile(file);
    p->SaveInBackground();
    for (int i = 1; i <= 50; ++i) {
      p->SetInt("coins", i);
      p->SetInt("k" + std::to_string(i % 7), i);
      if (i == 20) p->DeleteKey("k3");
      EXPECT_TRUE(p->Flush());
      EXPECT_EQ(p->GetInt("coins"), i);  // reads never wait for the disk
    }
    EXPECT_TRUE(p->FlushAndWait());
    EXPECT_FALSE(p->HasUnflushedChanges());
    p->SetString("last", "unflushed");
  }  // the destructor flushes and waits
  auto p = Preferences::OpenFile(file);
  EXPECT_EQ(p->GetInt("coins"), 50);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(p->GetInt("k" + std::to_string(k)), 50 - (50 - k) % 7);
  EXPECT_EQ(p->GetString("last"), "unflushed");
}

TEST(Preferences, ABackgroundSaveThatFailedIsKeptAndSavedWithTheNext) {
  platform::Log::SetEcho(false);
  FlakyBackend::Disk disk;
  {
    Preferences p(std::make_unique<FlakyBackend>(disk));
    p.SaveInBackground();
    disk.failing = true;
    p.SetInt("coins", 100);
    EXPECT_TRUE(p.Flush());  // handed over; the failure is not known yet
    EXPECT_FALSE(p.FlushAndWait());
    EXPECT_TRUE(p.HasUnflushedChanges());
    p.SetInt("gems", 3);
    EXPECT_FALSE(p.Flush());  // reports the failure, keeps both
    EXPECT_FALSE(p.FlushAndWait());
    EXPECT_TRUE(disk.values.empty());
    disk.failing = false;
    p.DeleteKey("gems");
    EXPECT_TRUE(p.FlushAndWait());  // what failed and what came after, saved together
    EXPECT_FALSE(p.HasUnflushedChanges());
    EXPECT_EQ(disk.values.size(), 1u);
    EXPECT_TRUE(p.Flush());
  }
  EXPECT_EQ(std::get<std::int32_t>(disk.values.at("coins")), 100);
  platform::Log::SetEcho(true);
}

namespace {

// Saves into a map, each save held at a gate until the test opens it: a disk that is slow to sync.
class GatedBackend final : public platform::PreferenceBackend {
 public:
  struct Disk {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, platform::PreferenceValue> values;
    bool open = false;
    int waitingAtGate = 0;

    void SetOpen(bool o) {
      {
        std::lock_guard lock(mutex);
        open = o;
      }
      changed.notify_all();
    }
    void WaitForASaveAtTheGate() {
      std::unique_lock lock(mutex);
      changed.wait(lock, [this] { return waitingAtGate > 0; });
    }
    std::optional<std::int32_t> Int(const std::string& key) {
      std::lock_guard lock(mutex);
      auto it = values.find(key);
      if (it == values.end()) return std::nullopt;
      return std::get<std::int32_t>(it->second);
    }
  };
  explicit GatedBackend(Disk& disk) : disk_(disk) {}
  std::map<std::string, platform::PreferenceValue> Load() override { return {}; }
  bool Save(const std::map<std::string, std::optional<platform::PreferenceValue>>& changes,
            bool deleteAllFirst) override {
    std::unique_lock lock(disk_.mutex);
    ++disk_.waitingAtGate;
    disk_.changed.notify_all();
    disk_.changed.wait(lock, [this] { return disk_.open; });
    --disk_.waitingAtGate;
    if (deleteAllFirst) disk_.values.clear();
    for (const auto& [key, value] : changes) {
      if (value)
        disk_.values[key] = *value;
      else
        disk_.values.erase(key);
    }
    return true;
  }

 private:
  Disk& disk_;
};

}  // namespace

// Flush never waits for the disk, but FlushAndWait (a purchase about to be finished at the store)
// and closing the store (quit) do: neither returns while a save handed over is still on its way,
// and the close saves what was set after the last flush too.
TEST(Preferences, FlushAndWaitAndTheCloseWaitForASaveStillOnItsWay) {
  GatedBackend::Disk disk;
  auto p = std::make_unique<Preferences>(std::make_unique<GatedBackend>(disk));
  p->SaveInBackground();
  p->SetInt("coins", 10);
  EXPECT_TRUE(p->Flush());
  disk.WaitForASaveAtTheGate();
  p->SetInt("coins", 20);
  p->SetInt("gems", 1);
  EXPECT_TRUE(p->Flush());  // waits behind the first, on no one's frame
  EXPECT_TRUE(p->HasUnflushedChanges());
  EXPECT_FALSE(disk.Int("coins"));

  auto waited = std::async(std::launch::async, [&] { return p->FlushAndWait(); });
  EXPECT_EQ(waited.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
  disk.SetOpen(true);
  EXPECT_TRUE(waited.get());
  EXPECT_EQ(disk.Int("coins"), 20);
  EXPECT_EQ(disk.Int("gems"), 1);
  EXPECT_FALSE(p->HasUnflushedChanges());

  disk.SetOpen(false);
  p->SetInt("coins", 30);
  EXPECT_TRUE(p->Flush());
  disk.WaitForASaveAtTheGate();
  p->SetInt("gems", 2);  // set after the last flush: the close saves it
  std::thread quit([&] { p.reset(); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(disk.Int("coins"), 20);
  disk.SetOpen(true);
  quit.join();
  EXPECT_EQ(disk.Int("coins"), 30);
  EXPECT_EQ(disk.Int("gems"), 2);
}
