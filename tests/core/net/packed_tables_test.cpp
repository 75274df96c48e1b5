// The table copies packed with the app: the build encrypts the designer's JSON as the cache is
// encrypted, and a first start without a cache reads every one back through the cache's reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/crypto/cipher_keys.h"
#include "core/crypto/data_encryption.h"
#include "core/di/app_services.h"
#include "core/net/local_data_manager.h"
#include "platform/files/files.h"
#include "platform/services/platform_services.h"
#include "platform/settings/settings_keys.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace plumvale::test {
namespace {

const std::filesystem::path TABLES = std::filesystem::path(PLUMVALE_SOURCE_DIR) / "assets/Table";
const char* const PACKED[] = {"LevelData", "MapData", "SpecCoin", "Option"};

class PackedTables : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::PlatformServicesOptions o;
    o.dataDirArgument = dir.path() / "data";
    o.assetsRoot = std::filesystem::path(PLUMVALE_SOURCE_DIR) / "assets";
    o.inMemoryPreferences = true;
    o.probeServer = false;
    o.installSettings = false;
    o.env = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
    services = std::make_unique<platform::PlatformServices>(std::move(o));
    AppServices::Bind(services.get());
    quillon::InstallCipherKeys(services->AppSettings());
  }
  void TearDown() override {
    quillon::InstallCipherKeys(services->AppSettings());
    AppServices::Bind(nullptr);
  }

  TempDir dir;
  std::unique_ptr<platform::PlatformServices> services;
};

TEST_F(PackedTables, EveryCopyDecryptsToItsSourceWithTheKeyTheAppReads) {
  for (const char* name : PACKED) {
    SCOPED_TRACE(name);
    const auto packed = platform::Files::ReadText(TABLES / (std::string(name) + ".txt"));
    const auto source = platform::Files::ReadText(TABLES / (std::string(name) + ".json"));
    ASSERT_TRUE(packed.has_value()) << "the build packs every table";
    ASSERT_TRUE(source.has_value());
    EXPECT_EQ(packed->find('{'), std::string::npos);
    EXPECT_EQ(packed->find('['), std::string::npos);
    // No cache file in the data folder: the packed copy serves, decrypted.
    EXPECT_EQ(LocalDataManager::GetFileContents(std::string(name) + ".txt", false), *source);
    EXPECT_EQ(LocalDataManager::GetFileContents(std::string(name) + ".txt", true), "");
  }
}

TEST_F(PackedTables, ACopyThatDoesNotDecryptServesNothingAndSaysSo) {
  quillon::DataEncryption::SetKey(std::string(32, 'k'));
  LogCapture log;
  EXPECT_EQ(LocalDataManager::GetFileContents(LocalDataManager::FILE_NAME_TABLE_LEVEL_DATA, false),
            "");
  ASSERT_EQ(log.errors.size(), 1u);
  EXPECT_NE(log.errors[0].find("LevelData.txt"), std::string::npos);
  EXPECT_EQ(log.errors[0].find(std::string(32, 'k')), std::string::npos);
  // A table with no packed copy is no error: it is simply absent.
  EXPECT_EQ(LocalDataManager::GetFileContents(LocalDataManager::FILE_NAME_TABLE_SPEC_ITEM, false),
            "");
  EXPECT_EQ(log.errors.size(), 1u);
}

}  // namespace
}  // namespace plumvale::test
