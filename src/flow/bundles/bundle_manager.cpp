/*
 * Fetches the pack manifest, then uses it to download resource packs and open them for reading.
 * LoadManifest has to succeed first, since pack addresses, hashes and dependency lists come from
 * what it stores. LoadBundle walks a pack's dependencies, fetches each into the versioned cache
 * and opens it into a map keyed by variant-mapped name, while OnlyDownloadBundle stops at the
 * cache. Downloads finish in callbacks that set a shared flag, which the waiting routine polls
 * from frame to frame.
 */
#include "flow/bundles/bundle_manager.h"

#include <memory>

#include "core/debug/debug.h"
#include "core/di/app_services.h"
#include "core/net/irv_manager.h"
#include "core/net/network_manager.h"
#include "core/net/server_data_table.h"
#include "flow/bundles/ui_download_episode.h"
#include "platform/files/data_locations.h"
#include "platform/files/files.h"
#include "platform/http/http_client.h"
#include "platform/runtime/game_object.h"
#include "platform/services/platform_services.h"
#include "platform/settings/settings_keys.h"

namespace plumvale {

namespace {
// Held by shared_ptr from both the routine and the callback, so a reply that arrives after its
// routine was cancelled still writes to live memory.
struct Pending {
  bool done = false;
  bool ok = false;
  std::string body;
};

// The caps of the settings; a download over its cap fails like a lost one.
std::size_t Cap(const char* key, int fallback) {
  const int bytes = AppServices::Get()->AppSettings().GetInt(key, fallback);
  // Zero or a negative setting takes the fallback; cast directly, -1 would become a huge cap. A
  // manifest setting of 0 thus gives 1 << 20 = 1048576 bytes.
  return static_cast<std::size_t>(bytes > 0 ? bytes : fallback);
}
constexpr int DEFAULT_MAX_MANIFEST_BYTES = 1 << 20;
constexpr int DEFAULT_MAX_PACK_BYTES = 256 << 20;
}  // namespace

void BundleManager::Awake() {
  // The first manager stays: a later one destroys its own game object and never registers.
  if (instance && instance.Get() != this) {
    platform::Destroy(GetGameObject());
    return;
  }
  instance = this;
  platform::GameObject::DontDestroyOnLoad(GetGameObject());
}

void BundleManager::OnDestroy() {
  // A duplicate is destroyed too, and without this test it would unregister the surviving manager.
  if (instance.Get() == this) instance = nullptr;
}

// Manifest and variants stay, so packs dropped here can be loaded again.
void BundleManager::OnDisable() { bundles.clear(); }

platform::PackCache& BundleManager::Cache() {
  // Built on first use. IsCached is const and cannot build it, so it reports false until this has
  // run.
  if (!cache_) {
    platform::PlatformServices* services = AppServices::Get();
    cache_ = std::make_unique<platform::PackCache>(services->Locations().cacheFolder / "packs",
                                                   services->Http());
  }
  return *cache_;
}

platform::Routine BundleManager::LoadManifest() {
  platform::PlatformServices* services = AppServices::Get();
  if (services == nullptr) co_return;
  const std::string platformFolder =
      services->AppSettings().GetString("resources.platform_folder", "Linux");
  if (platformFolder.empty()) co_return;
  strURLList[0] = services->AppSettings().GetString("resources.pack_host_dev");
  strURLList[1] = services->AppSettings().GetString("resources.pack_host_release");
  const auto env = NetworkManager::Instance().ConnectURL;
  // The environment's value is the index into a two-entry array, so it must be 0 or 1.
  pathToBundles = strURLList[static_cast<std::size_t>(env)];
  if (env == NetworkManager::URLList::Release) {
    std::string host;
    if (ServerDataTable::Instance().SetOptionValue("RESOURCE_HOST_M", host) && !host.empty())
      pathToBundles = host;
  }
  if (pathToBundles.empty()) co_return;  // no pack host: the packed assets only
  // No slash is put between host and folder, so the host must end in one: "H/" with "Linux" gives
  // "H/Linux/", and the manifest is then requested as "H/Linux/Linux".
  pathToBundles += platformFolder + "/";
  bundles.clear();
  // Variants registered before this point are lost; register them once the manifest load has got
  // past here.
  bundleVariants.clear();

  const std::filesystem::path copy = services->Locations().dataFolder / LocalManifestFileName;
  // The manifest travels as a pack holding manifest.json. Bytes that do not open, or lack that
  // entry, leave the current manifest untouched.
  auto fromBytes = [this](const std::string& bytes) {
    auto pack = platform::ResourcePack::FromBytes(bytes);
    if (!pack) return false;
    auto text = pack->Read("manifest.json");
    if (!text) return false;
    manifest = platform::PackManifest::FromJson(*text);
    return manifest.has_value();
  };
  if (IRVManager::Instance().CurrentNetStatus() != platform::NetStatus::Offline) {
    auto pending = std::make_shared<Pending>();
    platform::HttpRequest request;
    request.url = pathToBundles + platformFolder;
    request.maxBodyBytes =
        Cap(platform::settings_keys::RESOURCE_MAX_MANIFEST_BYTES, DEFAULT_MAX_MANIFEST_BYTES);
    services->Http().Send(std::move(request), [pending](const platform::HttpResponse& r) {
      pending->done = true;
      pending->ok = r.ok();
      if (r.ok()) pending->body = r.body;
    });
    const Pending* waiting = pending.get();
    co_await platform::Until([waiting] { return waiting->done; });
    // The reply is parsed before it is stored, so an unreadable download never replaces the
    // offline copy.
    if (pending->ok && fromBytes(pending->body)) {
      std::error_code ec;
      std::filesystem::remove(copy, ec);
      if (!platform::Files::WriteAtomic(copy, pending->body))
        Debug::LogWarning("pack manifest: the offline copy was not written");
      co_await platform::NextFrame();
      co_return;
    }
    // A lost manifest reply falls back to the copy of the last good one.
    Debug::LogWarning("pack manifest: download failed; using the stored copy");
  }
  // Reached when offline or after a failed download. With no stored copy either, the manifest
  // stays as it was, which on a first run means isReady() is false.
  if (auto bytes = platform::Files::ReadText(copy)) {
    if (!fromBytes(*bytes)) Debug::LogError("pack manifest: the stored copy does not read");
  }
}

bool BundleManager::IsBundleLoaded(const std::string& bundleName) const {
  return manifest.has_value() &&
         (bundles.count(bundleName) != 0 || bundles.count(MappedName(bundleName)) != 0);
}

void BundleManager::RegisterVariant(const std::string& bundleName, const std::string& variantName) {
  bundleVariants.emplace(bundleName, variantName);  // the first registration stays
}

std::optional<std::string> BundleManager::GetAssetFromBundle(const std::string& bundleName,
                                                             const std::string& assetName) const {
  // Looks up the exact key without variant mapping, while loaded packs are stored under their
  // mapped name; pass MappedName's result for a pack with a variant.
  auto it = bundles.find(bundleName);
  if (it == bundles.end()) return std::nullopt;
  return it->second->Read(assetName);
}

std::string BundleManager::MappedName(const std::string& bundleName) const {
  if (!manifest) return bundleName;
  // With "ep" registered as "sd", both "ep" and "ep.hd" become "ep.sd", but only if the manifest
  // lists "ep.sd"; otherwise the name comes back unchanged. A name without a dot is its own base.
  const std::string base = bundleName.substr(0, bundleName.find('.'));
  auto it = bundleVariants.find(base);
  if (it == bundleVariants.end()) return bundleName;
  const std::string joined = base + "." + it->second;
  for (const std::string& v : manifest->GetAllAssetBundlesWithVariant())
    if (v == joined) return joined;
  return bundleName;
}

bool BundleManager::IsCached(const std::string& bundleName) const {
  if (!manifest || !cache_) return false;
  const std::string name = MappedName(bundleName);
  // The hash is part of the lookup, so a manifest with a new hash makes the pack count as not
  // cached.
  return cache_->IsVersionCached(name, manifest->GetAssetBundleHash(name));
}

// Needs a manifest and an already mapped name. The caller's ok must outlive the routine, as it is
// written only at the end.
platform::Routine BundleManager::Fetch(std::string name, bool* ok) {
  auto pending = std::make_shared<Pending>();
  Cache().Fetch(
      pathToBundles + name, name, manifest->GetAssetBundleHash(name),
      [pending](bool success) {
        pending->done = true;
        pending->ok = success;
      },
      Cap(platform::settings_keys::RESOURCE_MAX_PACK_BYTES, DEFAULT_MAX_PACK_BYTES));
  const Pending* waiting = pending.get();
  while (!waiting->done) {
    if (uiDownloadEpsiode) uiDownloadEpsiode->SetProgress(0.0f);
    co_await platform::NextFrame();
  }
  // Set on failure as well; only ok tells whether the pack arrived.
  if (uiDownloadEpsiode) uiDownloadEpsiode->SetProgress(1.0f);
  *ok = pending->ok;
}

platform::Routine BundleManager::LoadBundle(std::string bundleName) {
  if (!IsBundleLoaded(bundleName)) co_await LoadAssetBundle(bundleName);
}

platform::Routine BundleManager::LoadAssetBundle(std::string bundleName) {
  // A request for a pack whose loader is still running returns at once and does not wait for it.
  if (!manifest || bundles.count(bundleName) != 0 || bundles.count(MappedName(bundleName)) != 0 ||
      loading_.count(bundleName) != 0)
    co_return;
  // Erased however the loader ends: a panel that is cancelled stops it mid-way.
  struct LoadingMark {
    std::set<std::string>& set;
    std::string name;
    // The mark is made only after the check above; made earlier, a refused second call would erase
    // the running loader's entry.
    ~LoadingMark() { set.erase(name); }
  } mark{loading_, bundleName};
  // Entered before the dependencies are walked, so a cycle such as A, B, A ends at the second A.
  loading_.insert(bundleName);
  const std::vector<std::string> dependencies = manifest->GetAllDependencies(bundleName);
  for (const std::string& dependency : dependencies) {
    co_await LoadAssetBundle(dependency);
    // Advances for dependencies that were already loaded or failed too.
    if (uiDownloadEpsiode) uiDownloadEpsiode->currentDownloadBundleIndex += 1;
  }
  const std::string name = MappedName(bundleName);
  bool ok = false;
  co_await Fetch(name, &ok);
  // A failed fetch leaves the pack out of the map, so callers check IsBundleLoaded afterwards.
  if (ok) {
    auto pack = platform::ResourcePack::FromFile(
        Cache().CachedPath(name, manifest->GetAssetBundleHash(name)));
    if (pack)
      bundles[name] = std::move(pack);
    else
      Debug::LogError("resource pack " + name + ": the archive does not open");
  }
}

void BundleManager::OnlyDownloadBundle(const std::string& bundleName) {
  // The routine takes the name by value and so keeps its own copy after the caller's string is
  // gone.
  StartRoutine(DownloadOnly(bundleName));
}

platform::Routine BundleManager::DownloadOnly(std::string bundleName) {
  if (!manifest) co_return;
  // Creates the cache so that IsCached below can consult it.
  Cache();
  if (IsCached(bundleName)) co_return;
  const std::vector<std::string> dependencies = manifest->GetAllDependencies(bundleName);
  for (const std::string& dependency : dependencies) co_await DownloadOnly(dependency);
  bool ok = false;
  co_await Fetch(MappedName(bundleName), &ok);
}

}  // namespace plumvale
