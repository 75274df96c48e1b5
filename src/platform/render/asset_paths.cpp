#include "platform/render/asset_paths.h"

#include <cstdlib>
#include <filesystem>

namespace platform {

std::string FindAssetsDir(const char* argv0) {
  namespace fs = std::filesystem;
  if (const char* env = std::getenv("PLUMVALE_ASSETS_DIR"); env && *env) return env;
  std::error_code ec;
  if (argv0) {
    fs::path exe = fs::weakly_canonical(fs::path(argv0), ec).parent_path();
    for (fs::path p : {exe / "assets", exe.parent_path() / "assets"})
      if (fs::is_directory(p / "sprites", ec)) return p.string();
  }
#ifdef PLUMVALE_SOURCE_DIR
  return std::string(PLUMVALE_SOURCE_DIR) + "/assets";
#else
  return "assets";
#endif
}

}  // namespace platform
