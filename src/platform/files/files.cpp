/*
 * Reads, replaces, appends to and deletes files, reporting results through return values.
 * Replacing a file goes through a temp file: WriteAll fills it, fsync flushes it, rename puts it
 * in place and SyncDirectory flushes the folder. Appending shares WriteAll but writes to the
 * target directly and does not flush.
 */
#include "platform/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/crypto/encoding.h"
#include "platform/crypto/random.h"
#include "platform/log/log.h"

namespace platform {
namespace {

// Reads errno, so call it before anything else can overwrite the value.
std::string Why() { return std::strerror(errno); }

// write may take fewer bytes than asked, so the loop moves on by n: with 10 bytes and a first
// write of 4, the next starts at offset 4 with 6 left.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      // A signal interrupted the call before anything was written, so the same range is tried
      // again.
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool Files::Exists(const Path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> Files::ReadText(const Path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    Log::Error("cannot read " + path.string());
    return std::nullopt;
  }
  return out;
}

std::optional<crypto::Bytes> Files::ReadBytes(const Path& path) {
  auto text = ReadText(path);
  if (!text) return std::nullopt;
  return crypto::ToBytes(*text);
}

bool Files::WriteAtomic(const Path& path, crypto::ByteView bytes) {
  return WriteAtomic(path,
                     std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool Files::WriteAtomic(const Path& path, std::string_view bytes) {
  Path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  // A random suffix keeps two writers of the same file from sharing a temp file.
  Path temp =
      dir / ("." + path.filename().string() + ".tmp-" + crypto::HexEncode(crypto::RandomBytes(6)));
  // O_EXCL fails rather than reuse an existing file, and mode 0600 limits access to the owner.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    Log::Error("cannot write " + path.string() + ": " + Why());
    return false;
  }
  // The data must reach the disk before the rename, or a crash could leave the target name on an
  // incomplete file.
  bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  std::string why = ok ? "" : Why();
  // close stands first so the descriptor is released even after a failed write.
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    why = Why();
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    Log::Error("cannot write " + path.string() + ": " + why);
    return false;
  }
  SyncDirectory(dir);
  return true;
}

bool Files::Append(const Path& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) {
    Log::Error("cannot append to " + path.string() + ": " + Why());
    return false;
  }
  bool ok = WriteAll(fd, bytes.data(), bytes.size());
  ok = (::close(fd) == 0) && ok;
  if (!ok) Log::Error("cannot append to " + path.string());
  return ok;
}

bool Files::Delete(const Path& path) {
  std::error_code ec;
  // Removing a missing file sets no error, so it counts as success.
  std::filesystem::remove(path, ec);
  if (ec) {
    Log::Error("cannot delete " + path.string() + ": " + ec.message());
    return false;
  }
  return true;
}

bool Files::CreateDirectory(const Path& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec || !std::filesystem::is_directory(path, ec)) {
    Log::Error("cannot create folder " + path.string());
    return false;
  }
  return true;
}

bool Files::SyncDirectory(const Path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace platform
