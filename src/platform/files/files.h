#pragma once
// Plain file operations for the data and cache folders. Nothing throws: failures give false or
// nullopt and a log line.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto/bytes.h"

namespace platform {

class Files {
 public:
  using Path = std::filesystem::path;

  static bool Exists(const Path& path);
  static std::optional<std::string> ReadText(const Path& path);
  static std::optional<crypto::Bytes> ReadBytes(const Path& path);

  // Replaces the file as a whole: the bytes go to a temporary file in the same folder, which is
  // flushed to disk and renamed over the target, and the folder is flushed too. A crash at any
  // point leaves either the old file or the new one, never a mix.
  static bool WriteAtomic(const Path& path, std::string_view bytes);
  static bool WriteAtomic(const Path& path, crypto::ByteView bytes);

  // Appends (for logs); not atomic as a whole, each call is one write.
  static bool Append(const Path& path, std::string_view bytes);

  // True when the file is gone afterwards (also when it never existed).
  static bool Delete(const Path& path);
  // Creates the folder and its parents; true when it exists afterwards.
  static bool CreateDirectory(const Path& path);

  // Flushes a folder's entry list to disk (after a rename or delete inside it).
  static bool SyncDirectory(const Path& dir);
};

}  // namespace platform
