/*
 * Fetches the store page, extracts the published version and compares it with the app's to decide
 * on the update banner. Initialize fills in the bundle id, version and address, then starts a
 * routine that waits for the reply and passes the page to MatchStorePage. versionReady takes a
 * version directly and joins the same path. Both store the version and set storeVersionReady
 * before calling UpdateVersionState, which does nothing but reset the state while that flag is
 * false.
 */
#include "ui/market_version_checker.h"

#include <charconv>
#include <memory>
#include <vector>

#include "core/debug/debug.h"
#include "core/di/app_services.h"
#include "core/scenes/scene_control_manager.h"
#include "core/util/global_setting.h"
#include "core/util/zinnet_game_settings.h"
#include "platform/http/http_client.h"
#include "platform/services/platform_services.h"
#include "platform/settings/settings_keys.h"
#include "ui/banners/banner_manager.h"

namespace plumvale {

namespace {

// Gives at least one part, even for empty text, and keeps empty parts: "1..2" becomes "1", "" and
// "2". The parts are views into text, which must outlive them.
std::vector<std::string_view> SplitDots(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = text.find('.', start);
    parts.push_back(text.substr(start, dot == text.npos ? text.npos : dot - start));
    if (dot == text.npos) return parts;
    start = dot + 1;
  }
}

// The whole part has to be a number that fits an int: "12" gives 12, while "3b", an empty part and
// an overflowing one give 0.
int PartValue(std::string_view part) {
  int value = 0;
  auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
  if (ec != std::errc() || end != part.data() + part.size()) return 0;
  return value;
}

}  // namespace

// Tries each occurrence of the prefix in turn: it skips the first span's attributes, requires the
// fixed middle piece, skips the second span's attributes and takes the text up to the end marker.
std::optional<std::string> MarketVersionChecker::MatchStorePage(std::string_view page) {
  constexpr std::string_view PREFIX = "Current Version</div><span";
  constexpr std::string_view MIDDLE = "><div><span";
  constexpr std::string_view END = "</span></div>";
  // Each search below moves forward only; the end marker and the line break after a position
  // are remembered, so successive candidates never scan the same text twice.
  std::size_t endAt = 0, endFound = std::string_view::npos;
  std::size_t breakAt = 0, breakFound = std::string_view::npos;
  bool endKnown = false, breakKnown = false;
  // A remembered hit answers every start between endAt and endFound. After a search from 100 that
  // found 500, a query from 300 returns 500 without scanning. A remembered miss holds for every
  // later start.
  auto nextEnd = [&](std::size_t from) {
    if (!endKnown || (endFound != std::string_view::npos && endFound < from) || from < endAt) {
      endFound = page.find(END, from);
      endAt = from;
      endKnown = true;
    }
    return endFound;
  };
  auto nextBreak = [&](std::size_t from) {
    if (!breakKnown || (breakFound != std::string_view::npos && breakFound < from) ||
        from < breakAt) {
      breakFound = page.find('\n', from);
      breakAt = from;
      breakKnown = true;
    }
    return breakFound;
  };
  std::size_t at = page.find(PREFIX);
  while (at != std::string_view::npos) {
    std::size_t p = at + PREFIX.size();
    // [^>]*? then '>': the attributes run to the first '>'.
    std::size_t gt = page.find('>', p);
    if (gt != std::string_view::npos && page.substr(gt, MIDDLE.size()) == MIDDLE) {
      p = gt + MIDDLE.size();
      gt = page.find('>', p);
      if (gt != std::string_view::npos) {
        const std::size_t from = gt + 1;
        const std::size_t end = nextEnd(from);
        const std::size_t lineBreak = nextBreak(from);
        // A line break before the end marker rejects this candidate, as the pattern's dot does not
        // match one; the search then goes on with the next prefix.
        if (end != std::string_view::npos &&
            (lineBreak == std::string_view::npos || end < lineBreak))
          return std::string(page.substr(from, end - from));
      }
    }
    at = page.find(PREFIX, at + 1);
  }
  return std::nullopt;
}

void MarketVersionChecker::Initialize() {
  // The id and version are set ahead of the early returns below, so they are filled in even when
  // the store is not asked.
  appBundleId = ZinnetGameSettings::BundleName;
  currentVersion = GlobalSetting::ConfigData.AppVersion;
  if (platform::PlatformServices* services = AppServices::Get()) {
    appBundleId = services->AppSettings().GetString("app.bundle_id", appBundleId);
    const std::string host =
        services->AppSettings().GetString(platform::settings_keys::STORE_PAGE_HOST, "");
    if (!host.empty()) AndroidUrl = host + "/store/apps/details?id=";
  }
  if (SceneControlManager::IsInstantiated() &&
      SceneControlManager::Instance().CurrentSceneType == SceneType::MapTool)
    return;
  if (AndroidUrl.empty() || AppServices::Get() == nullptr) return;
  StartRoutine(ProcessGettingStoreVersion());
}

platform::Routine MarketVersionChecker::ProcessGettingStoreVersion() {
  storeVersion.clear();
  struct Reply {
    bool done = false;
    std::string body;
  };
  // Shared with the callback, so a reply that arrives after the routine has ended still writes to
  // live memory.
  auto reply = std::make_shared<Reply>();
  AppServices::Get()->Http().Get(AndroidUrl + appBundleId, {},
                                 [reply](const platform::HttpResponse& r) {
                                   reply->done = true;
                                   if (r.ok()) reply->body = r.body;
                                 });
  // The wait holds a plain pointer: a capture with a destructor inside a co_await expression is
  // released twice by g++ 12.
  const Reply* waiting = reply.get();
  co_await platform::Until([waiting] { return waiting->done; });
  // A failed request leaves the body empty, so nothing matches and storeVersion is empty yet
  // marked ready; UpdateVersionState then stops at its part count with the state None.
  std::string found = MatchStorePage(reply->body).value_or(std::string());
  std::erase(found, ' ');
  storeVersion = found;
  storeVersionReady = true;
  UpdateVersionState();
}

void MarketVersionChecker::versionReady(const std::string& version) {
  storeVersion = version;
  std::erase(storeVersion, ' ');
  storeVersionReady = true;
  UpdateVersionState();
}

std::optional<std::string> MarketVersionChecker::GetStoreVersion() const {
  if (!storeVersionReady) return std::nullopt;
  return storeVersion;
}

// The first of three parts that differs decides, compared as numbers: app 1.9.0 against store
// 1.10.0 is old because 9 is less than 10. A newer app leaves the state None, and a fourth part is
// ignored.
void MarketVersionChecker::UpdateVersionState() {
  CurrentVersionState = VersionState::None;
  if (!storeVersionReady) return;
  const auto mine = SplitDots(currentVersion);
  const auto store = SplitDots(storeVersion);
  if (mine.size() < 3 || store.size() < 3) return;
  for (std::size_t i = 0; i < 3; ++i) {
    const int a = PartValue(mine[i]), b = PartValue(store[i]);
    if (a > b) return;
    if (a < b) {
      CurrentVersionState = VersionState::OldVersion;
      Debug::Log("store has version " + storeVersion + ", the app " + currentVersion);
      bannerOpened = BannerManager::Instance().Open(BannerType::BannerUpdate) != nullptr;
      return;
    }
  }
  CurrentVersionState = VersionState::EqualMarketVersion;
}

}  // namespace plumvale
