// The analytics client against plumvale-server on a loopback port: what reaches the service, in
// which order, and that nothing queued is lost across failures and restarts.
#include "core/analytics/app_event_mgr.h"

#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/analytics/analytics_run.h"
#include "core/analytics/app_event_restore_store.h"
#include "platform/files/files.h"
#include "support/loopback_server.h"
#include "support/temp_dir.h"

extern char** environ;

namespace Kestrum::AppEvent {
namespace {

using plumvale::test::AnalyticsRun;
using plumvale::test::LocalServer;
using plumvale::test::LoopbackServer;
using plumvale::test::TempDir;
using json = nlohmann::json;

AppEventMgr& Client() { return AppEventMgr::Instance(); }

bool Drained() { return Client().Queue().empty() && !Client().IsSending(); }

// The queue that the restore file and its journal hold.
restore_journal::Replayed OnDisk(const std::filesystem::path& data) {
  return AppEventRestoreStore::Read(data, "AppEventRestore");
}

TEST(AppEventMgr, FirstStartSendsSessionStartAndEventsInOrder) {
  TempDir dir;
  LocalServer server(dir / "server.sqlite");
  AnalyticsRun run(dir / "data", server.Host());
  AppEventLogger logger;
  AppEventMgr::Initialize("user-1", &logger);
  AppEventMgr::Event("daily_spin", std::vector<EvParam>{EvParam("is_paid_spin", 1)});
  AppEventMgr::Event("interstitial_ads_impression", std::vector<EvParam>{});
  AppEventMgr::Event("", std::nullopt);  // no name: dropped
  AppEventMgr::RegisterEvent();
  ASSERT_TRUE(run.StepUntil(Drained));

  const std::string device = run.Services().DeviceServices().UniqueDeviceId();
  const auto bodies = server.storage.Reports("appevent");
  ASSERT_EQ(bodies.size(), 4u);
  EXPECT_EQ(bodies[0], R"({"ev_name":"session_start","user_id":"user-1","p_user_id":")" + device +
                           R"(","params":null})");
  EXPECT_EQ(server.Names(),
            (std::vector<std::string>{"session_start", "daily_spin", "interstitial_ads_impression",
                                      "registered"}));
  EXPECT_EQ(server.Events()[2].at("params"), json::array());
  // The queue on disk is empty again.
  EXPECT_TRUE(OnDisk(dir / "data").queue.empty());
}

TEST(AppEventMgr, WithoutHostOrBeforeInitialisationNothingIsQueued) {
  TempDir dir;
  AnalyticsRun run(dir / "data", "");
  AppEventMgr::Event("daily_spin", std::nullopt);  // before initialisation
  EXPECT_TRUE(Client().Queue().empty());
  AppEventMgr::Initialize("user-1", nullptr);
  AppEventMgr::Event("daily_spin", std::nullopt);
  EXPECT_TRUE(Client().Queue().empty());
  EXPECT_FALSE(platform::Files::Exists(Client().RestorePath()));
}

// A service that fails a set number of times, noting the game time of every attempt.
class FlakyService {
 public:
  FlakyService() {
    service_.server.Put(
        "/api/appevent", [this](const httplib::Request& req, httplib::Response& res) {
          std::lock_guard lock(mutex_);
          attempts_.push_back({gameTime.load(), json::parse(req.body).at("ev_name")});
          if (failuresLeft > 0) {
            --failuresLeft;
            res.status = status;
          } else {
            res.status = 200;
          }
          res.set_content(R"({"status":"ok","error":null})", "application/json");
        });
    service_.Start();
  }
  ~FlakyService() { service_.Stop(); }
  std::string Host() const { return service_.Url(""); }
  // Steps the run, telling the service the game time of each frame.
  bool StepUntil(AnalyticsRun& run, const std::function<bool()>& pred, int maxFrames = 20000) {
    for (int i = 0; !pred(); ++i) {
      if (i >= maxFrames) return false;
      gameTime = run.GameTime();
      run.Step();
    }
    return true;
  }
  struct Attempt {
    double time;
    std::string name;
  };
  std::vector<Attempt> Attempts() {
    std::lock_guard lock(mutex_);
    return attempts_;
  }
  std::atomic<int> failuresLeft{0};
  std::atomic<int> status{503};

 private:
  std::atomic<double> gameTime{0};
  plumvale::test::LoopbackServer service_;
  std::mutex mutex_;
  std::vector<Attempt> attempts_;
};

TEST(AppEventMgr, FailedUploadsWaitLongerEachTimeThenTheNextGoesAtOnce) {
  TempDir dir;
  FlakyService service;
  AnalyticsRun run(dir / "data", service.Host());
  service.failuresLeft = 3;
  AppEventMgr::Initialize("user-1", nullptr);
  AppEventMgr::Event("daily_spin", std::nullopt);  // queued behind the failing head
  EXPECT_EQ(Client().Queue().size(), 2u);
  ASSERT_TRUE(service.StepUntil(run, Drained));
  // session_start failed at t0, t0+3, t0+9 and passed at t0+18; daily_spin went at once.
  auto attempts = service.Attempts();
  ASSERT_EQ(attempts.size(), 5u);
  const double t0 = attempts[0].time;
  const double slack = 3.0 / 50;
  const double expected[] = {0, 3, 9, 18};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(attempts[i].name, "session_start");
    EXPECT_NEAR(attempts[i].time - t0, expected[i], slack);
  }
  EXPECT_EQ(attempts[4].name, "daily_spin");
  EXPECT_NEAR(attempts[4].time - attempts[3].time, 0, slack);
  EXPECT_EQ(Client().RetryCount(), 0);

  // The wait starts again at 3 s; 408 and 429 are failures to retry, not refusals.
  for (int code : {408, 429, 500}) {
    SCOPED_TRACE(code);
    service.status = code;
    service.failuresLeft = 1;
    const std::size_t before = service.Attempts().size();
    AppEventMgr::Event("giftbox_opened", std::nullopt);
    ASSERT_TRUE(service.StepUntil(run, Drained));
    attempts = service.Attempts();
    ASSERT_EQ(attempts.size(), before + 2);
    EXPECT_NEAR(attempts[before + 1].time - attempts[before].time, 3, slack);
  }
}

TEST(AppEventMgr, TheRetryWaitStopsGrowingAtOneMinute) {
  TempDir dir;
  FlakyService service;
  AnalyticsRun run(dir / "data", service.Host());
  platform::Time::SetTimeScale(20.f);
  service.failuresLeft = 22;
  AppEventMgr::Initialize("user-1", nullptr);
  ASSERT_TRUE(service.StepUntil(run, Drained));
  platform::Time::SetTimeScale(1.f);
  const auto attempts = service.Attempts();
  ASSERT_EQ(attempts.size(), 23u);
  std::vector<double> waits;
  for (std::size_t i = 1; i < attempts.size(); ++i)
    waits.push_back(std::round(attempts[i].time - attempts[i - 1].time));
  for (std::size_t i = 0; i < waits.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(waits[i], std::min(3.0 * static_cast<double>(i + 1), 60.0), 1.0);
  }
}

TEST(AppEventMgr, ARefusedEventIsDroppedAndTheNextIsSent) {
  TempDir dir;
  LocalServer server(dir / "server.sqlite");
  AnalyticsRun run(dir / "data", server.Host());
  AppEventMgr::Initialize("user-1", nullptr);
  AppEventMgr::Event("too_big", std::vector<EvParam>{EvParam("blob", std::string(70000, 'x'))});
  AppEventMgr::Event("daily_spin", std::nullopt);
  ASSERT_TRUE(run.StepUntil(Drained));
  EXPECT_EQ(server.Names(), (std::vector<std::string>{"session_start", "daily_spin"}));
  EXPECT_EQ(Client().RetryCount(), 0);
}

// Queueing writes nothing; the end of the frame appends the frame's events to the journal and
// leaves the restore file as it was; pausing rewrites it with the whole queue.
TEST(AppEventMgr, TheFramesEventsReachTheJournalAtItsEnd) {
  TempDir dir;
  AnalyticsRun run(dir / "data", LoopbackServer::ClosedHost());
  AppEventMgr::Initialize("", nullptr);
  for (int i = 0; i < 5; ++i) AppEventMgr::Event("daily_spin", std::nullopt);
  run.Step();
  Client().OnApplicationPause(true);
  const auto restoreFile = platform::Files::ReadText(Client().RestorePath());
  ASSERT_TRUE(restoreFile);
  EXPECT_EQ(restore_file::Read(*restoreFile)->size(), 5u);

  const std::size_t before = OnDisk(dir / "data").queue.size();
  for (int i = 0; i < 3; ++i) AppEventMgr::Event("daily_spin", std::nullopt);
  EXPECT_TRUE(Client().HasUnsavedChanges());
  EXPECT_EQ(OnDisk(dir / "data").queue.size(), before);
  run.Step();
  EXPECT_FALSE(Client().HasUnsavedChanges());
  const auto onDisk = OnDisk(dir / "data");
  EXPECT_EQ(onDisk.queue.size(), Client().Queue().size());
  EXPECT_EQ(onDisk.queue.size(), before + 3);
  EXPECT_EQ(platform::Files::ReadText(Client().RestorePath()), restoreFile);
}

// A quit rewrites the restore file only when it has something new: with nothing queued since the
// files were written, they stay as they are and nothing waits for the disk.
TEST(AppEventMgr, AQuitRewritesTheRestoreFileOnlyWhenTheQueueChanged) {
  TempDir dir;
  const std::filesystem::path data = dir / "data";
  // A rewrite makes a new file: another inode, or the same number with another change time.
  auto inode = [&](const char* name) {
    struct stat st {};
    if (::stat((data / name).c_str(), &st) != 0) return std::string();
    return std::to_string(st.st_ino) + "/" + std::to_string(st.st_ctim.tv_sec) + "." +
           std::to_string(st.st_ctim.tv_nsec);
  };
  struct Run {
    const char* what;
    int events;
    bool rewritten;
  };
  const Run runs[] = {{"the first run writes the files", 0, true},
                      {"a run that queued nothing", 0, false},
                      {"another such run", 0, false},
                      {"a run that queued an event", 1, true}};
  std::string restore, journal;
  for (const Run& r : runs) {
    {
      AnalyticsRun run(data, LoopbackServer::ClosedHost());
      AppEventMgr::Initialize("", nullptr);
      for (int i = 0; i < r.events; ++i) AppEventMgr::Event("daily_spin", std::nullopt);
      run.Step();
      Client().OnApplicationQuit();
    }
    EXPECT_EQ(inode("AppEventRestore.json") != restore, r.rewritten) << r.what;
    EXPECT_EQ(inode("AppEventRestore.journal") != journal, r.rewritten) << r.what;
    restore = inode("AppEventRestore.json");
    journal = inode("AppEventRestore.journal");
    EXPECT_FALSE(restore.empty()) << r.what;
  }
  EXPECT_EQ(OnDisk(data).queue.size(), 1u);
}

// Queues events against a service that is down; they stay in the restore file.
void QueueOffline(const std::filesystem::path& data, const std::vector<std::string>& names) {
  AnalyticsRun run(data, LoopbackServer::ClosedHost());
  AppEventMgr::Initialize("", nullptr);  // no user id: no session_start
  for (const auto& name : names) AppEventMgr::Event(name, std::nullopt);
  run.StepUntil([] { return Client().RetryCount() >= 1; });
}

TEST(AppEventMgr, ARestartSendsTheRestoredQueueInFileOrderFirst) {
  TempDir dir;
  QueueOffline(dir / "data", {"first", "second", "third"});
  EXPECT_EQ(OnDisk(dir / "data").queue.size(), 3u);
  LocalServer server(dir / "server.sqlite");
  AnalyticsRun run(dir / "data", server.Host());
  AppEventMgr::Initialize("user-1", nullptr);
  ASSERT_TRUE(run.StepUntil(Drained));
  EXPECT_EQ(server.Names(),
            (std::vector<std::string>{"first", "second", "third", "session_start"}));
}

TEST(AppEventMgr, AnUnreadableRestoreFileStillStartsTheSession) {
  for (const char* text :
       {"[{\"Idx\":", "\xEF\xBB\xBF[null,7,{\"Idx\":1}]", "garbage", "{\"Idx\":1}", "[]"}) {
    SCOPED_TRACE(text);
    TempDir dir;
    platform::Files::CreateDirectory(dir / "data");
    platform::Files::WriteAtomic(dir / "data" / "AppEventRestore.json", std::string_view(text));
    LocalServer server(dir / "server.sqlite");
    AnalyticsRun run(dir / "data", server.Host());
    AppEventMgr::Initialize("user-1", nullptr);
    ASSERT_TRUE(run.StepUntil(Drained));
    EXPECT_EQ(server.Names(), (std::vector<std::string>{"session_start"}));
  }
}

TEST(AppEventMgr, AThousandEventsQueuedOfflineAreAllDeliveredOnce) {
  TempDir dir;
  const int port = LoopbackServer::ClosedPort();
  const std::string host = "http://127.0.0.1:" + std::to_string(port);
  AnalyticsRun run(dir / "data", host);
  AppEventMgr::Initialize("user-1", nullptr);
  for (int i = 0; i < 1000; ++i)
    AppEventMgr::Event("offline", std::vector<EvParam>{EvParam("n", int32_t{i})});
  run.StepUntil([] { return Client().RetryCount() >= 2; });
  EXPECT_EQ(Client().Queue().size(), 1001u);

  LocalServer server(dir / "server.sqlite", port);  // the service comes back
  platform::Time::SetTimeScale(10.f);               // past the retry wait
  ASSERT_TRUE(run.StepUntil(Drained, 100000));
  platform::Time::SetTimeScale(1.f);
  const auto events = server.Events();
  ASSERT_EQ(events.size(), 1001u);
  EXPECT_EQ(events[0].at("ev_name"), "session_start");
  for (int i = 0; i < 1000; ++i)
    ASSERT_EQ(events[static_cast<std::size_t>(i) + 1].at("params")[0].at("numeric_value"), i);
}

TEST(AppEventMgr, AFullQueueDropsItsOldestEvent) {
  TempDir dir;
  AnalyticsRun run(dir / "data", LoopbackServer::ClosedHost());
  AppEventMgr::Initialize("", nullptr);
  // A restore file of a full queue, then one more event.
  std::vector<std::optional<AppEventSend>> full;
  for (std::size_t i = 0; i < AppEventMgr::MAX_QUEUED_EVENTS; ++i) {
    AppEventSend s;
    s.Idx = static_cast<int32_t>(i + 1);
    s.EventData.EvName = "e" + std::to_string(i);
    full.emplace_back(std::move(s));
  }
  platform::Files::WriteAtomic(Client().RestorePath(), restore_file::Write(full));
  AppEventMgr::Initialize("", nullptr);
  ASSERT_EQ(Client().Queue().size(), AppEventMgr::MAX_QUEUED_EVENTS);
  ASSERT_TRUE(Client().IsSending());
  AppEventMgr::Event("newest", std::nullopt);
  const auto& q = Client().Queue();
  ASSERT_EQ(q.size(), AppEventMgr::MAX_QUEUED_EVENTS);
  EXPECT_EQ(q.front()->EventData.EvName, "e0");  // on its way: kept
  EXPECT_EQ(q[1]->EventData.EvName, "e2");
  EXPECT_EQ(q.back()->EventData.EvName, "newest");
  // The files say the same once the frame has ended.
  run.Step();
  const auto onDisk = OnDisk(dir / "data");
  ASSERT_EQ(onDisk.queue.size(), AppEventMgr::MAX_QUEUED_EVENTS);
  EXPECT_EQ(onDisk.queue[0]->EventData.EvName, "e0");
  EXPECT_EQ(onDisk.queue[1]->EventData.EvName, "e2");
  EXPECT_EQ(onDisk.queue.back()->EventData.EvName, "newest");
}

// The child side of the kill test: queues numbered events while uploading, noting each number
// once the frame that queued it has ended (the frame's end writes the restore file), until it is
// killed.
TEST(AppEventMgrKillChild, QueueUntilKilled) {
  const char* data = std::getenv("PLUMVALE_ANALYTICS_CHILD_DATA");
  const char* host = std::getenv("PLUMVALE_ANALYTICS_CHILD_HOST");
  const char* trial = std::getenv("PLUMVALE_ANALYTICS_CHILD_TRIAL");
  if (!data || !host || !trial) GTEST_SKIP() << "runs only as the kill test's child";
  AnalyticsRun run(data, host);
  // Rewrites of the restore file every few events, so that kills land in them too.
  Client().SetRestoreLimits({.journalBytes = 2048});
  AppEventMgr::Initialize("", nullptr);
  std::ofstream noted(std::string(data) + "/queued.txt", std::ios::app);
  for (int n = 0;; ++n) {
    const std::string id = std::string(trial) + ":" + std::to_string(n);
    AppEventMgr::Event("kill_test", std::vector<EvParam>{EvParam("id", id)});
    run.Step();
    noted << id << std::endl;
  }
}

// Lines the killed runs have noted as queued so far.
size_t NotedLines(const std::filesystem::path& data) {
  std::ifstream noted(data / "queued.txt");
  size_t n = 0;
  for (std::string line; std::getline(noted, line);) ++n;
  return n;
}

TEST(AppEventMgr, KilledDuringUploadsLosesNoQueuedEvent) {
  TempDir dir;
  LocalServer server(dir / "server.sqlite");
  const std::filesystem::path data = dir / "data";
  platform::Files::CreateDirectory(data);
  platform::Files::CreateDirectory(dir / "tmp");
  char self[4096];
  const ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(len, 0);
  self[len] = '\0';
  std::mt19937 random(7);
  constexpr int TRIALS = 200;
  for (int trial = 0; trial < TRIALS; ++trial) {
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e)
      if (std::string_view(*e).substr(0, 7) != "TMPDIR=") envText.emplace_back(*e);
    // The child's own temp folders die with it: keep them inside this test's folder.
    envText.push_back("TMPDIR=" + (dir / "tmp").string());
    envText.push_back("PLUMVALE_ANALYTICS_CHILD_DATA=" + data.string());
    envText.push_back("PLUMVALE_ANALYTICS_CHILD_HOST=" + server.Host());
    envText.push_back("PLUMVALE_ANALYTICS_CHILD_TRIAL=" + std::to_string(trial));
    std::vector<char*> envp;
    for (auto& t : envText) envp.push_back(t.data());
    envp.push_back(nullptr);
    std::string filter = "--gtest_filter=AppEventMgrKillChild.QueueUntilKilled";
    char* argv[] = {self, filter.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, self, &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Killed at a random moment once the child has queued its first event, however slowly it
    // starts (a sanitizer build takes far longer to get there).
    const size_t before = NotedLines(data);
    for (int wait = 0; wait < 2000 && NotedLines(data) == before; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 60));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself in trial " << trial;
  }
  // The next start sends what the killed runs left queued.
  AnalyticsRun run(data, server.Host());
  AppEventMgr::Initialize("", nullptr);
  ASSERT_TRUE(run.StepUntil(Drained, 200000));

  std::set<std::string> delivered;
  for (const auto& e : server.Events()) delivered.insert(e.at("params")[0].at("string_value"));
  std::ifstream noted(data / "queued.txt");
  std::string id;
  int queued = 0;
  std::set<int> trialsWithEvents;
  while (std::getline(noted, id)) {
    ++queued;
    trialsWithEvents.insert(std::stoi(id.substr(0, id.find(':'))));
    EXPECT_TRUE(delivered.count(id)) << id << " was queued but never delivered";
  }
  EXPECT_GT(queued, TRIALS);
  EXPECT_GT(trialsWithEvents.size(), TRIALS / 2u);
}

}  // namespace
}  // namespace Kestrum::AppEvent
