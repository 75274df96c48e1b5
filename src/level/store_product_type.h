#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace plumvale {

// The catalogue's products, in the order of its id and price arrays.
enum class StoreProductType : int32_t {
  Coin1,
  Coin2,
  Coin3,
  Coin4,
  Coin5,
  StarterPack,
  BoosterPackBomb,
  BoosterPackHammer,
  BoosterPackHBomb,
  BoosterPackVBomb,
  PeriodEventChristmasPack,
  CoinPackage_1,
  CoinPackage_2,
  CoinPackage_3,
  CoinPackage_4,
  CoinPackage_5,
  StepPackage_1,
  StepPackage_2,
  StepPackage_3,
  StepPackage_4,
  StepPackage_5,
  BoosterChristmasPack1,
  BoosterChristmasPack2,
  NoAds,
  ExtraMoves,
};

}  // namespace plumvale

namespace Kestrum::Managers {

// One product as the store reports it: store product id, local price, ISO currency code.
struct ProductDetails {
  std::optional<std::string> storeProductId;
  double localPrice = 0.0;
  std::optional<std::string> currencyCode;
};

}  // namespace Kestrum::Managers
