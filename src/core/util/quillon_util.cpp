/*
 * Finds the folders for the app's own files and its packed files, asking the registered platform
 * services first and falling back to default locations while none are registered.
 */
#include "core/util/quillon_util.h"

#include "core/di/app_services.h"
#include "platform/files/data_locations.h"
#include "platform/files/resources.h"
#include "platform/services/platform_services.h"

namespace quillon {

std::filesystem::path Util::GetFilePath(std::string_view filename) {
  if (platform::PlatformServices* services = plumvale::AppServices::Get())
    return GetFilePath(filename, services->Locations().dataFolder);
  return GetFilePath(filename, platform::DataLocations::Resolve(std::nullopt).dataFolder);
}

// The file name is ignored; the result is the folder itself, to which a caller appends the name.
std::filesystem::path Util::GetFileStreamingAssetsPath(std::string_view) {
  if (platform::PlatformServices* services = plumvale::AppServices::Get())
    return services->Packed().Root();
  return platform::Resources::DefaultRoot();
}

}  // namespace quillon
