/*
 * Keeps the server's game tables as encrypted files in the data folder. Saving encrypts the JSON
 * and replaces the file in one atomic step; reading decrypts it, deletes a file that fails, and
 * can fall back to the copy packed with the app. The table version takes the same path but without
 * the fallback. An empty data folder means there is no cache: saves fail and reads go straight to
 * the fallback, if allowed.
 */
#include "core/net/local_data_manager.h"

#include <filesystem>

#include "core/crypto/data_encryption.h"
#include "core/debug/debug.h"
#include "core/di/app_services.h"
#include "core/net/server_data_table.h"
#include "platform/files/files.h"
#include "platform/services/platform_services.h"

namespace plumvale {
namespace {

// Callers check that DataFolder is not empty first; otherwise this would be a path relative to the
// working directory.
std::filesystem::path CachePath(const std::string& fileName) {
  return std::filesystem::path(LocalDataManager::DataFolder()) / fileName;
}

// The packed copy of a cache file is plain JSON under Table/ (Table/LevelData.json).
std::string PackedCopy(const std::string& fileName) {
  platform::PlatformServices* services = AppServices::Get();
  if (services == nullptr) return {};
  const std::string name = "Table/" + LocalDataManager::RemoveFileNameExtension(fileName) + ".json";
  if (!services->Packed().Exists(name)) return {};
  return services->Packed().LoadText(name);
}

}  // namespace

std::string LocalDataManager::DataFolder() {
  platform::PlatformServices* services = AppServices::Get();
  return services ? services->Locations().dataFolder.string() : std::string();
}

std::string LocalDataManager::FileNameOfTable(const std::string& tableName) {
  if (tableName == "coin") return FILE_NAME_TABLE_SPEC_COIN;
  if (tableName == "item") return FILE_NAME_TABLE_SPEC_ITEM;
  if (tableName == "option") return FILE_NAME_TABLE_OPTION;
  if (tableName == "game") return FILE_NAME_TABLE_LEVEL_DATA;
  if (tableName == "map") return FILE_NAME_TABLE_MAP_DATA;
  return {};
}

std::optional<ResPacketCheckTableVersion> LocalDataManager::GetTableVersion() {
  // Reads the cache only: a version taken from the packed copy would not describe the files in the
  // data folder.
  const std::string text = GetFileContents(FILE_NAME_TABLE_VERSION, true);
  if (text.empty()) return std::nullopt;
  return platform::json::ParseRecord<ResPacketCheckTableVersion>(text);
}

void LocalDataManager::SaveTableVersion(ResPacketCheckTableVersion res) {
  // Without a version nothing is written, so the previous version file stays.
  if (!res.m_DATA_VERSION || res.m_DATA_VERSION->empty()) return;
  // The parameter is a copy, so clearing the raw reply keeps it out of the file without changing
  // the caller's record.
  res.originalJson.clear();
  SaveFile(false, FILE_NAME_TABLE_VERSION, platform::json::WriteRecord(res));
}

// Looks for the cache file only; it neither checks that the file decrypts nor looks at the packed
// copy.
bool LocalDataManager::ExistLocalTableFile(const std::string& tableName) {
  const std::string file = FileNameOfTable(tableName);
  if (file.empty() || DataFolder().empty()) return false;
  return platform::Files::Exists(CachePath(file));
}

std::string LocalDataManager::GetFileContents(const std::string& fileName,
                                              bool onlyPersistentPath) {
  std::string text;
  if (!DataFolder().empty()) {
    const auto path = CachePath(fileName);
    if (platform::Files::Exists(path)) {
      auto raw = platform::Files::ReadText(path);
      auto plain = raw ? quillon::DataEncryption::DecryptString(*raw) : quillon::DecryptedText{};
      // An unreadable file, a failed decryption and an empty result are treated alike.
      if (!raw || !plain.ok() || plain.text.empty()) {
        // Deleted so that the next check fetches the table again.
        Debug::LogWarning("table cache " + fileName + " does not read; using the packed copy");
        platform::Files::Delete(path);
      } else {
        text = std::move(plain.text);
      }
    }
  }
  if (!text.empty() || onlyPersistentPath) return text;
  return PackedCopy(fileName);
}

bool LocalDataManager::SaveFile(bool /*isResourcesFolder*/, const std::string& fileName,
                                const std::string& jsonData) {
  if (jsonData.empty() || fileName.empty() || DataFolder().empty()) return false;
  const std::string encrypted = quillon::DataEncryption::EncryptString(jsonData);
  // An empty result means encryption failed; stopping here keeps the previous cache file instead
  // of overwriting it with nothing.
  if (encrypted.empty()) {
    Debug::LogError("table cache " + fileName + " not written: no cipher key");
    return false;
  }
  // The folder has to exist before the file can be written into it.
  platform::Files::CreateDirectory(DataFolder());
  if (!platform::Files::WriteAtomic(CachePath(fileName), encrypted)) {
    Debug::LogError("table cache " + fileName + " could not be written");
    return false;
  }
  return true;
}

std::string LocalDataManager::RemoveFileNameExtension(const std::string& fileName) {
  // Cuts four characters without looking for a dot, so it suits extensions such as .txt:
  // MapData.txt gives MapData. A name of four characters or fewer gives an empty string.
  return fileName.size() <= 4 ? std::string() : fileName.substr(0, fileName.size() - 4);
}

std::string LocalDataManager::GetLangFileName(platform::SystemLanguage language) {
  // For the code EN this gives LangEN.txt.
  return "Lang" + ServerDataTable::GetLangCode(language) + ".txt";
}

}  // namespace plumvale
