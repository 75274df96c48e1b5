/*
 * Turns the configured store market into the short name used for it: the setting's text is matched
 * to a StoreMarket value, which is then mapped to its name.
 */
#include "core/net/net_common_data.h"

#include "platform/settings/settings.h"
#include "platform/settings/settings_keys.h"

namespace plumvale {

std::string NetCommonData::GetStoreMarket() {
  return GetStoreMarket(MarketFromName(
      platform::Settings::Current().GetString(platform::settings_keys::STORE_MARKET)));
}

std::string NetCommonData::GetStoreMarket(StoreMarket market) {
  switch (market) {
    case StoreMarket::AppStore:
      return "ios";
    case StoreMarket::AmazonStore:
      return "amazon";
    case StoreMarket::OneStore:
      return "onestore";
    case StoreMarket::Canvas:
      return "f";
    // GooglePlay and Unknown both end here, so a missing or misspelt setting also gives "android".
    default:
      return "android";
  }
}

// The match is exact and case-sensitive: "googleplay" gives Unknown.
StoreMarket NetCommonData::MarketFromName(const std::string& name) {
  if (name == "GooglePlay") return StoreMarket::GooglePlay;
  if (name == "AppStore") return StoreMarket::AppStore;
  if (name == "AmazonStore") return StoreMarket::AmazonStore;
  if (name == "OneStore") return StoreMarket::OneStore;
  if (name == "Canvas") return StoreMarket::Canvas;
  return StoreMarket::Unknown;
}

}  // namespace plumvale
