#pragma once

namespace plumvale {

// Picks the coin-shop bundles to highlight; made once per container on first request.
class IAPRecommendationCalculator {
 public:
  static constexpr int PackagesToChooseFrom = 5;
  IAPRecommendationCalculator() = default;
};

}  // namespace plumvale
