#pragma once
// The resource packs of the run: the manifest (kept as a copy for offline starts), the packs
// loaded so far, their variants, and downloads into the versioned pack cache. With no pack host
// set there is no manifest and the game runs on its packed assets.

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/files/resource_pack.h"
#include "platform/routine/routine.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"

namespace plumvale {

class UIDownloadEpisode;

class BundleManager : public platform::Component {
 public:
  // The manager of the run; tests false once it is gone.
  static inline platform::Ref<BundleManager> instance;
  static constexpr const char* LocalManifestFileName = "Manifest_V_5_5.dat";

  // Pack base addresses by server environment (settings "resources.pack_host_dev" and
  // "resources.pack_host_release").
  std::array<std::string, 2> strURLList;
  std::string pathToBundles;
  std::map<std::string, std::shared_ptr<platform::ResourcePack>> bundles;
  std::map<std::string, std::string> bundleVariants;
  std::optional<platform::PackManifest> manifest;
  platform::Ref<UIDownloadEpisode> uiDownloadEpsiode;

  bool isReady() const { return manifest.has_value(); }
  const std::optional<platform::PackManifest>& Manifest() const { return manifest; }
  const std::string& GetBundleUrl() const { return pathToBundles; }

  platform::Routine LoadManifest();
  bool IsBundleLoaded(const std::string& bundleName) const;
  void RegisterVariant(const std::string& bundleName, const std::string& variantName);
  std::optional<std::string> GetAssetFromBundle(const std::string& bundleName,
                                                const std::string& assetName) const;
  platform::Routine LoadBundle(std::string bundleName);
  void OnlyDownloadBundle(const std::string& bundleName);

  // The name a pack is fetched under once its variant is applied.
  std::string MappedName(const std::string& bundleName) const;
  // Whether the versioned cache holds the pack's manifest version.
  bool IsCached(const std::string& bundleName) const;

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  platform::Routine LoadAssetBundle(std::string bundleName);
  platform::Routine DownloadOnly(std::string bundleName);
  platform::Routine Fetch(std::string name, bool* ok);
  platform::PackCache& Cache();

  std::unique_ptr<platform::PackCache> cache_;
  std::set<std::string> loading_;  // packs whose loader runs, so a pack is fetched once
};

}  // namespace plumvale
