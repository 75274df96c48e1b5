#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/routine/routine.h"
#include "platform/runtime/component.h"

namespace plumvale {

// Reads the version published on the app's store page and opens the update banner when the
// store's is newer than the app's.
class MarketVersionChecker : public platform::Component {
 public:
  enum class VersionState { None = 0, OldVersion = 1, EqualMarketVersion = 2 };

  static inline std::string appBundleId;
  static inline std::string currentVersion;

  // The pattern the store page is read with; see MatchStorePage.
  const std::string AndroidRegex =
      "Current Version</div><span[^>]*?><div><span[^>]*?>(.*?)</span></div>";
  // The details page up to its "id=", from the setting "store.page_host"; empty when no host is
  // set, and then the store is not asked.
  std::string AndroidUrl;
  std::string storeVersion;
  bool storeVersionReady = false;
  VersionState CurrentVersionState = VersionState::None;
  bool bannerOpened = false;

  void Initialize();
  void versionReady(const std::string& version);
  void UpdateVersionState();
  std::optional<std::string> GetStoreVersion() const;

  // The first capture of AndroidRegex in the page, found in one linear pass (store pages run to
  // megabytes, and a backtracking regex over them is slow). Like the pattern, the captured text
  // is the shortest up to "</span></div>" and holds no line break.
  static std::optional<std::string> MatchStorePage(std::string_view page);

 private:
  platform::Routine ProcessGettingStoreVersion();
};

}  // namespace plumvale
