#pragma once

#include <string>

namespace plumvale {

// Settings compiled into the app. The deployment values (package identifier, server host) are
// overridden from the app settings ("app.bundle_id", "server.game_url") where a build sets them.
struct ZinnetGameSettings {
  static inline std::string BundleName = "com.plumvale.match3";
  static inline std::string iOSAppID;
  static inline std::string GameServerURL;
  static inline std::string OneSignalAppID;
  static inline std::string FFCrossPromotionAppID;
  static inline std::string amazonUrlID;
};

}  // namespace plumvale
