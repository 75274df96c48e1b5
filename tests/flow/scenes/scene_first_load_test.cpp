/*
 * Starts the game headless from its first scene and checks what that start leaves behind: the
 * loaded lobby, the daily status report, the age prompt and the resource packs. A fixture object
 * binds its own platform services, with a fake clock, preferences held in memory and chosen
 * environment values, before it builds the scene. A test then steps frames until the state it
 * needs is reached. Singletons and static fields outlive a run, so the fixture takes a baseline,
 * overwrites or resets those it depends on.
 */
#include "flow/scenes/scene_first_load.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "composition/first_scene_objects.h"
#include "core/analytics/app_event_manager.h"
#include "core/debug/debug.h"
#include "core/di/app_services.h"
#include "core/scenes/scene_control_manager.h"
#include "core/util/global_setting.h"
#include "flow/agegate/popup_vf_google_families_policy.h"
#include "flow/bundles/bundle_manager.h"
#include "platform/clock/clock.h"
#include "platform/clock/date_time.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/time.h"
#include "platform/services/install_attribution.h"
#include "platform/services/platform_services.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "support/headless_app.h"
#include "support/log_capture.h"
#include "support/loopback_server.h"
#include "support/pack_host.h"

namespace plumvale::test {
namespace {

// Stored login times are local wall-clock seconds, while the clock takes UTC, so the offset is
// subtracted once: 1772618400 - 32400 = 1772586000, which is 01:00 UTC and 10:00 local on the same
// date.
constexpr int OFFSET = 9 * 3600;  // the device is nine hours east of UTC
// 2026-03-04 10:00 local.
const platform::SysTime NOW = platform::FromUnixSeconds(1772618400 - OFFSET);
// Local wall-clock seconds of 2026-03-03 23:59, as the app stores them.
constexpr std::int64_t YESTERDAY_2359 = 1772582340;
// Five minutes after local midnight, 1772582400 + 300.
constexpr std::int64_t TODAY_0005 = 1772582700;
// The next local midnight, 1772582400 + 86400, so it lies 14 hours after NOW.
constexpr std::int64_t TOMORROW = 1772668800;

class FirstLoadRun {
 public:
  // An empty policyUrl or packHost means that the variable is unset, not that it is set to an
  // empty text.
  explicit FirstLoadRun(std::optional<std::int64_t> lastLogin, std::string policyUrl = "",
                        std::string packHost = "")
      : clock_(NOW, OFFSET) {
    platform::PlatformServicesOptions o;
    // The strings are captured by value because the lookup is kept in the options and can be
    // called after the constructor's parameters are gone.
    o.env = [policyUrl, packHost](const std::string& name) -> std::optional<std::string> {
      if (name == "PLUMVALE_AGEGATE_POLICY_URL" && !policyUrl.empty()) return policyUrl;
      if (name == "PLUMVALE_RESOURCES_PACK_HOST_DEV" && !packHost.empty()) return packHost;
      return std::nullopt;
    };
    o.dataDirArgument = app_.DataDir();
    // Nothing stored by one run reaches the next, so a run without lastLogin really is a first
    // start.
    o.inMemoryPreferences = true;
    o.probeServer = false;
    o.installSettings = false;
    o.clock = &clock_;
    services_ = std::make_unique<platform::PlatformServices>(std::move(o));
    // Probing is switched off above, so a run that has a pack host gets its network status set by
    // hand.
    if (!packHost.empty()) services_->Reachability().SetStatus(platform::NetStatus::Verified);
    // Must come before BuildScene, so that the scene's components find these services when they
    // start.
    AppServices::Bind(services_.get());
    app_.Engine().AddPhaseHook(platform::FramePhase::Input, [this] { services_->Update(); });
    // Tests for presence, not for value: a stored 0 is written as "0", which differs from having
    // no key.
    if (lastLogin) services_->Prefs().SetString("LastLoginTime", std::to_string(*lastLogin));
    platform::SceneManager::Register("Lobby", [](platform::Scene&) {
      platform::GameObject::Create("SceneLobby")->AddComponent<SceneClass>();
    });
    // The count belongs to a singleton shared by all runs in the process, so Reports() gives the
    // difference from here.
    reportsBefore_ = AppEventManager::Instance().dailyPlayerStatusEventCount;
    GlobalSetting::ConfigData = ConfigJson{};
    // A value that the start has to replace, which shows that the build record was really read.
    GlobalSetting::ConfigData.AppVersion = "stale";
    app_.BuildScene("FirstLoad", [](platform::Scene&) {
      BuildFirstSceneObjects();
      platform::GameObject::Create("SceneFirstLoad")->AddComponent<SceneFirstLoad>();
    });
  }
  ~FirstLoadRun() {
    // Unbinds before the members are destroyed, so the global binding never points at dead
    // services.
    AppServices::Bind(nullptr);
    Quillon::VF::PopupVFGoogleFamiliesPolicy::ResetForRun();
  }

  int Reports() const {
    return AppEventManager::Instance().dailyPlayerStatusEventCount - reportsBefore_;
  }
  std::string Stored() { return services_->Prefs().GetString("LastLoginTime"); }
  HeadlessApp& App() { return app_; }
  platform::PlatformServices& Services() { return *services_; }

 private:
  // Members are destroyed in reverse order: the services go before the clock they hold a pointer
  // to, and the app goes last.
  HeadlessApp app_;
  platform::FakeClock clock_;
  std::unique_ptr<platform::PlatformServices> services_;
  int reportsBefore_ = 0;
};

TEST(SceneFirstLoadTest, StartsIntoTheLobbyAndKeepsTheFirstScene) {
  FirstLoadRun run(std::nullopt);
  ASSERT_TRUE(run.App().StepUntil(
      [] { return SceneControlManager::Instance().CurrentSceneType == SceneType::Lobby; }, 200));
  // The current scene type can already be Lobby while loading is still under way, so the loading
  // flag is waited for as well.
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

// The calendar day decides, not the time elapsed: 23:59 is 10 h 1 min before NOW and reports,
// 00:05 is 9 h 55 min before and does not. A missing, zero or future time reports nothing.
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
    EXPECT_EQ(run.Reports(), c.reports) << c.what;
    // Always overwritten with now (local wall-clock seconds of 2026-03-04 10:00).
    EXPECT_EQ(run.Stored(), "1772618400") << c.what;
  }
}

TEST(SceneFirstLoadTest, WithoutAPolicyEndpointTheAgeIsNotAsked) {
  LogCapture log;
  FirstLoadRun run(std::nullopt);
  run.App().StepFrames(5);
  EXPECT_EQ(platform::GameObject::Find("PopupVFGoogleFamiliesPolicy"), nullptr);
  EXPECT_FALSE(run.Services().Prefs().HasKey("QGFP_Ages"));
  // Checks both ways: the line must appear in a debug build and must be absent otherwise.
  EXPECT_EQ(log.Contains("age gate: no policy endpoint set; the age is not asked"),
            Debug::isDebugBuild());
}

TEST(SceneFirstLoadTest, ThePolicyEndpointAsksTheAgeOverTheLobby) {
  // Declared before the run, so the server outlives the services that send requests to it.
  LoopbackServer policy;
  policy.server.Post("/policy", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"popup_on_android":1})", "application/json");
  });
  policy.Start();
  FirstLoadRun run(std::nullopt, policy.Url("/policy"));
  platform::Ref<Quillon::VF::PopupVFGoogleFamiliesPolicy> gate;
  ASSERT_TRUE(run.App().StepUntil(
      [&] {
        // Headless frames can pass faster than the loopback reply arrives, so each check gives
        // HTTP a moment.
        run.Services().Http().Wait(0.005);
        if (platform::GameObject* go = platform::GameObject::Find("PopupVFGoogleFamiliesPolicy"))
          gate = go->GetComponent<Quillon::VF::PopupVFGoogleFamiliesPolicy>();
        // Waits for both conditions, since the prompt and the lobby may arrive in either order.
        return gate && gate->ObjView && gate->ObjView->ActiveSelf() &&
               SceneControlManager::Instance().CurrentSceneType == SceneType::Lobby;
      },
      400));
  // Moved into the lobby, the prompt is still up, with the packed English texts.
  EXPECT_FALSE(gate->TextInputAge->text.empty());
  EXPECT_FALSE(gate->TextButtonAccept->text.empty());
  ASSERT_TRUE(gate->ButtonAccept);
  // The button stays disabled until an age has been entered.
  EXPECT_FALSE(gate->ButtonAccept->interactable());
  auto* field = gate->ObjView->GetComponentInChildren<platform::InputField>();
  ASSERT_NE(field, nullptr);
  field->SetText("9");
  EXPECT_TRUE(gate->ButtonAccept->interactable());
  gate->ButtonAccept->onClick.Invoke();
  run.App().StepFrames(1);
  // The reference turns false once the prompt has been destroyed, so accepting must have closed it
  // within one frame.
  EXPECT_FALSE(gate);
  EXPECT_EQ(run.Services().Prefs().GetInt("QGFP_Ages"), 9);
  EXPECT_EQ(Quillon::VF::PopupVFGoogleFamiliesPolicy::Age(), 9);
}

TEST(SceneFirstLoadTest, ResourcePacksOnlyWithAPackHost) {
  {
    // The inner block ends this run before the second begins, so two sets of services are never
    // bound at once.
    LogCapture log;
    FirstLoadRun run(std::nullopt);
    run.App().StepFrames(5);
    EXPECT_FALSE(BundleManager::instance);
    EXPECT_EQ(
        log.Contains("resource packs: no pack host set; the game runs on its built-in assets"),
        Debug::isDebugBuild());
  }
  PackHost host;
  host.Add("episode_1");
  host.Publish();
  FirstLoadRun run(std::nullopt, "", host.Url());
  ASSERT_TRUE(run.App().StepUntil(
      [&] {
        run.Services().Http().Wait(0.005);
        return BundleManager::instance && BundleManager::instance->isReady();
      },
      400));
  // Ready means that the published manifest is loaded; the next check wants its local copy on disk
  // too.
  EXPECT_TRUE(BundleManager::instance->Manifest()->Has("episode_1"));
  EXPECT_TRUE(std::filesystem::exists(run.Services().Locations().dataFolder /
                                      BundleManager::LocalManifestFileName));
}

}  // namespace
}  // namespace plumvale::test
