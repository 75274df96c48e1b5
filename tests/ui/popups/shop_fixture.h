// The shops on a headless app: the popup stack, the interface hub and a catalogue that sells
// through the simulated store, whose purchase card the headless presenter answers from a script.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/net/server_data_table.h"
#include "core/profile/player_data_manager.h"
#include "platform/clock/clock.h"
#include "platform/prefs/preferences.h"
#include "platform/services/headless_presenter.h"
#include "platform/services/store_service.h"
#include "platform/ui/text.h"
#include "services/store/iap_manager.h"
#include "tests/ui/ui_fixture.h"
#include "ui/popups/shop_templates.h"

namespace plumvale::test {

// The catalogue on a simulated store of its own, every product at its dollar price.
class CardStore : public IAPManager {
 public:
  // clock and presenter are declared before service, which is built on both, so destruction in
  // reverse order takes service away first.
  platform::FakeClock clock;
  platform::HeadlessPresenter presenter;
  std::unique_ptr<platform::StoreService> service;

  static std::string Id(int index) { return productIds[static_cast<std::size_t>(index)]; }

  // Gives the store one price record per product, with 1.99 shown as "$1.99", then builds the
  // service on them. Store() returns null until that point, so Initialize comes after the service
  // is made, and the closing Pump lets the store work through what Initialize began.
  void Open() {
    std::vector<platform::StorePrice> prices;
    for (int i = 0; i < PRODUCT_COUNT; ++i) {
      const double dollars = PricesInDollars()[static_cast<std::size_t>(i)];
      char text[32];
      std::snprintf(text, sizeof text, "$%.2f", dollars);
      prices.push_back({Id(i), dollars, text, "USD", true});
    }
    service = std::make_unique<platform::StoreService>(clock, presenter, prices, 0.0);
    Initialize();
    Pump();
  }
  // Moves the store on by 60 ms in three rounds. The clock goes first in each round and the
  // presenter last, so service->Update follows the presenter's work only in the next round; a
  // single round would leave that work waiting.
  void Pump() {
    for (int i = 0; i < 3; ++i) {
      clock.Advance(std::chrono::milliseconds(20));
      // SetUp steps a frame before Open, so Update can pump while there is no service yet.
      if (service) service->Update();
      presenter.Update();
    }
  }

 protected:
  platform::StoreService* Store() const override { return service.get(); }
  // Each frame pumps, so a test that steps frames also moves the store's own clock, by 60 ms a
  // frame.
  void Update() override { Pump(); }
};

class ShopTest : public ::testing::Test {
 public:
  void SetUp() override {
    for (const char* name : {"PopupRewardItems", "PopupInAppPurchaseFailed"})
      UiTest::RegisterPopup<PlainTestPopup>(name);
    app.BuildScene("First", [this](platform::Scene&) {
      popups = platform::GameObject::Create("PopupManager")->AddComponent<PopupManager>();
      hub = platform::GameObject::Create("UIManager")->AddComponent<UIManager>();
      store = platform::GameObject::Create("IAPManager")->AddComponent<CardStore>();
    });
    app.StepFrames(1);
    // The purchases of earlier tests, kept in the run's preferences, are not this store's.
    for (const char* key : {IAPManager::PendingPurchasesKey, IAPManager::GrantedTransactionsKey,
                            IAPManager::OfferNotesKey})
      PlayerDataManager::Prefs().DeleteKey(key);
    // Opened only after the saved keys are deleted, so that Initialize runs without them.
    store->Open();
    PlayerDataManager& player = PlayerDataManager::Instance();
    player.SetCoin(0);
    player.PayCount = 0;
    player.EnabledDoubleShopCoin = false;
    player.CurrentLevelNo = 1;
    SetCoinTable({{1, 60, 1}, {2, 140, 1}, {3, 220, 1}, {4, 320, 1}, {5, 650, 1}});
  }
  void TearDown() override { PopupManager::Instance().CloseAllPopup(false); }

  struct CoinRecord {
    int lid;
    int coin;
    int view;
  };
  // Replaces the whole table, so no row of an earlier test stays behind; if a lid comes twice, the
  // later record wins. Price and rate follow from lid: lid 3 gets a price of about 5.97 and a rate
  // of 10. It is static so that other fixtures can fill the table without a ShopTest.
  static void SetCoinTable(const std::vector<CoinRecord>& records) {
    auto& table = ServerDataTable::Instance().m_dicTableCoin;
    table.clear();
    for (const CoinRecord& r : records) {
      PacketDataSpecCoin row;
      row.lid = r.lid;
      row.coin = r.coin;
      row.view = r.view;
      row.price = 1.99f * static_cast<float>(r.lid);
      row.rate = static_cast<float>(5 * (r.lid - 1));
      table[r.lid] = row;
    }
  }

  // Steps two frames before handing the popup back. The result is null when no popup opened or
  // when it is not a T, so a test should check it before use.
  template <typename T>
  T* Open(PopupType type) {
    Popup* popup = Popups().Open(type, {.enableBlocking = true});
    app.StepFrames(2);
    return dynamic_cast<T*>(popup);
  }

  // Looks on the object itself before its children. A missing object and an object without a label
  // give different strings, so a failed comparison tells which it was.
  static std::string TextOf(platform::GameObject* go) {
    if (go == nullptr) return "<none>";
    auto* text = go->GetComponent<platform::Text>();
    if (text == nullptr) text = go->GetComponentInChildren<platform::Text>(true);
    return text != nullptr ? text->text : "<no text>";
  }

  PopupManager& Popups() { return *popups; }
  int Coins() const { return PlayerDataManager::Instance().Coin(); }
  int Count(BoosterType type) const {
    return PlayerDataManager::Instance().BoosterCount[static_cast<std::size_t>(type)];
  }
  // The product ids the purchase card was shown for, in order.
  std::vector<std::string> Cards() const {
    std::vector<std::string> ids;
    for (const auto& card : store->presenter.PurchaseCardsShown()) ids.push_back(card.productId);
    return ids;
  }

  HeadlessApp app;
  PopupManager* popups = nullptr;
  UIManager* hub = nullptr;
  CardStore* store = nullptr;
};

}  // namespace plumvale::test
