/*
 * Works out the data and cache folders from an explicit path or the environment. Resolve only
 * computes paths; Ensure is the step that touches the disk.
 */
#include "platform/files/data_locations.h"

#include <cstdlib>
#include <system_error>

#include "platform/log/log.h"

namespace platform {

EnvReader ProcessEnv() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
}

DataLocations DataLocations::At(const std::filesystem::path& root) {
  return DataLocations{root, root / "cache"};
}

DataLocations DataLocations::Resolve(const std::optional<std::filesystem::path>& dataDirArgument,
                                     const EnvReader& env) {
  // A variable set to an empty string counts as unset, so the next choice applies.
  auto nonEmpty = [&](const char* name) -> std::optional<std::string> {
    auto v = env(name);
    if (v && !v->empty()) return v;
    return std::nullopt;
  };
  if (dataDirArgument && !dataDirArgument->empty()) return At(*dataDirArgument);
  if (auto dir = nonEmpty("PLUMVALE_DATA_DIR")) return At(*dir);

  // Without HOME the fallbacks become relative to the working directory, such as ./.local/share.
  std::filesystem::path home = nonEmpty("HOME").value_or(".");
  DataLocations out;
  // XDG asks for absolute paths; a relative value is to be ignored.
  auto xdg = [&](const char* name, const std::filesystem::path& fallback) {
    auto v = nonEmpty(name);
    // A value of /srv/d is used, while srv/d gives the fallback under home.
    if (v && std::filesystem::path(*v).is_absolute()) return std::filesystem::path(*v);
    return fallback;
  };
  out.dataFolder = xdg("XDG_DATA_HOME", home / ".local" / "share") / "plumvale";
  out.cacheFolder = xdg("XDG_CACHE_HOME", home / ".cache") / "plumvale";
  return out;
}

bool DataLocations::Ensure() const {
  std::error_code ec;
  for (const auto& dir : {dataFolder, cacheFolder}) {
    // A folder that already exists is not an error, so Ensure can be called repeatedly.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
      Log::Error("cannot create folder " + dir.string() + ": " + ec.message());
      return false;
    }
  }
  return true;
}

}  // namespace platform
