/*
 * Looks up and writes files in one flat folder, where each name must pass IsPlainName before it is
 * joined to Path().
 */
#include "services/crosspromo/cache_manager.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/debug/debug.h"
#include "core/di/app_services.h"
#include "platform/files/files.h"
#include "platform/services/platform_services.h"

namespace Quiillonplay::CrossPromo::Util {

std::string CacheManager::Path() {
  std::filesystem::path cache;
  if (const auto* services = plumvale::AppServices::Get()) {
    cache = services->Locations().cacheFolder;
  } else {
    std::error_code ec;
    cache = std::filesystem::temp_directory_path(ec) / "plumvale";
  }
  return cache.string() + "/" + CacheDirectoryName + "/";
}

bool CacheManager::IsPlainName(std::string_view name) {
  // Two dots in a row are refused anywhere, so "a..b" fails although each of its characters is
  // allowed. A slash fails the character test below.
  if (name.empty() || name.size() > 128 || name.find("..") != std::string_view::npos) return false;
  // isalnum is undefined for negative values, hence the cast to unsigned char.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-'))
      return false;
  return true;
}

bool CacheManager::IsFileExist(const std::string& name) {
  if (!IsPlainName(name)) return false;
  // With an error code the check does not throw; a folder that cannot be read counts as a missing
  // file.
  std::error_code ec;
  return std::filesystem::is_regular_file(Path() + name, ec);
}

void CacheManager::WriteFile(const std::string& name, std::string_view bytes) {
  if (!IsPlainName(name)) {
    Debug::LogWarning("CacheManager: refused the file name " + name);
    return;
  }
  const std::string dir = Path();
  // A failed folder creation skips the write, and either failure ends in the same warning.
  if (!platform::Files::CreateDirectory(dir) || !platform::Files::WriteAtomic(dir + name, bytes))
    Debug::LogWarning("CacheManager: cannot write " + dir + name);
}

}  // namespace Quiillonplay::CrossPromo::Util
