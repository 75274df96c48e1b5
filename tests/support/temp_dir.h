#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace plumvale::test {

// A fresh folder under the system temp dir, removed with everything in it afterwards.
class TempDir {
 public:
  // In memory: on the memory file system where there is one (a kill leaves there what reached
  // the kernel, as on a disk, and synced writes do not wait on a busy disk), else as usual.
  enum class Where { System, Memory };

  explicit TempDir(Where where = Where::System) {
    const std::filesystem::path base =
        where == Where::Memory && std::filesystem::is_directory("/dev/shm")
            ? std::filesystem::path("/dev/shm")
            : std::filesystem::temp_directory_path();
    std::string pattern = (base / "plumvale-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    path_ = made ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace plumvale::test
