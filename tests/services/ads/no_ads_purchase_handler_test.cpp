// The no-ads offer bought, cancelled and refused, through its popup and the simulated store.
#include "services/ads/no_ads_purchase_handler.h"

#include <gtest/gtest.h>

#include "core/profile/player_data_manager.h"
#include "platform/runtime/templates.h"
#include "services/store_run.h"
#include "support/temp_dir.h"

namespace plumvale::test {
namespace {

// Each test gets a fresh StoreRun over a data folder inside dir. TearDown destroys the run while
// dir still exists, because members are only destroyed after TearDown.
class NoAdsOffer : public ::testing::Test {
 protected:
  void SetUp() override {
    run = std::make_unique<StoreRun>(dir / "data");
    // The refusal case expects this popup to become the current one, so its template is registered
    // here as a bare object that carries only a Popup component.
    platform::Templates::Register("PopupInAppPurchaseFailed", [] {
      auto* go = platform::GameObject::Create("PopupInAppPurchaseFailed");
      go->AddComponent<Popup>();
      return go;
    });
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a store
    // that is not ready.
    ASSERT_TRUE(run->StoreReady());
    // The banner is up, as in the lobby.
    AdsManager::Instance().ShowBanner(true);
    run->app.StepFrames(1);
  }
  void TearDown() override { run.reset(); }

  // Gives null when the opened popup is not a PopupNoAds, so callers assert on the result before
  // they use it.
  PopupNoAds* Open() {
    auto* popup = dynamic_cast<PopupNoAds*>(run->popups->Open(PopupType::PopupNoAds));
    run->app.StepFrames(2);
    return popup;
  }
  bool BannerVisible() {
    return run->services->Ads().IsBannerVisible(AdsManager::Instance().BannerAdUnitId);
  }

  TempDir dir;
  std::unique_ptr<StoreRun> run;
};

TEST_F(NoAdsOffer, BuyingItFirstSwitchesNoAdsOnTheDoubleShopAndTheDisabledButton) {
  PopupNoAds* popup = Open();
  ASSERT_NE(popup, nullptr);
  NoAdsPurchaseHandler& handler = *popup->_noAdsPurchaseHandler;
  EXPECT_EQ(handler._priceLabelText->text, "$ 4.99");
  EXPECT_TRUE(handler._buyButton->ActiveSelf());
  EXPECT_FALSE(handler._disabledBuyButton->ActiveSelf());
  EXPECT_TRUE(BannerVisible());
  popup->OnPressPurchase();
  // Purchasing finishes over several frames; the closed popup is the signal, and 100 bounds the
  // wait.
  ASSERT_TRUE(run->app.StepUntil([&] { return run->popups->OpenCount() == 0; }, 100));
  PlayerDataManager& profile = PlayerDataManager::Instance();
  EXPECT_TRUE(AdsManager::Instance().GetNoAdsMode());
  EXPECT_EQ(profile.PayCount, 1);
  EXPECT_TRUE(profile.EnabledDoubleShopCoin);
  EXPECT_FLOAT_EQ(profile.PayTotalDollar, 4.99f);
  EXPECT_EQ(profile.RecentPurchasesIndices(), std::vector<std::int32_t>{23});
  // The banner is checked one frame after the mode, which is already on by now.
  run->app.StepFrames(1);
  EXPECT_FALSE(BannerVisible());
  // Opened again, it has nothing left to sell.
  popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->_noAdsPurchaseHandler->_buyButton->ActiveSelf());
  EXPECT_TRUE(popup->_noAdsPurchaseHandler->_disabledBuyButton->ActiveSelf());
}

TEST_F(NoAdsOffer, ACancelClosesQuietlyAndARefusalSaysSo) {
  struct Case {
    const char* name;
    platform::PurchaseCardOutcome outcome;
    bool failedPopup;
  };
  for (const Case& c : {Case{"cancelled", platform::PurchaseCardOutcome::Cancelled, false},
                        Case{"declined", platform::PurchaseCardOutcome::Declined, true}}) {
    SCOPED_TRACE(c.name);
    // Both cases share one run, so popups left by the first are closed before the second begins.
    run->popups->CloseAllPopup(false);
    PopupNoAds* popup = Open();
    ASSERT_NE(popup, nullptr);
    run->presenter.ScriptPurchaseOutcome(c.outcome);
    popup->OnPressPurchase();
    // Waits for the offer to stop being current rather than for zero popups, since a declined card
    // leaves the failure popup open.
    ASSERT_TRUE(run->app.StepUntil(
        [&] { return run->popups->CurrentPopupType() != PopupType::PopupNoAds; }, 100));
    EXPECT_EQ(run->popups->CurrentPopupType() == PopupType::PopupInAppPurchaseFailed,
              c.failedPopup);
    EXPECT_FALSE(AdsManager::Instance().GetNoAdsMode());
    EXPECT_EQ(PlayerDataManager::Instance().PayCount, 0);
  }
}

}  // namespace
}  // namespace plumvale::test
