/*
 * Maps resource names to files beneath one root folder and reads them. LoadBytes goes through
 * LoadText, and LoadText through Locate, so the same name rules apply to both. A name that
 * resolves to nothing and a file that cannot be read both end as an empty result.
 */
#include "platform/files/resources.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/files/files.h"

namespace platform {

std::filesystem::path Resources::DefaultRoot(const char* argv0) {
  namespace fs = std::filesystem;
  if (const char* dir = std::getenv("PLUMVALE_ASSETS_DIR"); dir != nullptr && *dir != '\0') {
    return dir;
  }
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Success here clears ec, so the check below judges whichever lookup ran last.
  if (ec && argv0 != nullptr) exe = fs::weakly_canonical(fs::path(argv0), ec);
  if (!ec && !exe.empty()) {
    const fs::path dir = exe.parent_path();
    // For /opt/app/bin/game this tries /opt/app/bin/assets, then /opt/app/assets.
    for (const fs::path& candidate : {dir / "assets", dir.parent_path() / "assets"}) {
      if (fs::is_directory(candidate / "Table", ec) || fs::is_directory(candidate / "sprites", ec))
        return candidate;
    }
  }
#ifdef PLUMVALE_SOURCE_DIR
  return std::filesystem::path(PLUMVALE_SOURCE_DIR) / "assets";
#else
  return "assets";
#endif
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view name) const {
  if (name.empty()) return std::nullopt;
  std::filesystem::path rel(name);
  if (rel.is_absolute()) return std::nullopt;
  for (const auto& part : rel) {
    // Any ".." part is refused, even in "a/../b", which would stay inside the root.
    if (part == "..") return std::nullopt;
  }
  std::error_code ec;
  auto exact = root_ / rel;
  if (std::filesystem::is_regular_file(exact, ec)) return exact;
  // The name without extension: the first match in a fixed order, so every run finds the same.
  auto dir = exact.parent_path();
  // The whole last part counts as the stem: "v1.2" looks for "v1.2.txt", not "v1.txt".
  auto stem = exact.filename().string();
  static const char* PREFERRED[] = {".txt", ".json", ".bytes"};
  for (const char* ext : PREFERRED) {
    auto candidate = dir / (stem + ext);
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  std::vector<std::filesystem::path> matches;
  for (auto it = std::filesystem::directory_iterator(dir, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const auto& p = it->path();
    if (p.stem().string() == stem && it->is_regular_file(ec)) matches.push_back(p);
  }
  if (matches.empty()) return std::nullopt;
  // Directory iteration has no specified order, so sorting is what makes the choice repeatable:
  // x.csv wins over x.xml.
  std::sort(matches.begin(), matches.end());
  return matches.front();
}

std::string Resources::LoadText(std::string_view name) const {
  auto path = Locate(name);
  if (!path) return {};
  return Files::ReadText(*path).value_or(std::string{});
}

crypto::Bytes Resources::LoadBytes(std::string_view name) const {
  auto text = LoadText(name);
  return crypto::ToBytes(text);
}

}  // namespace platform
