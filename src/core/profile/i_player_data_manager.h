#pragma once

#include <cstdint>
#include <vector>

namespace Kestrum::Managers {

// What the container hands out for the player profile.
class IPlayerDataManager {
 public:
  virtual ~IPlayerDataManager() = default;
  // The store product indices of the last purchases, oldest first.
  virtual const std::vector<std::int32_t>& RecentPurchasesIndices() const = 0;
};

}  // namespace Kestrum::Managers
