/*
 * Chooses which two of the five coin packages to highlight by setting their local prices against
 * what the player paid before. The average of the recent purchases steers the first choice and the
 * last entry of that list steers the second. Each is placed in a sorted copy of the package
 * prices, and the price found there is then traced back to a package index in the unsorted array.
 */
#include "services/store/iap_recommendation_calculator.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/profile/i_player_data_manager.h"
#include "services/store/i_iap_manager.h"

namespace plumvale {

namespace {
// One past x's position in the sorted prices when found, else the first greater one; at most 4.
int MoreExpensivePosition(const std::array<float, 5>& sorted, float x) {
  // With sorted prices 9.99, 19.99, 49.99, 69.99 and 99.99, an x of 14.99 gives 1 and an x of
  // 19.99 gives 2; anything above 99.99 is held at 4, so the result is a valid index.
  const auto found = std::lower_bound(sorted.begin(), sorted.end(), x);
  int k = static_cast<int>(found - sorted.begin());
  if (found != sorted.end() && *found == x) ++k;
  return std::min(k, 4);
}
}  // namespace

void IAPRecommendationCalculator::InjectDependencies(platform::DiContainer& container) {
  _iapManager = container.Resolve<Kestrum::Managers::IIAPManager>();
  _playerDataManager = container.Resolve<Kestrum::Managers::IPlayerDataManager>();
}

void IAPRecommendationCalculator::CalculateRecommendations(int& first, int& second) const {
  first = 0;
  second = 1;
  if (_iapManager == nullptr || _playerDataManager == nullptr) return;
  const std::vector<std::int32_t>& recent = _playerDataManager->RecentPurchasesIndices();
  if (recent.empty()) return;
  // A price the store does not give counts as 0.
  std::vector<float> recentPrices;
  for (std::int32_t index : recent)
    recentPrices.push_back(static_cast<float>(_iapManager->GetProductDetails(index).localPrice));
  std::array<float, PackagesToChooseFrom> prices{};
  for (int i = 0; i < PackagesToChooseFrom; ++i)
    prices[static_cast<std::size_t>(i)] = static_cast<float>(
        _iapManager->GetProductDetails(ConvertPackageIndexToProductIndex(i)).localPrice);
  std::array<float, PackagesToChooseFrom> sorted = prices;
  std::sort(sorted.begin(), sorted.end());

  float sum = 0.0f;
  for (float p : recentPrices) sum += p;
  const float average = sum / static_cast<float>(recentPrices.size());
  const int i1 = MoreExpensivePosition(sorted, average);
  int i2 = MoreExpensivePosition(sorted, recentPrices.back());
  // Equal positions would point both highlights at one price, so the second moves up one, or down
  // to 3 when both are at 4.
  if (i2 == i1) i2 = i1 == 4 ? i1 - 1 : i1 + 1;

  const float p1 = sorted[static_cast<std::size_t>(i1)];
  const float p2 = sorted[static_cast<std::size_t>(i2)];
  for (int i = 0; i < PackagesToChooseFrom; ++i)
    if (prices[static_cast<std::size_t>(i)] == p1) {
      first = i;
      break;
    }
  // Searching from the far end keeps the two indices apart when p1 equals p2: with all five prices
  // at 0, first becomes 0 and second 4.
  for (int i = PackagesToChooseFrom - 1; i >= 0; --i)
    if (prices[static_cast<std::size_t>(i)] == p2) {
      second = i;
      break;
    }
}

}  // namespace plumvale
