/*
 * Sells one booster pack or one of a season's two packs. Start turns boosterPackType into product,
 * reward and popup kind, so the type has to be set before it runs. A press on buy builds an offer
 * and gives it to ShopStore, and the outcome is handled in OnPurchased or OnPurchaseFailed.
 * purchaseReachedStep records how far the player got, and OnEventClose uses it to report a popup
 * left without a purchase.
 */
#include "ui/popups/popup_booster_pack.h"

#include <chrono>

#include "core/analytics/app_event_manager.h"
#include "core/net/server_data_table.h"
#include "core/profile/player_data_manager.h"
#include "core/sound/sound_sfx.h"
#include "services/store/iap_manager.h"
#include "ui/popup_manager.h"
#include "ui/popups/popup_in_game_item_store.h"
#include "ui/popups/shop_layout.h"
#include "ui/popups/shop_store.h"
#include "ui/ui_manager.h"

namespace plumvale {

namespace {
using Step = app_event::PurchaseReachedStep;

// Whole seconds, with the fraction cut off. The system clock can be set back, which makes the
// result negative.
int SecondsSince(std::chrono::system_clock::time_point since) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now() - since)
          .count());
}
}  // namespace

// NAMES is indexed by the enum value, so it has to keep the enum's order and hold one entry per
// value below MAX.
const char* PopupBoosterPack::PackTypeName(BoosterPackType type) {
  static const char* const NAMES[] = {
      "CandyPack",         "Hammer",          "HBomb",           "VBomb",
      "Coin9Pack",         "ValentinePack_1", "ValentinePack_2", "PicnicPack_1",
      "PicnicPack_2",      "HalloWeenPack_1", "HalloWeenPack_2", "BlackFridayPack_1",
      "BlackFridayPack_2", "ChristmasPack_1", "ChristmasPack_2"};
  const int i = static_cast<int>(type);
  return i >= 0 && i < static_cast<int>(BoosterPackType::MAX) ? NAMES[i] : "MAX";
}

bool PopupBoosterPack::IsSeasonPack(BoosterPackType type) { return SeasonStep(type) != 0; }

// Gives 1 or 2 for the first or second pack of a season and 0 for other types. It relies on the
// season packs being consecutive pairs in the enum: PicnicPack_2 is 3 past ValentinePack_1, so 3 %
// 2 + 1 = 2.
int PopupBoosterPack::SeasonStep(BoosterPackType type) {
  const int i = static_cast<int>(type);
  if (i < static_cast<int>(BoosterPackType::ValentinePack_1) ||
      i > static_cast<int>(BoosterPackType::ChristmasPack_2))
    return 0;
  return (i - static_cast<int>(BoosterPackType::ValentinePack_1)) % 2 + 1;
}

// Types up to VBomb index the booster table directly. A type that is neither there nor a season
// pack, such as Coin9Pack, leaves the fields as they were.
void PopupBoosterPack::SetTypeValues() {
  const int type = static_cast<int>(boosterPackType);
  if (type >= 0 && type <= static_cast<int>(BoosterPackType::VBomb)) {
    const OfferTables::BoosterPack& sold =
        OfferTables::BoosterPacks()[static_cast<std::size_t>(type)];
    storeProductType = sold.product;
    rewardBoosterType = sold.item;
    purchasePopupType = sold.popupKind;
    return;
  }
  const int step = SeasonStep(boosterPackType);
  if (step == 0) return;
  rewardBoosterType = ServerItemIndex::None;
  // The same two store products serve every season; what differs comes from SeasonSale.
  storeProductType =
      step == 1 ? StoreProductType::BoosterChristmasPack1 : StoreProductType::BoosterChristmasPack2;
  const OfferTables::SeasonPackSale& sale = SeasonSale();
  purchasePopupType = sale.popupKind;
  coinPurchaseProductType = sale.kind;
}

// Call it only for a season pack: the index is the distance from ValentinePack_1, and other types
// would fall outside the season range.
const OfferTables::SeasonPackSale& PopupBoosterPack::SeasonSale() const {
  return OfferTables::SeasonPackSales()[static_cast<std::size_t>(
      static_cast<int>(boosterPackType) - static_cast<int>(BoosterPackType::ValentinePack_1))];
}

void PopupBoosterPack::Start() {
  // Has to come first, because the price, the icon and the analytics event below read the values
  // it sets.
  SetTypeValues();
  AppEventManager::m_TempBox.coinCategory = app_event::CoinCategory::Null;
  purchaseReachedStep = Step::PopupOpened;
  Popup::Start();
  UIManager::Instance().SetCoinCurrencyMenuLayer(true);
  if (tmpTextRatedPrice)
    tmpTextRatedPrice->text = ShopStore::GetPrettyLocalizedPriceString(storeProductType);
  if (ImageRewardBoosterType && rewardBoosterType != ServerItemIndex::None) {
    shop_layout::SetItemIcon(ImageRewardBoosterType.Get(), static_cast<int>(rewardBoosterType));
  }
  if (tmpTextRewardBoosterCount)
    tmpTextRewardBoosterCount->text = "x" + std::to_string(rewardBoosterCount);
  AppEventManager::Instance().SendAppEventPurchaseFunnelPopupShown(purchasePopupType);
}

CoinOffer PopupBoosterPack::Offer() const {
  const int step = SeasonStep(boosterPackType);
  CoinOffer offer =
      step != 0 ? CoinCredit::SeasonPack(SeasonSale()) : CoinCredit::BoosterPack(storeProductType);
  // The catalogue's items are replaced by this popup's own booster and count. A count of 0 or no
  // booster leaves the offer without items.
  if (step == 0) {
    offer.items.clear();
    if (rewardBoosterCount > 0 && rewardBoosterType != ServerItemIndex::None)
      offer.items.emplace_back(rewardBoosterType, rewardBoosterCount);
    offer.boughtPack = PackTypeName(boosterPackType);
  }
  offer.priceDollar = priceDollar;
  offer.kind = coinPurchaseProductType;
  offer.popupKind = purchasePopupType;
  return offer;
}

void PopupBoosterPack::OnPressButtonBuy() {
  SoundSFX::Play(SFXIndex::ButtonClick);
  AppEventManager::Instance().SendAppEventPurchaseFunnelButtonClicked(
      purchasePopupType, 0, priceDollar,
      SecondsSince(AppEventManager::m_TempBox.PurchaseFunnelStepElapsedTime), storeProductType,
      IAPManager::Instance().GetProductDetails(static_cast<int>(storeProductType)));
  ShopStore::BuyFor(*this, Offer());
}

void PopupBoosterPack::OnPurchased(const Kestrum::Managers::PurchaseRecord& record) {
  purchaseEvent = record;
  purchaseReachedStep = Step::Purchased;
  // The balance is taken to include the offer's coins already, so they are subtracted: 150 now
  // with 100 given means 50 before.
  const int coinsBefore = PlayerDataManager::Instance().Coin() - Offer().CoinsGiven();
  AppEventManager::Instance().SendAppEventPurchaseFunnelConversionRate(
      purchasePopupType, purchaseReachedStep, coinsBefore, 0, priceDollar,
      SecondsSince(PopupOpenDateTime));
  OnEventClose();
}

void PopupBoosterPack::OnPurchaseFailed(Kestrum::Managers::PurchaseFailureReason reason) {
  if (reason == Kestrum::Managers::PurchaseFailureReason::UserCancelled) {
    AppEventManager::Instance().SendAppEventPurchaseFunnelCanceled(
        purchasePopupType, 0, priceDollar,
        SecondsSince(AppEventManager::m_TempBox.PurchaseFunnelStepElapsedTime));
    // The popup stays open after a cancel, and closing it later reports this step. Other failures
    // keep the step and open the failure popup.
    purchaseReachedStep = Step::ClickedPurchaseButton;
    return;
  }
  ShopStore::OpenPurchaseFailed();
}

void PopupBoosterPack::OnEventClose() {
  Popup::OnEventClose();
  // A completed purchase has already sent this event in OnPurchased, which sets the step before
  // closing.
  if (purchaseReachedStep != Step::Purchased)
    AppEventManager::Instance().SendAppEventPurchaseFunnelConversionRate(
        purchasePopupType, purchaseReachedStep, PlayerDataManager::Instance().Coin(), 0,
        priceDollar, SecondsSince(PopupOpenDateTime));
  // Only the single booster packs go on to switch the coin display off and reopen the item store
  // at the same booster.
  if (static_cast<int>(boosterPackType) > static_cast<int>(BoosterPackType::VBomb)) return;
  UIManager::Instance().SetCoinCurrencyMenuLayer(false);
  auto* store = dynamic_cast<PopupInGameItemStore*>(
      PopupManager::Instance().Open(PopupType::PopupInGameItemStore, {.enableBlocking = true}));
  if (store != nullptr)
    store->SetPopup(ServerDataTable::GetBoosterTypeFromServerItemIndex(rewardBoosterType), false);
}

}  // namespace plumvale
