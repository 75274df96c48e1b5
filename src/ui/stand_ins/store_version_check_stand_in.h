#pragma once

#include <string>

#include "platform/runtime/component.h"

namespace plumvale {

// Stand-in for the store version checker: compares a published version with the app's and
// opens the update banner when the store's is newer. No store page is fetched: the published
// version is whatever `publishedVersion` says (empty: the store was not asked).
class StoreVersionCheckStandIn : public platform::Component {
 public:
  static inline std::string publishedVersion;
  static inline std::string currentVersion = "1.0.0";

  void Initialize();
  // a.b.c compared number by number; false for text that is not a version.
  static bool IsNewer(const std::string& published, const std::string& current);
  bool bannerOpened = false;
};

}  // namespace plumvale
