#pragma once
// The game-table cache: encrypted files in the data folder, with the copies packed under Table/
// (encrypted the same way; the build makes them from the designer's plain JSON) as the fallback.
// Every write is atomic (temp file, rename), so a crash or a lost download leaves the previous file
// whole.

#include <optional>
#include <string>

#include "core/net/server_tables.h"
#include "platform/device/system_language.h"

namespace plumvale {

class LocalDataManager {
 public:
  static constexpr const char* FILE_NAME_TABLE_VERSION = "TableVersion.txt";
  static constexpr const char* FILE_NAME_TABLE_SPEC_COIN = "SpecCoin.txt";
  static constexpr const char* FILE_NAME_TABLE_SPEC_ITEM = "SpecItem.txt";
  static constexpr const char* FILE_NAME_TABLE_OPTION = "Option.txt";
  static constexpr const char* FILE_NAME_TABLE_LEVEL_DATA = "LevelData.txt";
  static constexpr const char* FILE_NAME_TABLE_MAP_DATA = "MapData.txt";

  // The cache file of a server table name; empty for a name that is not one of the five.
  static std::string FileNameOfTable(const std::string& tableName);

  static std::optional<ResPacketCheckTableVersion> GetTableVersion();
  static void SaveTableVersion(ResPacketCheckTableVersion res);
  static bool ExistLocalTableFile(const std::string& tableName);
  // The decrypted text of a cache file. A file that does not read or decrypt is deleted (so the
  // next check fetches its table again) and the packed copy serves, unless onlyPersistentPath.
  static std::string GetFileContents(const std::string& fileName, bool onlyPersistentPath);
  static bool SaveFile(bool isResourcesFolder, const std::string& fileName,
                       const std::string& jsonData);
  static std::string RemoveFileNameExtension(const std::string& fileName);
  static std::string GetLangFileName(platform::SystemLanguage language);
  static std::string DataFolder();
};

}  // namespace plumvale
