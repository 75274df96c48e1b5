#pragma once
// Resources packed with the app (the assets folder), found by path without extension the way
// the game names them: "Table/SpecCoin" finds Table/SpecCoin.txt or Table/SpecCoin.json,
// "revision" finds revision or revision.txt. An absent resource gives empty text, never an error.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/bytes.h"

namespace platform {

class Resources {
 public:
  explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}

  // $PLUMVALE_ASSETS_DIR, else an "assets" folder next to the executable, else the source tree's.
  static std::filesystem::path DefaultRoot();

  const std::filesystem::path& Root() const { return root_; }

  // The file a resource name resolves to; nullopt for an absent resource or a name that would
  // leave the assets folder.
  std::optional<std::filesystem::path> Locate(std::string_view name) const;
  bool Exists(std::string_view name) const { return Locate(name).has_value(); }
  std::string LoadText(std::string_view name) const;
  crypto::Bytes LoadBytes(std::string_view name) const;

 private:
  std::filesystem::path root_;
};

}  // namespace platform
