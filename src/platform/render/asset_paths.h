#pragma once

#include <string>

namespace platform {

// The folder of the app's packed resources: $PLUMVALE_ASSETS_DIR, else "assets" beside or above
// the executable, else the source tree's assets folder.
std::string FindAssetsDir(const char* argv0 = nullptr);

}  // namespace platform
