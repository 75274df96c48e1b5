#pragma once
// The store a build is made for and the values every request carries.

#include <string>

namespace plumvale {

enum class StoreMarket {
  Unknown = 0,
  GooglePlay = 1,
  AppStore = 2,
  AmazonStore = 3,
  OneStore = 4,
  Canvas = 5
};

class NetCommonData {
 public:
  // Never filled or sent; kept for a game token.
  static inline std::string CurrentGameToken;
  // The build's app version a.b.c as a x 100000 + b x 100 + c; 1.0.0 until the build record
  // is read.
  static inline int AppVersionNumber = 100000;

  // The store name of the build's market (the setting "app.store_market").
  static std::string GetStoreMarket();
  static std::string GetStoreMarket(StoreMarket market);
  static StoreMarket MarketFromName(const std::string& name);
};

}  // namespace plumvale
