#pragma once

namespace plumvale {

// The layouts of the coin shop (regular and double-coin), the bundle row, the booster store and
// its row, the booster, seasonal and starter packs, and the daily and seasonal wheels, each for
// portrait and landscape. A name that is already registered (a test's own layout) is left as it
// is.
class ShopTemplates {
 public:
  static void RegisterMissing();
};

}  // namespace plumvale
