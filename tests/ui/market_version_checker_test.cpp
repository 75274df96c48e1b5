/*
 * Checks how a store version is found, compared with the app's own and turned into an update
 * banner. The first tests call the comparison and the page scan directly with fixed strings. The
 * later ones run the whole path: a local game server serves a saved store page, the bound services
 * fetch it while frames are stepped, and the checker sets its state from the result. Services are
 * bound globally, so each of those tests must unbind them before they go out of scope.
 */
#include "ui/market_version_checker.h"

#include <fstream>
#include <sstream>

#include "core/di/app_services.h"
#include "core/util/global_setting.h"
#include "platform/services/platform_services.h"
#include "server/game_server.h"
#include "server/sqlite_storage.h"
#include "support/temp_dir.h"
#include "ui/banners/banner_manager.h"
#include "ui/ui_manager.h"
#include "ui_fixture.h"

namespace plumvale::test {
namespace {

std::string Fixture(const char* name) {
  std::ifstream in(std::string(PLUMVALE_TEST_DIR) + "/fixtures/pages/store/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

using State = MarketVersionChecker::VersionState;

class MarketVersion : public UiTest {
 protected:
  // Gives each case its own component, so a state or an opened banner from one comparison cannot
  // pass for the result of the next.
  MarketVersionChecker* MakeChecker() {
    return platform::GameObject::Create("MarketVersionChecker")
        ->AddComponent<MarketVersionChecker>();
  }
};

TEST_F(MarketVersion, ComparesPartByPartAndOpensTheBannerForANewerStore) {
  struct Case {
    const char* app;
    const char* store;
    State state;
  } cases[] = {
      {"1.2.10", "1.2.9", State::None},
      {"1.2.9", "1.3.0", State::OldVersion},
      {"1.2.3", "1.2.3", State::EqualMarketVersion},
      {"1.2.3", "1.2.3.4", State::EqualMarketVersion},
      {"1.2.3", "1.3", State::None},
      {"1.2", "1.3.0", State::None},
      {"1.2.9", " 1 . 3 . 0 ", State::OldVersion},
      {"1.2.3", "", State::None},
      {"1.2.3", "x.2.4", State::None},  // an unreadable part counts 0
  };
  for (const Case& c : cases) {
    MarketVersionChecker* checker = MakeChecker();
    checker->currentVersion = c.app;
    // Hands the version over as the finished page request would, so no network is needed.
    checker->versionReady(c.store);
    EXPECT_EQ(checker->CurrentVersionState, c.state) << c.app << " / " << c.store;
    EXPECT_EQ(checker->bannerOpened, c.state == State::OldVersion) << c.app << " / " << c.store;
  }
}

// The scan returns the text as it stands in the page, blanks included ("2 . 0"), and leaves it to
// the comparison to drop them. No match is nullopt rather than an empty string.
TEST_F(MarketVersion, ScansTheStorePage) {
  EXPECT_EQ(MarketVersionChecker::MatchStorePage(Fixture("com.plumvale.match3.html")), "1.3.0");
  EXPECT_EQ(MarketVersionChecker::MatchStorePage(Fixture("com.plumvale.nomarker.html")),
            std::nullopt);
  const struct {
    const char* page;
    std::optional<std::string> found;
  } cases[] = {
      {"Current Version</div><span><div><span>2.0.1</span></div>", "2.0.1"},
      {"Current Version</div><span a=1 b=2><div><span c>2 . 0</span></div>", "2 . 0"},
      // The shortest text wins; a line break inside does not match; a broken first candidate
      // leaves the next one.
      {"Current Version</div><span><div><span>1</span></div>2</span></div>", "1"},
      {"Current Version</div><span><div><span>1\n</span></div>", std::nullopt},
      {"Current Version</div><span><p>Current Version</div><span><div><span>3</span></div>", "3"},
      {"Current Version</div><span", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(MarketVersionChecker::MatchStorePage(c.page), c.found);
  // A page of megabytes with many near misses is one pass.
  std::string big;
  for (int i = 0; i < 100000; ++i) big += "Current Version</div><span x><div><span y>";
  big += "9.9.9</span></div>";
  // The first marker already starts a valid candidate, and its text runs on to the only closing
  // tags at the very end. The result therefore begins with the second "Current Version" and not
  // with 9.9.9.
  EXPECT_EQ(MarketVersionChecker::MatchStorePage(big)->substr(0, 6), "Curren");
}

TEST_F(MarketVersion, FetchesTheStorePageFromTheConfiguredHost) {
  // Declared first so that it is destroyed last, after the storage and the services that keep
  // files in it.
  TempDir dir;
  server::SqliteStorage storage((dir.path() / "server.sqlite").string());
  server::GameServerOptions options;
  options.pagesDir = std::string(PLUMVALE_TEST_DIR) + "/fixtures/pages";
  server::GameServer server(storage, options);
  ASSERT_TRUE(server.Start()) << server.Error();

  platform::PlatformServicesOptions o;
  o.dataDirArgument = dir.path() / "data";
  o.inMemoryPreferences = true;
  o.probeServer = false;
  o.installSettings = false;
  const std::string host = "http://127.0.0.1:" + std::to_string(server.Port());
  // Captures the host by value, because the options are moved into the services and the function
  // lives on there. All other names give nullopt, so the machine's own environment cannot change
  // the test.
  o.env = [host](const std::string& name) -> std::optional<std::string> {
    if (name == "PLUMVALE_STORE_PAGE_HOST") return host;
    return std::nullopt;
  };
  platform::PlatformServices services(std::move(o));
  AppServices::Bind(&services);
  // Updates the services in every frame's input phase, so replies are handled as the frames step.
  app.Engine().AddPhaseHook(platform::FramePhase::Input, [&] { services.Update(); });
  // The configuration is global; it is kept here and put back at the end for the tests that
  // follow.
  const ConfigJson saved = GlobalSetting::ConfigData;
  GlobalSetting::ConfigData.AppVersion = "1.2.9";

  MarketVersionChecker* checker = MakeChecker();
  checker->Initialize();
  EXPECT_EQ(checker->appBundleId, "com.plumvale.match3");
  EXPECT_TRUE(app.StepUntil(
      [&] {
        // The reply comes over a real socket, so each check also waits briefly for it instead of
        // using up the steps at once.
        services.Http().Wait(0.005);
        return checker->storeVersionReady;
      },
      2000));
  // 1.3.0 is newer than 1.2.9: the second part settles it, and the smaller third part does not
  // count.
  EXPECT_EQ(checker->GetStoreVersion(), "1.3.0");
  EXPECT_EQ(checker->CurrentVersionState, State::OldVersion);
  EXPECT_TRUE(checker->bannerOpened);
  // The update banner's store button opens the page the check read.
  EXPECT_EQ(UIManager::StoreURL(), checker->AndroidUrl + checker->appBundleId);
  EXPECT_EQ(UIManager::StoreURL(), host + "/store/apps/details?id=com.plumvale.match3");

  // In the level editor the store is never asked.
  InScene(SceneType::MapTool);
  // The host and the services are still in place, so only the scene type can be what keeps this
  // checker from asking.
  MarketVersionChecker* editor = MakeChecker();
  editor->Initialize();
  app.StepFrames(5);
  EXPECT_FALSE(editor->storeVersionReady);

  GlobalSetting::ConfigData = saved;
  AppServices::Bind(nullptr);
}

// Without a host AndroidUrl stays empty and no request is made, yet the store button still needs
// an address and uses the public one.
TEST_F(MarketVersion, WithoutAStoreHostTheStoreButtonOpensThePublicStore) {
  TempDir dir;
  platform::PlatformServicesOptions o;
  o.dataDirArgument = dir.path();
  o.inMemoryPreferences = true;
  o.probeServer = false;
  o.installSettings = false;
  platform::PlatformServices services(std::move(o));
  AppServices::Bind(&services);
  MarketVersionChecker* checker = MakeChecker();
  checker->Initialize();
  EXPECT_TRUE(checker->AndroidUrl.empty()) << "no host: the store is not asked";
  EXPECT_EQ(UIManager::StoreURL(),
            "https://play.google.com/store/apps/details?id=com.plumvale.match3");
  // The services are local to the test, and the global pointer must not outlive them.
  AppServices::Bind(nullptr);
}

}  // namespace
}  // namespace plumvale::test
