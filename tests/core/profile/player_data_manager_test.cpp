// The player profile on a real preference file: what a first and a second start find, level
// progress, the purchase record, stored dates under another locale, and what survives a kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <locale>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "core/di/app_services.h"
#include "core/net/server_data_table.h"
#include "core/profile/player_data_manager.h"
#include "platform/clock/clock.h"
#include "platform/prefs/preferences.h"
#include "platform/services/platform_services.h"
#include "support/headless_app.h"
#include "support/temp_dir.h"

namespace {

using plumvale::BoosterType;
using plumvale::PlayerDataManager;
using plumvale::ServerDataTable;

void ResetStatics() {
  PlayerDataManager::deviceID.clear();
  PlayerDataManager::IsSeasonSpinEventRunning.Disconnect();
  ServerDataTable::MAX_LEVEL = 1400;
}

platform::PlatformServicesOptions Options(const std::filesystem::path& dataDir,
                                          const platform::Clock* clock) {
  platform::PlatformServicesOptions options;
  options.dataDirArgument = dataDir;
  options.assetsRoot = std::filesystem::path(PLUMVALE_SOURCE_DIR) / "assets";
  options.serverUrl = "";
  options.probeServer = false;
  options.clock = clock;
  return options;
}

// One start of the app on dataDir: the platform services, a fresh engine (unless the caller has
// one running) and the profile loaded.
class ProfileRun {
 public:
  explicit ProfileRun(const std::filesystem::path& dataDir, const platform::Clock* clock = nullptr,
                      bool ownEngine = true)
      : app_(ownEngine ? std::make_unique<plumvale::test::HeadlessApp>() : nullptr),
        services_(Options(dataDir, clock)) {
    ResetStatics();
    plumvale::AppServices::Bind(&services_);
    services_.Reachability().SetStatus(platform::NetStatus::Offline);
    PlayerDataManager::Instance().LoadProfile();
  }
  ~ProfileRun() { plumvale::AppServices::Bind(nullptr); }
  PlayerDataManager& Profile() { return PlayerDataManager::Instance(); }
  platform::Preferences& Prefs() { return services_.Prefs(); }

 private:
  std::unique_ptr<plumvale::test::HeadlessApp> app_;
  platform::PlatformServices services_;
};

class ProfileTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetStatics(); }
  plumvale::test::TempDir folder;
  std::filesystem::path data = folder / "data";
};

TEST_F(ProfileTest, FirstStartHasTheNewPlayerDefaultsAndTheSecondStartKnowsThePlayer) {
  platform::FakeClock clock;
  platform::DateTime firstLogin;
  {
    ProfileRun run(data, &clock);
    PlayerDataManager& p = run.Profile();
    EXPECT_EQ(p.Coin(), 0);
    EXPECT_EQ(p.BoosterCount, (std::array<std::int32_t, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(p.CurrentLevelNo, 1);
    EXPECT_FALSE(p.AllLevelCleared);
    EXPECT_TRUE(p.IsOnSoundBGM);
    EXPECT_TRUE(p.IsOnSoundEffect);
    EXPECT_TRUE(p.IsFirstPlayer);
    EXPECT_TRUE(p.IsFirstAppInstall);
    EXPECT_TRUE(p.IsFirstSession);
    EXPECT_EQ(p.PayCount, 0);
    EXPECT_TRUE(p.RecentPurchasesIndices().empty());
    EXPECT_EQ(PlayerDataManager::firstGameLaunchTick, 1'767'225'600);
    firstLogin = p.lastLoginDateTime;
    // A player on level 1 stores empty score tables.
    p.SaveLocalScoreAndStarPoint();
    EXPECT_EQ(run.Prefs().GetString("LvS"), "[]");
    EXPECT_EQ(run.Prefs().GetString("LvP"), "[]");
  }
  clock.Advance(std::chrono::hours(30));
  {
    ProfileRun run(data, &clock);
    PlayerDataManager& p = run.Profile();
    EXPECT_FALSE(p.IsFirstPlayer);
    EXPECT_FALSE(p.IsFirstAppInstall);
    EXPECT_FALSE(p.IsFirstSession);
    // The previous run's login, not this one's; the first launch stays the first.
    EXPECT_EQ(p.lastLoginDateTime, firstLogin);
    EXPECT_EQ(PlayerDataManager::firstGameLaunchTick, 1'767'225'600);
    EXPECT_EQ(p.Coin(), 0);
    EXPECT_EQ(p.CurrentLevelNo, 1);
  }
}

TEST_F(ProfileTest, UpdateLevelScoreMovesOnlyTheNewestLevelAndStopsAtTheLastOne) {
  struct Case {
    const char* name;
    int current;
    bool allCleared;
    int maxLevel;
    bool eventRunning;
    int gid;
    int wantLevel;
    bool wantAllCleared;
    bool wantBonus;
    bool wantSeasonal;
  };
  const Case cases[] = {
      {"newest 10, no event", 10, false, 1400, false, 10, 11, false, true, false},
      {"newest 10, event", 10, false, 1400, true, 10, 11, false, true, false},
      {"newest 15, no event", 15, false, 1400, false, 15, 16, false, false, false},
      {"newest 15, event", 15, false, 1400, true, 15, 16, false, false, true},
      {"replay of 20", 25, false, 1400, true, 20, 25, false, false, false},
      {"a level not reached yet", 25, false, 1400, true, 30, 25, false, false, false},
      {"newest is the last level", 30, false, 30, false, 30, 30, true, true, false},
      {"the last level again", 30, true, 30, true, 30, 30, true, false, false},
      {"the limit came down", 40, false, 30, false, 40, 40, true, true, false},
  };
  ProfileRun run(data);
  PlayerDataManager& p = run.Profile();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.CurrentLevelNo = c.current;
    p.AllLevelCleared = c.allCleared;
    p.isBonusLevelClear = false;
    p.isSeansonSpinEventLevelClear = false;
    ServerDataTable::MAX_LEVEL = c.maxLevel;
    const bool running = c.eventRunning;
    PlayerDataManager::IsSeasonSpinEventRunning.Connect([running] { return running; });

    p.UpdateLevelScore(c.gid, 5000, 2);

    EXPECT_EQ(p.CurrentLevelNo, c.wantLevel);
    EXPECT_EQ(p.AllLevelCleared, c.wantAllCleared);
    EXPECT_EQ(p.isBonusLevelClear, c.wantBonus);
    EXPECT_EQ(p.isSeansonSpinEventLevelClear, c.wantSeasonal);
    // Stored at once, not only in memory.
    EXPECT_EQ(run.Prefs().GetInt("LocalGid"), c.wantLevel);
    EXPECT_EQ(run.Prefs().GetBool("AllClearedLevel"), c.wantAllCleared);
  }
}

TEST_F(ProfileTest, ScoresKeepTheBestResultOfEachLevelUpToTheCurrentOne) {
  {
    ProfileRun run(data);
    PlayerDataManager& p = run.Profile();
    p.UpdateLevelScore(1, 3000, 2);
    p.UpdateLevelScore(2, 4000, 3);
    p.UpdateLevelScore(1, 1000, 1);  // a worse replay keeps the best
    p.UpdateLevelScore(3, 2500, 1);
    EXPECT_EQ(run.Prefs().GetString("LvS"), "[3000,4000,2500]");
    EXPECT_EQ(run.Prefs().GetString("LvP"), "[2,3,1]");
  }
  ProfileRun run(data);
  EXPECT_EQ(run.Profile().CurrentLevelNo, 4);
  EXPECT_EQ(run.Profile().dicPlayedLevelScore[2], 4000);
  EXPECT_EQ(run.Profile().dicPlayedLevelStarPoint[3], 1);
}

TEST_F(ProfileTest, SixPurchasesKeepTheLastFiveOldestFirst) {
  {
    ProfileRun run(data);
    for (int product : {11, 12, 13, 14, 15, 16}) run.Profile().RecordPurchasedProduct(product);
    run.Profile().PayCount = 6;
    run.Profile().SavePayInfo();
    EXPECT_EQ(run.Prefs().GetString("P_RecentPurchases"), "12,13,14,15,16");
  }
  ProfileRun run(data);
  EXPECT_EQ(run.Profile().RecentPurchasesIndices(),
            (std::vector<std::int32_t>{12, 13, 14, 15, 16}));
  EXPECT_EQ(run.Profile().PayCount, 6);
  EXPECT_TRUE(run.Profile().IsPayUser());
}

// Numbers written the way much of Europe writes them: a decimal comma, points between thousands.
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

// Switches the C++ and, where the machine has one, the C locale for the test's lifetime.
class ForeignLocale {
 public:
  ForeignLocale()
      : previousCxx_(std::locale::global(std::locale(std::locale(), new CommaDecimals))) {
    previousC_ = std::setlocale(LC_ALL, nullptr);
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "tr_TR.UTF-8", "ru_RU.UTF-8"}) {
      if (std::setlocale(LC_ALL, name) != nullptr) {
        cName_ = name;
        break;
      }
    }
  }
  ~ForeignLocale() {
    std::setlocale(LC_ALL, previousC_.c_str());
    std::locale::global(previousCxx_);
  }
  const std::string& CName() const { return cName_; }

 private:
  std::locale previousCxx_;
  std::string previousC_;
  std::string cName_;
};

TEST_F(ProfileTest, StoredDatesAndAmountsReadBackTheSameUnderAnotherLocale) {
  ForeignLocale locale;
  RecordProperty("c_locale", locale.CName().empty() ? "none installed" : locale.CName());
  // 2026-03-04 17:05:09 at +05:30: day and month would swap in a locale's short date.
  platform::FakeClock clock(platform::SysTime{} + std::chrono::seconds(1'772'624'109), 19'800);
  const platform::DateTime noAdSeen{2025, 11, 7, 8, 9, 10, 0, 0};
  platform::DateTime bonusAt;
  platform::DateTime loginAt;
  {
    ProfileRun run(data, &clock);
    run.Profile().SetDailyBonusReceived();
    bonusAt = run.Profile().lastRecvDailyBonusDateTime;
    loginAt = platform::LocalNow(clock);
    run.Profile().SaveNoAdPopupLastSeenDate(noAdSeen);
    run.Profile().PayTotalDollar = 1234.99f;
    run.Profile().SavePayInfo();
    EXPECT_EQ(run.Prefs().GetString("LastDailyBonus"), "2026-03-04T17:05:09+05:30");
  }
  clock.Advance(std::chrono::hours(2));
  ProfileRun run(data, &clock);
  run.Profile().LoadLastDailyBonusDate();
  EXPECT_EQ(run.Profile().lastRecvDailyBonusDateTime, bonusAt);
  EXPECT_EQ(run.Profile().lastLoginDateTime, loginAt);
  EXPECT_FALSE(run.Profile().IsFirstAppInstall);
  EXPECT_EQ(run.Profile().GetNoAdPopupLastSeenDate(), noAdSeen);
  EXPECT_FLOAT_EQ(run.Profile().PayTotalDollar, 1234.99f);
}

// A child process plays on the profile and reports each change once the operation returned
// (and so had flushed); the parent kills it with SIGKILL at a random moment and reads the file.
// Every reported value must be there, and the file must open, never be set aside as corrupt.
TEST_F(ProfileTest, CoinsBoostersAndProgressSurviveAKillAfterAFlush) {
  constexpr int TRIALS = 200;
  std::mt19937 random(20);
  // In memory: the thousand synced commits of the run do not wait on a busy disk.
  const plumvale::test::TempDir inMemory(plumvale::test::TempDir::Where::Memory);
  const std::filesystem::path dataDir = inMemory.path();
  const std::filesystem::path prefsFile = dataDir / "prefs.sqlite";
  enum Field : std::int32_t { CoinField, HammerField, LevelField };
  const char* const KEYS[] = {"CCC", "Booster_0", "LocalGid"};
  std::array<std::int32_t, 3> reported{0, 1, 1};  // the last value each child reported
  // The children run on a copy of this engine: no temp folder of their own to leave behind.
  plumvale::test::HeadlessApp app;
  for (int trial = 0; trial < TRIALS; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      {
        ProfileRun run(dataDir, nullptr, false);
        ServerDataTable::MAX_LEVEL = 1'000'000;
        PlayerDataManager& p = run.Profile();
        auto report = [&](Field field, std::int32_t value) {
          const std::int32_t message[2] = {field, value};
          return write(pipeFds[1], message, sizeof message) == sizeof message;
        };
        // What this start read comes first: the parent checks it against the file.
        bool open = report(CoinField, p.Coin()) && report(HammerField, p.BoosterCount[0]) &&
                    report(LevelField, p.CurrentLevelNo);
        while (open) {
          p.IncreaseCoin(1);
          open = report(CoinField, p.Coin());
          p.UpdateBoosterData(BoosterType::Hammer, p.BoosterCount[0] + 1);
          open = open && report(HammerField, p.BoosterCount[0]);
          p.UpdateLevelScore(p.CurrentLevelNo, 100, 1);
          open = open && report(LevelField, p.CurrentLevelNo);
        }
      }
      _exit(0);
    }
    close(pipeFds[1]);
    // The start's three values, then one to eight changes; then the kill, wherever it lands.
    const int messages = 3 + std::uniform_int_distribution<int>(1, 8)(random);
    for (int i = 0; i < messages; ++i) {
      std::int32_t message[2] = {0, 0};
      ASSERT_EQ(read(pipeFds[0], message, sizeof message), static_cast<ssize_t>(sizeof message));
      ASSERT_GE(message[0], 0);
      ASSERT_LE(message[0], 2);
      if (i < 3) {
        EXPECT_EQ(message[1], reported[message[0]]) << "read at start: " << KEYS[message[0]];
      }
      reported[message[0]] = message[1];
    }
    if (random() % 2) usleep(static_cast<useconds_t>(random() % 400));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto prefs = platform::Preferences::OpenFile(prefsFile.string());
    ASSERT_FALSE(std::filesystem::exists(prefsFile.string() + ".corrupt"));
    for (int f = 0; f < 3; ++f) {
      const std::int32_t stored = prefs->GetInt(KEYS[f], f == CoinField ? 0 : 1);
      // At least what was reported (the child may have gone further before the kill landed).
      EXPECT_GE(stored, reported[f]) << KEYS[f];
      reported[f] = stored;
    }
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace
