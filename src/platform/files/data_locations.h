#pragma once
// Where the app keeps its files: the private data folder (profile, caches of game tables,
// analytics queue, device id, user settings) and the cache folder (downloaded media).
//
// Data folder, first that applies: the --data-dir the app passes in, $PLUMVALE_DATA_DIR,
// $XDG_DATA_HOME/plumvale, ~/.local/share/plumvale. Cache folder: <data>/cache when the data
// folder was given explicitly (so a test's temp folder holds everything), else
// $XDG_CACHE_HOME/plumvale or ~/.cache/plumvale.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

// Reads an environment variable; nullopt when unset. Tests pass their own.
using EnvReader = std::function<std::optional<std::string>(const std::string& name)>;
EnvReader ProcessEnv();

struct DataLocations {
  std::filesystem::path dataFolder;
  std::filesystem::path cacheFolder;

  static DataLocations Resolve(const std::optional<std::filesystem::path>& dataDirArgument,
                               const EnvReader& env = ProcessEnv());
  // A folder for tests: data in root, cache in root/cache.
  static DataLocations At(const std::filesystem::path& root);

  // Creates both folders; false (and a log line) when that fails.
  bool Ensure() const;
};

}  // namespace platform
