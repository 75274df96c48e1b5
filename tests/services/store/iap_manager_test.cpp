// The store catalogue against the simulated store: price texts, product queries, the order of a
// completed purchase's steps, purchases credited by product id across restarts, and the
// coin-bundle recommendation.
#include "services/store/iap_manager.h"

#include <gtest/gtest.h>

#include "core/profile/i_player_data_manager.h"
#include "core/profile/player_data_manager.h"
#include "services/store/iap_recommendation_calculator.h"
#include "services/store/offer_tables.h"
#include "services/store_run.h"
#include "support/temp_dir.h"

namespace plumvale::test {
namespace {

using Kestrum::Managers::PurchaseRecord;

// In these cases a blank goes in only where the text opens with a single symbol and a digit
// follows it. A leading digit, a leading letter as in "US$4.99", a lone symbol or an empty text
// comes back unchanged.
TEST(IAPManager, PrettyPriceGivesAOneCharacterSymbolABlank) {
  struct Case {
    const char* text;
    const char* pretty;
  };
  // The euro sign takes several bytes in UTF-8, so the split has to fall after the whole
  // character: "€4,99" becomes "€ 4,99", while "€" and "€x" have no digit after the symbol and
  // stay as they are.
  for (const Case& c :
       {Case{"$4.99", "$ 4.99"}, Case{"4,99 €", "4,99 €"}, Case{"US$4.99", "US$4.99"},
        Case{"$", "$"}, Case{"", ""}, Case{"€4,99", "€ 4,99"}, Case{"€", "€"}, Case{"€x", "€x"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IAPManager::GetPrettyLocalizedPriceString(c.text), c.pretty);
  }
}

TEST(IAPManager, QueriesGiveTheirEmptyAnswerOutsideTheCatalogueOrBeforeTheStoreIsReady) {
  TempDir dir;
  // StoreRun fills in its defaults with emplace, which leaves an existing key alone, so this one
  // second wins over the default of 0 and the store is still starting during the first queries.
  StoreRun run(dir / "data", {{"PLUMVALE_STORE_SIM_INIT_SECONDS", "1"}});
  IAPManager& store = run.Store();
  // Index 23 is no_ads, which the same calls find once the store is ready, so the empty answers
  // here come from the timing and not from the index.
  EXPECT_FALSE(store.GetProductDetails(23).storeProductId);
  EXPECT_EQ(store.GetProductPrice(23), "");
  EXPECT_FALSE(store.BuyProduct(23, {}, {}));
  ASSERT_TRUE(run.StoreReady());
  for (int index : {-1, 25, 1000}) {
    SCOPED_TRACE(index);
    const auto details = store.GetProductDetails(index);
    EXPECT_FALSE(details.storeProductId);
    EXPECT_EQ(details.localPrice, 0.0);
    EXPECT_FALSE(details.currencyCode);
    EXPECT_EQ(store.GetProductPrice(index), "");
    EXPECT_FALSE(store.AvailableToPurchaseProduct(index));
    EXPECT_FALSE(store.BuyProduct(index, {}, {}));
  }
  // Coin2 has no price at the store: unknown to it.
  EXPECT_FALSE(store.GetProductDetails(1).storeProductId);
  const auto noAds = store.GetProductDetails(23);
  EXPECT_EQ(noAds.storeProductId, "no_ads");
  EXPECT_DOUBLE_EQ(noAds.localPrice, 4.99);
  EXPECT_EQ(noAds.currencyCode, "USD");
  // This product's price text has its symbol at the end, so it comes back just as the store gave
  // it.
  EXPECT_EQ(store.GetProductPrice(0), "5,49 €");
  EXPECT_EQ(IAPManager::GetIndexForProductId("pack_column_plumvale"), 8);
  EXPECT_EQ(IAPManager::GetIndexForProductId("no_such_product"), -1);
}

TEST(IAPManager, ACompletedPurchaseCreditsFirstThenTotalsThenRevenueThenPacing) {
  TempDir dir;
  StoreRun run(dir / "data");
  ASSERT_TRUE(run.StoreReady());
  PlayerDataManager& profile = PlayerDataManager::Instance();
  // A count above zero makes the reset at the end of the purchase visible: still 3 inside the
  // success action, 0 afterwards.
  run.Ads().GameClearedCountForAD = 3;
  const float totalBefore = profile.PayTotalDollar;
  int credited = 0;
  bool failed = false;
  // BuyProduct only starts the purchase. The success action runs later, while StepUntil steps
  // frames, so it can look at the profile halfway through the completion.
  ASSERT_TRUE(run.Store().BuyProduct(
      static_cast<int>(StoreProductType::CoinPackage_1),
      [&](const PurchaseRecord& purchase) {
        ++credited;
        // The bundle's own credit and the shop's showing come before the catalogue's own steps.
        EXPECT_EQ(purchase.productId, "sale_bundle_plumvale");
        EXPECT_EQ(profile.Coin(), OfferTables::Bundles()[0].coinValue);
        EXPECT_FLOAT_EQ(profile.PayTotalDollar, totalBefore);
        EXPECT_TRUE(profile.RecentPurchasesIndices().empty());
        EXPECT_TRUE(run.services->Attribution().Tracked().empty());
        EXPECT_EQ(run.Ads().GameClearedCountForAD, 3);
      },
      [&](Kestrum::Managers::PurchaseFailureReason) { failed = true; }));
  // A completion of a product outside the catalogue credits nothing and leaves the shop waiting.
  run.Store().OnPurchaseCompleted({"mystery_product", "T-1", "SimulatedStore", 1.0, "USD"});
  // No frame has been stepped since the purchase began, so a credit here could only have come from
  // the foreign completion just passed in.
  EXPECT_EQ(credited, 0);
  EXPECT_FLOAT_EQ(profile.PayTotalDollar, totalBefore);
  ASSERT_TRUE(run.app.StepUntil([&] { return credited > 0 || failed; }, 100));
  EXPECT_EQ(credited, 1);
  EXPECT_FALSE(failed);
  // The total, the recent list, the tracked revenue and the pacing count were all untouched inside
  // the success action, so finding them changed here proves they follow the credit.
  EXPECT_FLOAT_EQ(profile.PayTotalDollar, totalBefore + 9.99f);
  EXPECT_EQ(profile.RecentPurchasesIndices(), std::vector<std::int32_t>{11});
  ASSERT_EQ(run.services->Attribution().Tracked().size(), 1u);
  const auto& revenue = run.services->Attribution().Tracked()[0];
  EXPECT_EQ(revenue.eventToken, "NYt2DO");
  EXPECT_DOUBLE_EQ(revenue.revenue.value_or(0), 9.99);
  EXPECT_EQ(revenue.currency, "USD");
  EXPECT_FALSE(revenue.transactionId.empty());
  EXPECT_EQ(run.Ads().GameClearedCountForAD, 0);
  // Both lists have to be empty: a purchase left in the app's pending list or unfinished at the
  // store would be taken up again at a later start.
  EXPECT_TRUE(run.Store().PendingPurchases().empty());
  EXPECT_TRUE(run.services->Store().UnfinishedPurchases().empty());
}

TEST(IAPManager, ACancelRunsTheFailureActionOnly) {
  TempDir dir;
  StoreRun run(dir / "data");
  ASSERT_TRUE(run.StoreReady());
  // The outcome is scripted before the purchase starts, so that it is in place when the card is
  // answered.
  run.presenter.ScriptPurchaseOutcome(platform::PurchaseCardOutcome::Cancelled);
  std::optional<Kestrum::Managers::PurchaseFailureReason> reason;
  ASSERT_TRUE(run.Store().BuyProduct(
      11, [](const PurchaseRecord&) { ADD_FAILURE() << "credited a cancelled purchase"; },
      [&](Kestrum::Managers::PurchaseFailureReason r) { reason = r; }));
  ASSERT_TRUE(run.app.StepUntil([&] { return reason.has_value(); }, 100));
  EXPECT_EQ(*reason, Kestrum::Managers::PurchaseFailureReason::UserCancelled);
  EXPECT_FLOAT_EQ(PlayerDataManager::Instance().PayTotalDollar, 0.0f);
}

// The store confirmed a purchase but the app never heard of it (killed first): the next start
// gets it from the store and credits it by its product id, once.
TEST(IAPManager, APurchaseCompletedAcrossARestartIsCreditedByProductIdOnce) {
  TempDir dir;
  {
    StoreRun run(dir / "data");
    ASSERT_TRUE(run.StoreReady());
    bool confirmed = false;
    // Buying straight from the platform store bypasses IAPManager's BuyProduct. The callback notes
    // the confirmation and credits nothing, so no-ads is still off when this run ends.
    run.services->Store().Purchase("no_ads",
                                   [&](const platform::PurchaseRecord&) { confirmed = true; }, {});
    ASSERT_TRUE(run.app.StepUntil([&] { return confirmed; }, 100));
    EXPECT_FALSE(run.Ads().GetNoAdsMode());
  }
  // The first start gives the credit and the second proves it is not repeated: the payment count
  // stays 1 and the recent list holds a single 23.
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    StoreRun run(dir / "data");
    ASSERT_TRUE(run.StoreReady());
    EXPECT_TRUE(run.Ads().GetNoAdsMode());
    EXPECT_EQ(PlayerDataManager::Instance().PayCount, 1);
    EXPECT_EQ(PlayerDataManager::Instance().RecentPurchasesIndices(),
              std::vector<std::int32_t>{23});
    EXPECT_TRUE(run.services->Store().UnfinishedPurchases().empty());
  }
}

// Extra moves are the one product the store layer does not credit itself (they belong to the
// level that offered them): its completion with no shop waiting stays pending until a credit
// for it is set.
TEST(IAPManager, ACompletionNoShopCreditsStaysPendingUntilOneDoes) {
  TempDir dir;
  StoreRun run(dir / "data");
  ASSERT_TRUE(run.StoreReady());
  run.Store().OnPurchaseCompleted({"extra_moves", "T-7", "SimulatedStore", 4.99, "USD"});
  ASSERT_EQ(run.Store().PendingPurchases().size(), 1u);
  EXPECT_FLOAT_EQ(PlayerDataManager::Instance().PayTotalDollar, 0.0f);
  int credited = 0;
  // Setting the credit also serves completions already waiting: T-7 is credited within this call,
  // with no frame stepped before the check.
  run.Store().SetProductCredit(StoreProductType::ExtraMoves, [&](const PurchaseRecord& p) {
    EXPECT_EQ(p.transactionId, "T-7");
    ++credited;
  });
  EXPECT_EQ(credited, 1);
  EXPECT_TRUE(run.Store().PendingPurchases().empty());
  // The dollar total moves with the credit and not with the completion: it was 0 while T-7 was
  // pending and is 4.99 now.
  EXPECT_FLOAT_EQ(PlayerDataManager::Instance().PayTotalDollar, 4.99f);
  // The store telling it again changes nothing.
  run.Store().OnPurchaseCompleted({"extra_moves", "T-7", "SimulatedStore", 4.99, "USD"});
  EXPECT_EQ(credited, 1);
}

TEST(IAPManager, NoAdsIsRestoredFromTheStoreWhenThePreferencesAreLost) {
  TempDir dir;
  {
    StoreRun run(dir / "data");
    ASSERT_TRUE(run.StoreReady());
    bool done = false;
    ASSERT_TRUE(run.Store().BuyProduct(23, [&](const PurchaseRecord&) { done = true; }, {}));
    ASSERT_TRUE(run.app.StepUntil([&] { return done; }, 100));
    // Wiping the preferences while the store's account stays in the data folder leaves the store
    // as the one source that still knows of the purchase.
    run.services->Prefs().DeleteAll();
    run.services->Prefs().Flush();
  }
  StoreRun run(dir / "data");
  // This is read before waiting for the store. False shows that the wipe reached the disk, so the
  // true below has to come from the store.
  EXPECT_FALSE(run.Ads().GetNoAdsMode());
  ASSERT_TRUE(run.StoreReady());
  EXPECT_TRUE(run.Ads().GetNoAdsMode());
  EXPECT_TRUE(PlayerDataManager::Prefs().GetBool(PlayerDataManager::NoAdsEnabledKey));
}

// A store that prices the five coin bundles as given and knows the recent purchases' prices.
class PricedStore : public Kestrum::Managers::IIAPManager {
 public:
  std::map<int, double> prices;
  // An unknown index gives empty details with no price, which the calculator has to count as 0.
  Kestrum::Managers::ProductDetails GetProductDetails(int index) override {
    auto it = prices.find(index);
    if (it == prices.end()) return {};
    return {"id", it->second, "USD"};
  }
  bool BuyProduct(int, Kestrum::Managers::PurchaseSucceeded,
                  Kestrum::Managers::PurchaseFailed) override {
    return false;
  }
  // The tests leave this list empty, so the prices that matter reach the calculator through
  // GetProductDetails.
  const std::vector<float>& PricesInDollars() const override { return dollars; }
  std::vector<float> dollars;
};

class RecentPurchases : public Kestrum::Managers::IPlayerDataManager {
 public:
  std::vector<std::int32_t> recent;
  const std::vector<std::int32_t>& RecentPurchasesIndices() const override { return recent; }
};

TEST(IAPRecommendationCalculator, HighlightsFromTheRecentPurchasesPrices) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> recent;
    std::map<int, double> extra;  // prices of products outside the bundles
    int first;
    int second;
  };
  // The expected numbers are positions among the five bundles, so product 11 is 0 and 15 is 4.
  // Purchases of 12 and 14 average (19.99 + 69.99) / 2 = 44.99, and the first highlight is
  // position 2, the 49.99 bundle just above. With 15, 15 and 30 the average is about 116.66,
  // beyond the dearest bundle, so the highlights are the top two, 4 and 3. Two unpriced purchases
  // average 0 and give the same answer as no purchases.
  const std::vector<Case> cases = {
      {"no purchases", {}, {}, 0, 1},
      {"the cheapest bundle", {11}, {}, 1, 2},
      {"the dearest bundle", {15}, {}, 4, 3},
      {"average beyond the dearest", {15, 15, 30}, {{30, 150.0}}, 4, 3},
      {"between two bundles", {12, 14}, {}, 2, 4},
      {"a price the store does not give counts 0", {40, 40}, {}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PricedStore store;
    store.prices = {{11, 9.99}, {12, 19.99}, {13, 49.99}, {14, 69.99}, {15, 99.99}};
    for (const auto& [k, v] : c.extra) store.prices[k] = v;
    RecentPurchases profile;
    profile.recent = c.recent;
    IAPRecommendationCalculator calculator(&store, &profile);
    // Starting from -1, which is no bundle's position, makes an output the calculator failed to
    // set show up as a mismatch.
    int first = -1;
    int second = -1;
    calculator.CalculateRecommendations(first, second);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
    EXPECT_NE(first, second);
  }
}

TEST(IAPRecommendationCalculator, RecordPurchasedProductKeepsTheLastFive) {
  TempDir dir;
  StoreRun run(dir / "data");
  PlayerDataManager& profile = PlayerDataManager::Instance();
  // Six calls leave five entries, oldest first: the 11 recorded first is gone, and the 11 recorded
  // last stands at the end.
  for (int n : {11, 12, 13, 14, 15, 11}) profile.RecordPurchasedProduct(n);
  EXPECT_EQ(profile.RecentPurchasesIndices(), (std::vector<std::int32_t>{12, 13, 14, 15, 11}));
}

}  // namespace
}  // namespace plumvale::test
