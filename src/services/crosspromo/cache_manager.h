#pragma once

#include <string>
#include <string_view>

namespace Quiillonplay::CrossPromo::Util {

// The promotion's media files in a folder of the temporary cache folder. Names are plain file
// names (letters, digits, '.', '_', '-'); any other name is neither found nor written.
class CacheManager {
 public:
  static constexpr const char* CacheDirectoryName = "QuillonplayAds";

  // "<cache folder>/QuillonplayAds/": the app's cache folder once the platform services are
  // bound, else one under the system's temporary folder.
  static std::string Path();
  static bool IsFileExist(const std::string& name);
  // Creates the folder and replaces the file as a whole; errors are logged and swallowed.
  static void WriteFile(const std::string& name, std::string_view bytes);
  static bool IsPlainName(std::string_view name);
};

}  // namespace Quiillonplay::CrossPromo::Util
