/*
 * Returns the default resource root converted to a plain string.
 */
#include "platform/render/asset_paths.h"

#include "platform/files/resources.h"

namespace platform {

std::string FindAssetsDir(const char* argv0) { return Resources::DefaultRoot(argv0).string(); }

}  // namespace platform
