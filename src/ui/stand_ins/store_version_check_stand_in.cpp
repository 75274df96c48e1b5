/*
 * Opens the update banner when the published version is higher than the current one, outside the
 * map tool scene. Text that does not parse counts as not newer.
 */
#include "ui/stand_ins/store_version_check_stand_in.h"

#include <sstream>
#include <vector>

#include "core/scenes/scene_control_manager.h"
#include "ui/banners/banner_manager.h"

namespace plumvale {

namespace {
std::vector<int> Parts(const std::string& version, bool& ok) {
  std::vector<int> out;
  std::stringstream in(version);
  std::string part;
  ok = !version.empty();
  while (ok && std::getline(in, part, '.')) {
    // A part must be all digits, and only its first six are read, which keeps std::stoi from
    // overflowing.
    if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos)
      ok = false;
    else
      out.push_back(std::stoi(part.substr(0, 6)));
  }
  return out;
}
}  // namespace

bool StoreVersionCheckStandIn::IsNewer(const std::string& published, const std::string& current) {
  bool okA = false, okB = false;
  std::vector<int> a = Parts(published, okA), b = Parts(current, okB);
  if (!okA || !okB) return false;
  // Missing parts become 0, so 1.2 equals 1.2.0 and 1.10 beats 1.9.
  a.resize(std::max(a.size(), b.size()));
  b.resize(a.size());
  return a > b;
}

void StoreVersionCheckStandIn::Initialize() {
  if (SceneControlManager::IsInstantiated() &&
      SceneControlManager::Instance().CurrentSceneType == SceneType::MapTool)
    return;
  if (!IsNewer(publishedVersion, currentVersion)) return;
  bannerOpened = BannerManager::Instance().Open(BannerType::BannerUpdate) != nullptr;
}

}  // namespace plumvale
