#pragma once
// Resource packs: zip archives of art and sounds, a JSON manifest naming each pack's hash
// (SHA-256 of the archive), dependencies and variants, and a versioned cache keyed by pack name
// and hash.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class HttpClient;

// A plain pack name: no path separators, no "..", nothing outside [A-Za-z0-9._-].
bool IsSafePackName(std::string_view name);
// Lower-case hex SHA-256 of the bytes.
std::string Sha256Hex(std::string_view bytes);

// {"packs": {"name": {"hash": "<sha256>", "dependencies": ["a", "b"]}}, "variants": ["x.hd"]}
class PackManifest {
 public:
  struct Entry {
    std::string hash;
    std::vector<std::string> dependencies;
  };
  // nullopt for text that is not a manifest, an unsafe name, or a dependency cycle.
  static std::optional<PackManifest> FromJson(std::string_view text);

  bool Has(const std::string& name) const { return packs_.count(name) != 0; }
  // The direct dependencies in the manifest's order.
  std::vector<std::string> GetAllDependencies(const std::string& name) const;
  std::string GetAssetBundleHash(const std::string& name) const;
  const std::vector<std::string>& GetAllAssetBundlesWithVariant() const { return variants_; }

 private:
  std::map<std::string, Entry> packs_;
  std::vector<std::string> variants_;
};

// An opened zip archive held in memory.
class ResourcePack {
 public:
  static std::unique_ptr<ResourcePack> FromBytes(std::string bytes);
  static std::unique_ptr<ResourcePack> FromFile(const std::filesystem::path& file);
  ~ResourcePack();

  std::vector<std::string> Names() const;
  std::optional<std::string> Read(const std::string& entry) const;

 private:
  ResourcePack() = default;
  std::string bytes_;
  void* archive_ = nullptr;  // zip_t*
  void* source_ = nullptr;   // zip_source_t*
};

// The versioned pack cache: <folder>/<name>/<hash>.zip. A pack is stored only after its bytes
// hash to the version asked for.
class PackCache {
 public:
  PackCache(std::filesystem::path folder, HttpClient& http)
      : folder_(std::move(folder)), http_(http) {}

  bool IsVersionCached(const std::string& name, const std::string& hash) const;
  std::filesystem::path CachedPath(const std::string& name, const std::string& hash) const;
  // The cached copy of that version, or a download from url checked against the hash; a
  // download longer than maxBytes is cut off and fails. The callback runs inside a later
  // HttpClient::Poll (or at once for a cached copy or a refusal).
  void Fetch(const std::string& url, const std::string& name, const std::string& hash,
             std::function<void(bool ok)> done, std::optional<std::size_t> maxBytes = std::nullopt);

 private:
  std::filesystem::path folder_;
  HttpClient& http_;
};

}  // namespace platform
