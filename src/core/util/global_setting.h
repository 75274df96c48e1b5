#pragma once

#include "core/net/net_common_data.h"
#include "core/util/config_json.h"
#include "platform/device/system_language.h"

namespace plumvale {

// Build-wide settings of the game.
struct GlobalSetting {
  // Target frame rate while the board acts, and while it rests.
  static constexpr int FPS = 50;
  static constexpr int LOW_FPS = 30;
  static constexpr StoreMarket storeMarket = StoreMarket::GooglePlay;

  // The build record; the defaults until LoadConfigData has run.
  static inline ConfigJson ConfigData;

  // Reads the packed "config.json.android"; a missing one keeps the record as it is.
  static void LoadConfigData();
  static platform::SystemLanguage GetSystemLanguage();
};

}  // namespace plumvale
