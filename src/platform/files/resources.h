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

  // The app's assets folder, the one answer for every part that loads packed files:
  // $PLUMVALE_ASSETS_DIR, else an "assets" folder (one holding Table/ or sprites/) beside the
  // executable or one level above it
  // (an installed app, a build folder inside the checkout), else the source tree's. The
  // executable is found through /proc, else through argv0.
  static std::filesystem::path DefaultRoot(const char* argv0 = nullptr);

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
