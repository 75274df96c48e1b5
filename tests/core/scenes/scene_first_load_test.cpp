/*
 * Runs the start-up scene headless with a fake clock and in-memory preferences, then checks what
 * it leaves behind: the lobby in front, the packed configuration, started attribution and the
 * daily status report. A run object binds its services before it builds the start-up scene,
 * because that scene uses them as it starts, and unbinds them when it goes. The report cases
 * differ only in the stored login time, and each gets a fresh run.
 */
#include "core/scenes/scene_first_load.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "composition/first_scene_objects.h"
#include "core/di/app_services.h"
#include "core/scenes/scene_control_manager.h"
#include "core/util/global_setting.h"
#include "platform/clock/clock.h"
#include "platform/clock/date_time.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/time.h"
#include "platform/services/install_attribution.h"
#include "platform/services/platform_services.h"
#include "services/analytics/app_event_manager.h"
#include "support/headless_app.h"

namespace plumvale::test {
namespace {

constexpr int OFFSET = 9 * 3600;  // the device is nine hours east of UTC
// 2026-03-04 10:00 local.
const platform::SysTime NOW = platform::FromUnixSeconds(1772618400 - OFFSET);
// Local wall-clock seconds of 2026-03-03 23:59, as the app stores them.
constexpr std::int64_t YESTERDAY_2359 = 1772582340;
// Five minutes past local midnight, so in the same local day as NOW; in UTC this moment is still 3
// March, 15:05.
constexpr std::int64_t TODAY_0005 = 1772582700;
// Local midnight at the start of 2026-03-05, 14 hours after NOW.
constexpr std::int64_t TOMORROW = 1772668800;

class FirstLoadRun {
 public:
  explicit FirstLoadRun(std::optional<std::int64_t> lastLogin) : clock_(NOW, OFFSET) {
    platform::PlatformServicesOptions o;
    o.dataDirArgument = app_.DataDir();
    o.inMemoryPreferences = true;
    o.probeServer = false;
    o.installSettings = false;
    o.clock = &clock_;
    services_ = std::make_unique<platform::PlatformServices>(std::move(o));
    AppServices::Bind(services_.get());
    // With no value the key stays absent, which is how a first start looks.
    if (lastLogin) services_->Prefs().SetString("LastLoginTime", std::to_string(*lastLogin));
    platform::SceneManager::Register("Lobby", [](platform::Scene&) {
      platform::GameObject::Create("SceneLobby")->AddComponent<SceneClass>();
    });
    // The counter may already be above zero, so Reports() subtracts this starting value.
    reportsBefore_ = AppEventManager::Instance().dailyPlayerStatusEventCount;
    GlobalSetting::ConfigData = ConfigJson{};
    // A marker value, so the test can tell that start-up replaced the record.
    GlobalSetting::ConfigData.AppVersion = "stale";
    app_.BuildScene("FirstLoad", [](platform::Scene&) {
      BuildFirstSceneObjects();
      platform::GameObject::Create("SceneFirstLoad")->AddComponent<SceneFirstLoad>();
    });
  }
  // Unbound before the members are destroyed, so AppServices does not keep a pointer to dead
  // services.
  ~FirstLoadRun() { AppServices::Bind(nullptr); }

  int Reports() const {
    return AppEventManager::Instance().dailyPlayerStatusEventCount - reportsBefore_;
  }
  std::string Stored() { return services_->Prefs().GetString("LastLoginTime"); }
  HeadlessApp& App() { return app_; }
  platform::PlatformServices& Services() { return *services_; }

 private:
  // Members are destroyed in reverse order: the services go before the clock they point to, and
  // the app goes last.
  HeadlessApp app_;
  platform::FakeClock clock_;
  std::unique_ptr<platform::PlatformServices> services_;
  int reportsBefore_ = 0;
};

TEST(SceneFirstLoadTest, StartsIntoTheLobbyAndKeepsTheFirstScene) {
  FirstLoadRun run(std::nullopt);
  ASSERT_TRUE(run.App().StepUntil(
      [] { return SceneControlManager::Instance().CurrentSceneType == SceneType::Lobby; }, 200));
  run.App().StepUntil([] { return !SceneControlManager::Instance().IsLoadingScene; }, 200);
  platform::Scene* first = platform::SceneManager::GetSceneByName("FirstLoad");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsLoaded());
  EXPECT_NE(platform::GameObject::Find("SceneFirstLoad"), nullptr);
  EXPECT_EQ(platform::Time::TargetFrameRate(), GlobalSetting::FPS);
  // The packed build record replaced what was there before.
  EXPECT_EQ(GlobalSetting::ConfigData.AppVersion, "1.0.0");
  EXPECT_EQ(GlobalSetting::ConfigData.AppVersionNumber, 100000);
  EXPECT_TRUE(run.Services().Attribution().IsStarted());
  EXPECT_FALSE(run.Services().Prefs().GetString("SessionStartDateTime").empty());
}

TEST(SceneFirstLoadTest, DailyStatusOnTheFirstStartOfANewDay) {
  const struct {
    const char* what;
    std::optional<std::int64_t> stored;
    int reports;
  } cases[] = {
      {"first start", std::nullopt, 0},       {"stored 0", 0, 0},
      {"yesterday 23:59", YESTERDAY_2359, 1}, {"same day", TODAY_0005, 0},
      {"in the future", TOMORROW, 0},
  };
  for (const auto& c : cases) {
    FirstLoadRun run(c.stored);
    run.App().StepFrames(2);
    // Only a stored time from an earlier local day counts: 23:59 yesterday reports although just
    // over ten hours have passed, while 0 is handled like no login.
    EXPECT_EQ(run.Reports(), c.reports) << c.what;
    // Always overwritten with now (local wall-clock seconds of 2026-03-04 10:00).
    EXPECT_EQ(run.Stored(), "1772618400") << c.what;
  }
}

}  // namespace
}  // namespace plumvale::test
