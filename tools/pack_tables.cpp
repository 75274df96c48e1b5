// plumvale-pack-tables: the game-table copies packed with the app, in the cache's encrypted form.
//
//   plumvale-pack-tables --settings assets/settings.json assets/Table/LevelData.json ...
//
// Each NAME.json beside it becomes NAME.txt: the Base64 text of the AES-256 encryption of the
// file's bytes, with the key the app reads (crypto.table_cache_key). The JSON stays the source a
// designer edits; the build runs this whenever one of them or the settings change.

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "core/crypto/data_encryption.h"
#include "platform/files/files.h"
#include "platform/settings/settings.h"
#include "platform/settings/settings_keys.h"

namespace {

int Fail(const std::string& message) {
  std::cerr << "plumvale-pack-tables: " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path settingsFile;
  std::vector<std::filesystem::path> inputs;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--settings" && i + 1 < argc) {
      settingsFile = argv[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      return Fail("unknown option " + arg);
    } else {
      inputs.emplace_back(arg);
    }
  }
  if (settingsFile.empty() || inputs.empty())
    return Fail("usage: plumvale-pack-tables --settings SETTINGS.json TABLE.json...");

  const auto settingsText = platform::Files::ReadText(settingsFile);
  if (!settingsText) return Fail("cannot read " + settingsFile.string());
  const auto settings = platform::Settings::FromJsonText(*settingsText);
  if (!settings) return Fail(settingsFile.string() + " is not a JSON object");
  const std::string key = settings->GetString(platform::settings_keys::TABLE_CACHE_KEY);
  // The key itself is never printed.
  if (key.size() != 32)
    return Fail(std::string(platform::settings_keys::TABLE_CACHE_KEY) + " is not 32 characters");
  quillon::DataEncryption::SetKey(key);

  for (const std::filesystem::path& input : inputs) {
    if (input.extension() != ".json") return Fail(input.string() + " is not a .json file");
    const auto plain = platform::Files::ReadText(input);
    if (!plain || plain->empty()) return Fail("cannot read " + input.string());
    const std::string packed = quillon::DataEncryption::EncryptString(*plain);
    if (packed.empty()) return Fail("cannot encrypt " + input.string());
    // A copy that would not read back is never shipped.
    const quillon::DecryptedText check = quillon::DataEncryption::DecryptString(packed);
    if (!check.ok() || check.text != *plain) return Fail(input.string() + " does not round-trip");
    std::filesystem::path output = input;
    output.replace_extension(".txt");
    if (!platform::Files::WriteAtomic(output, packed))
      return Fail("cannot write " + output.string());
  }
  return 0;
}
