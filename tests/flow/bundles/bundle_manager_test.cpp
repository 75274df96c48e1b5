/*
 * Exercises the pack manager end to end: fetching a manifest from a local host, loading packs
 * after their dependencies, caching them on disk and reporting progress on a download panel. Each
 * test publishes packs on a PackHost and drives a PackRun, which steps frames and HTTP together
 * until a routine or a condition is done. The manifest has to be loaded before a pack is
 * requested. What carries over from one run to the next lives in the data folder, so runs given
 * the same folder see each other's cache while a new folder starts empty. The last test checks the
 * manifest parser, the pack name rule and the hash without a manager.
 */
#include "flow/bundles/bundle_manager.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/di/app_services.h"
#include "flow/bundles/ui_download_episode.h"
#include "platform/files/files.h"
#include "platform/files/resource_pack.h"
#include "platform/runtime/game_object.h"
#include "platform/services/platform_services.h"
#include "platform/ui/text.h"
#include "server/game_server.h"
#include "server/sqlite_storage.h"
#include "support/headless_app.h"
#include "support/pack_host.h"
#include "support/temp_dir.h"

namespace plumvale::test {
namespace {

// One run of the game with a pack manager; runs on the same data folder share the cache.
class PackRun {
 public:
  PackRun(const std::filesystem::path& data, const std::string& host, bool online = true,
          std::map<std::string, std::string> settings = {}) {
    platform::PlatformServicesOptions o;
    o.dataDirArgument = data;
    o.inMemoryPreferences = true;
    o.probeServer = false;
    o.installSettings = false;
    // The host and settings are captured by value because the function is kept by the services
    // after the constructor's parameters are gone. Names outside the two read as unset.
    o.env = [host, settings](const std::string& name) -> std::optional<std::string> {
      if (name == "PLUMVALE_RESOURCES_PACK_HOST_DEV") return host;
      if (auto it = settings.find(name); it != settings.end()) return it->second;
      return std::nullopt;
    };
    services_ = std::make_unique<platform::PlatformServices>(std::move(o));
    // The network state is set before the scene creates the manager, so an offline run is offline
    // from its first frame.
    services_->Reachability().SetStatus(online ? platform::NetStatus::Verified
                                               : platform::NetStatus::Offline);
    AppServices::Bind(services_.get());
    app_.Engine().AddPhaseHook(platform::FramePhase::Input, [this] { services_->Update(); });
    app_.BuildScene("First", [this](platform::Scene&) {
      manager = platform::GameObject::Create("BundleManager")->AddComponent<BundleManager>();
    });
    // One frame lets the new manager start before a test calls it.
    app_.StepFrames(1);
  }
  // Unbinds while the services still exist; the members are destroyed only after this body.
  ~PackRun() { AppServices::Bind(nullptr); }

  // Runs a routine on the manager to its end. The result says only that it finished in time, not
  // that a pack was loaded, so callers check IsBundleLoaded or isReady as well.
  bool Run(platform::Routine routine) {
    bool done = false;
    // The routine and the flag are passed as parameters because a coroutine keeps its parameters
    // in its own frame, while captures would stay in the lambda object.
    auto wrapped = [](platform::Routine r, bool* flag) -> platform::Routine {
      co_await r;
      *flag = true;
    };
    manager->StartRoutine(wrapped(std::move(routine), &done));
    return Step([&] { return done; });
  }
  // Gives up after 2000 rounds and returns the condition itself, so a timeout shows up as false
  // instead of a hang.
  bool Step(const std::function<bool()>& until) {
    for (int i = 0; i < 2000 && !until(); ++i) {
      services_->Http().Wait(0.002);
      app_.StepFrames(1);
      // Called after the frame, so it sees the state that frame left behind.
      if (onFrame) onFrame();
    }
    return until();
  }
  HeadlessApp& App() { return app_; }

  BundleManager* manager = nullptr;
  std::function<void()> onFrame;

 private:
  HeadlessApp app_;
  std::unique_ptr<platform::PlatformServices> services_;
};

TEST(BundleManagerTest, DependenciesFirstWithTheFileCountOnThePanel) {
  PackHost host;
  host.Add("common");
  host.Add("shared");
  // Two dependencies and the pack itself give the three files counted on the panel.
  host.Add("episode_02", {"common", "shared"});
  host.Publish();
  TempDir data;
  PackRun run(data.path(), host.Url());
  ASSERT_TRUE(run.Run(run.manager->LoadManifest()));
  ASSERT_TRUE(run.manager->isReady());

  auto* go = platform::GameObject::Create("UIDownloadEpisode");
  auto* panel = go->AddComponent<UIDownloadEpisode>();
  panel->TextProgress =
      platform::GameObject::Create("Progress", go)->AddComponent<platform::Text>();
  std::vector<std::string> seen;
  // Samples the panel each frame and keeps a line only when it changes. The +c and +s marks tie
  // the text to what was loaded at that moment, so the list proves the order and not just the
  // final count.
  run.onFrame = [&] {
    const std::string now = panel->TextProgress->text +
                            (run.manager->IsBundleLoaded("common") ? "+c" : "") +
                            (run.manager->IsBundleLoaded("shared") ? "+s" : "");
    if (!panel->isDone && (seen.empty() || seen.back() != now)) seen.push_back(now);
  };
  panel->SetData(2, "episode_02", true);
  ASSERT_TRUE(run.Step([&] { return panel->isDone; }));
  EXPECT_TRUE(run.manager->IsBundleLoaded("episode_02"));
  EXPECT_EQ(run.manager->GetAssetFromBundle("episode_02", "asset.txt"), "content of episode_02");
  EXPECT_EQ(panel->totalDependencyFileCount, 3);
  // Each file's count shows while it downloads, after the ones before it have loaded.
  const std::vector<std::string> expected = {"0 %(1/3)", "0 %(2/3)+c", "0 %(3/3)+c+s",
                                             "100 %(3/3)+c+s"};
  EXPECT_EQ(seen, expected);
}

TEST(BundleManagerTest, OfflineStartUsesTheStoredManifestAndTheCache) {
  TempDir data;
  std::string url;
  {
    // The host and the first run live in this block and end with it, while the data folder
    // outlives them. What the next run finds can only come from that folder.
    PackHost host;
    host.Add("episode_03");
    host.Publish();
    url = host.Url();
    PackRun run(data.path(), url);
    ASSERT_TRUE(run.Run(run.manager->LoadManifest()));
    ASSERT_TRUE(run.Run(run.manager->LoadBundle("episode_03")));
    ASSERT_TRUE(run.manager->IsBundleLoaded("episode_03"));
  }
  // The host is gone and the device is offline.
  {
    // A new manager with nothing in memory: both the manifest and the pack must come from disk.
    PackRun offline(data.path(), url, false);
    ASSERT_TRUE(offline.Run(offline.manager->LoadManifest()));
    ASSERT_TRUE(offline.manager->isReady());
    ASSERT_TRUE(offline.Run(offline.manager->LoadBundle("episode_03")));
    EXPECT_TRUE(offline.manager->IsBundleLoaded("episode_03"));
  }
  // Online but the manifest reply is lost: the stored copy again.
  PackRun lost(data.path(), url, true);
  // The device counts as online, but nothing answers at the old address, so the request is really
  // tried and fails before the stored copy is used.
  ASSERT_TRUE(lost.Run(lost.manager->LoadManifest()));
  EXPECT_TRUE(lost.manager->isReady());
}

TEST(BundleManagerTest, WrongHashRefusedRetrySkipsLoadedPacks) {
  PackHost host;
  host.Add("common");
  // The last argument publishes the pack with a hash that does not match its bytes.
  host.Add("bad", {}, true);
  host.Add("episode_04", {"common"});
  host.Publish();
  // Removed after publishing, so the manifest still lists the pack and only its download fails.
  host.Remove("episode_04");  // not on the host yet
  TempDir data;
  PackRun run(data.path(), host.Url());
  ASSERT_TRUE(run.Run(run.manager->LoadManifest()));

  // The routine ends normally even though the pack is refused. The checks below show that the bad
  // bytes were neither loaded nor kept in the cache.
  ASSERT_TRUE(run.Run(run.manager->LoadBundle("bad")));
  EXPECT_FALSE(run.manager->IsBundleLoaded("bad"));
  EXPECT_FALSE(run.manager->IsCached("bad"));

  auto* go = platform::GameObject::Create("UIDownloadEpisode");
  auto* panel = go->AddComponent<UIDownloadEpisode>();
  auto* retry = platform::GameObject::Create("Retry", go);
  panel->ObjRetryButton = retry;
  panel->SetData(4, "episode_04", true);
  // The retry button appearing is the panel's sign that the load failed.
  ASSERT_TRUE(run.Step([&] { return retry->ActiveSelf(); }));
  // The dependency came first and stays loaded although the pack after it failed.
  EXPECT_TRUE(run.manager->IsBundleLoaded("common"));
  EXPECT_FALSE(run.manager->IsBundleLoaded("episode_04"));
  EXPECT_FALSE(run.manager->uiDownloadEpsiode);

  // The pack appears and the dependency leaves the host: a retry fetches only what is missing.
  host.Add("episode_04", {"common"});
  // Published while the dependency is still there and removed only afterwards, so the manifest
  // lists it but just the cached copy can supply it.
  host.Publish();
  host.Remove("common");
  ASSERT_TRUE(run.Run(run.manager->LoadManifest()));
  EXPECT_TRUE(run.manager->bundles.empty());  // a new manifest starts over
  ASSERT_TRUE(run.Run(run.manager->LoadBundle("common")) == true);
  EXPECT_TRUE(run.manager->IsBundleLoaded("common"));  // from the cache
  // With the dependency loaded again, the retry has only the episode itself left to fetch.
  panel->OnPressButtonRetry();
  ASSERT_TRUE(run.Step([&] { return panel->isDone; }));
  EXPECT_TRUE(run.manager->IsBundleLoaded("episode_04"));
}

TEST(BundleManagerTest, VariantsAndDownloadOnly) {
  PackHost host;
  host.Add("art.hd");
  host.Add("art.sd");
  host.Add("sounds");
  host.Add("episode_05", {"sounds"});
  // Names the two packs as variants, before Publish writes the manifest.
  host.Variants({"art.hd", "art.sd"});
  host.Publish();
  TempDir data;
  PackRun run(data.path(), host.Url());
  ASSERT_TRUE(run.Run(run.manager->LoadManifest()));
  run.manager->RegisterVariant("art", "hd");
  run.manager->RegisterVariant("art", "sd");  // the first registration stays
  ASSERT_TRUE(run.Run(run.manager->LoadBundle("art")));
  // The request for "art" is resolved to "art.hd", and the pack is kept under that full name,
  // which later lookups must use.
  EXPECT_TRUE(run.manager->bundles.count("art.hd"));
  EXPECT_EQ(run.manager->GetAssetFromBundle("art.hd", "asset.txt"), "content of art.hd");
  ASSERT_TRUE(run.Run(run.manager->LoadBundle("sounds")));
  EXPECT_TRUE(run.manager->bundles.count("sounds"));  // no variant: its own name

  run.manager->OnlyDownloadBundle("episode_05");
  // No routine is handed back to wait on, so the test polls the cache. The pack ends up on disk
  // without being loaded.
  ASSERT_TRUE(run.Step([&] { return run.manager->IsCached("episode_05"); }));
  EXPECT_FALSE(run.manager->IsBundleLoaded("episode_05"));
}

TEST(BundleManagerTest, ACancelledPanelLetsGoOfTheManager) {
  PackHost host;
  host.Add("episode_06");
  host.Publish();
  TempDir data;
  PackRun run(data.path(), host.Url());
  ASSERT_TRUE(run.Run(run.manager->LoadManifest()));
  auto* panel =
      platform::GameObject::Create("UIDownloadEpisode")->AddComponent<UIDownloadEpisode>();
  panel->SetData(6, "episode_06", true);
  // One frame is enough to attach the panel and start the fetch, but not to finish it.
  run.App().StepFrames(1);
  ASSERT_TRUE(run.manager->uiDownloadEpsiode);  // attached, its fetch under way
  panel->OnPressButtonCancel();
  EXPECT_TRUE(panel->isCancel);
  EXPECT_FALSE(run.manager->uiDownloadEpsiode);
  // A few frames let the stopped loader wind down before the same pack is asked for again.
  run.App().StepFrames(3);
  // The stopped loader left nothing behind: the pack loads on the next request.
  ASSERT_TRUE(run.Run(run.manager->LoadBundle("episode_06")));
  EXPECT_TRUE(run.manager->IsBundleLoaded("episode_06"));
}

TEST(BundleManagerTest, ASecondManagerLeavesTheFirst) {
  PackHost host;
  TempDir data;
  PackRun run(data.path(), host.Url());
  BundleManager* first = BundleManager::instance.Get();
  auto* second = platform::GameObject::Create("Second");
  second->AddComponent<BundleManager>();
  run.App().StepFrames(1);
  EXPECT_EQ(BundleManager::instance.Get(), first);
  // The whole object of the second manager is gone, not just its component. The frame before gives
  // the removal time to happen.
  EXPECT_EQ(platform::GameObject::Find("Second"), nullptr);
}

// Bytes that do not compress: a zip of them is as long as they are.
std::string Noise(std::size_t n) {
  std::string out(n, '\0');
  // A xorshift generator: any start but 0 works, since 0 would only ever yield 0. The fixed start
  // gives the same bytes in every run.
  std::uint32_t x = 2463534242u;
  for (char& c : out) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // Keeps the low eight bits of each step.
    c = static_cast<char>(x);
  }
  return out;
}

// The manifest and each pack have a cap of their own (settings "resources.max_manifest_bytes"
// and "resources.max_pack_bytes"): a download over it is refused like a lost one, nothing of it
// is cached, and a manifest over its cap leaves the stored copy of the last good one in use.
TEST(BundleManagerTest, DownloadsOverTheirCapsAreRefused) {
  PackHost host;
  host.Add("small");
  // 300 * 1024 is 307200 bytes, three times the cap of 102400 set below. Noise keeps the zipped
  // pack from shrinking under it.
  host.Add("big", {}, false, Noise(300 * 1024));
  host.Publish();
  TempDir data;
  {
    PackRun run(data.path(), host.Url(), true, {{"PLUMVALE_RESOURCES_MAX_PACK_BYTES", "102400"}});
    // This run has the normal manifest cap, so it also leaves the good copy on disk that the next
    // run falls back to.
    ASSERT_TRUE(run.Run(run.manager->LoadManifest()));
    ASSERT_TRUE(run.manager->isReady());
    ASSERT_TRUE(run.Run(run.manager->LoadBundle("small")));
    EXPECT_TRUE(run.manager->IsBundleLoaded("small"));
    ASSERT_TRUE(run.Run(run.manager->LoadBundle("big")));
    EXPECT_FALSE(run.manager->IsBundleLoaded("big"));
    EXPECT_FALSE(run.manager->IsCached("big"));
  }
  const std::map<std::string, std::string> tinyManifest = {
      {"PLUMVALE_RESOURCES_MAX_MANIFEST_BYTES", "64"}};
  {
    // Same data folder: the new manifest is over 64 bytes and refused, and the stored one makes
    // the manager ready.
    PackRun run(data.path(), host.Url(), true, tinyManifest);
    ASSERT_TRUE(run.Run(run.manager->LoadManifest()));
    EXPECT_TRUE(run.manager->isReady());  // the stored copy
  }
  // With an empty folder there is no stored copy to fall back on, so the same refusal leaves the
  // manager not ready.
  TempDir fresh;
  PackRun run(fresh.path(), host.Url(), true, tinyManifest);
  ASSERT_TRUE(run.Run(run.manager->LoadManifest()));
  EXPECT_FALSE(run.manager->isReady());
}

TEST(PackManifestTest, RefusesUnsafeNamesAndCycles) {
  // A valid manifest comes first, so the refusals below cannot be explained by a parser that
  // rejects everything. A pack may have an empty entry.
  EXPECT_TRUE(platform::PackManifest::FromJson(R"({"packs":{"a":{"dependencies":["b"]},"b":{}}})"));
  // Path parts are refused both in a pack's name and in a dependency. A loop is refused whether it
  // runs through two packs or a pack names itself, as loading dependencies first could never
  // finish there.
  for (const char* text : {
           R"({"packs":{"../evil":{}}})",
           R"({"packs":{"dir/pack":{}}})",
           R"({"packs":{"a":{"dependencies":["../b"]}}})",
           R"({"packs":{"a":{"dependencies":["b"]},"b":{"dependencies":["a"]}}})",
           R"({"packs":{"a":{"dependencies":["a"]}}})",
           R"(not json)",
       })
    EXPECT_FALSE(platform::PackManifest::FromJson(text)) << text;
  EXPECT_FALSE(platform::IsSafePackName(".."));
  EXPECT_FALSE(platform::IsSafePackName("a/b"));
  // Single dots inside a name are fine, which variant names such as this one rely on.
  EXPECT_TRUE(platform::IsSafePackName("episode_02.hd"));
  // The well-known SHA-256 test value for "abc", in lower-case hex.
  EXPECT_EQ(platform::Sha256Hex("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

}  // namespace
}  // namespace plumvale::test
