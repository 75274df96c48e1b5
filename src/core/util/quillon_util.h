#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quillon {

// Where the app keeps its own files and where packed files live.
class Util {
 public:
  Util() = delete;

  // The file name in the app's data folder.
  static std::filesystem::path GetFilePath(std::string_view filename);
  static std::filesystem::path GetFilePath(std::string_view filename,
                                           const std::filesystem::path& dataFolder) {
    return dataFolder / std::filesystem::path(filename);
  }
  // The packed files' folder.
  static std::filesystem::path GetFileStreamingAssetsPath(std::string_view fileName);
};

}  // namespace quillon
