/*
 * Shows one booster pack and sells it for coins. SetItem stores the server entry and fills in the
 * row; OnPressBuyItem then works from that stored entry, so a press before SetItem does nothing. A
 * purchase reports the spending, takes the coins, hands over the boosters and finally closes the
 * store popup or hides the coin display. A player short of coins is sent to the coin shop instead,
 * with nothing charged.
 */
#include "ui/popups/items_in_game_store.h"

#include <string>

#include "core/analytics/app_event_common_parameters.h"
#include "core/analytics/app_event_manager.h"
#include "core/profile/player_data_manager.h"
#include "core/spawn/spawn_string_effect.h"
#include "ui/hud/c_panel_game_ui.h"
#include "ui/hud/in_game_ui_orientation_variable.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/popup_manager.h"
#include "ui/popups/shop_store.h"
#include "ui/ui_manager.h"

namespace plumvale {

void ItemsInGameStore::SetItem(const PacketDataSpecItemData& entry, BoosterType type, int index) {
  hasItem = true;
  itemData = entry;
  boosterType = type;
  buyingItemListIndex = index;
  // The icons are indexed by the numeric value of BoosterType, so at most one is active, and a
  // type beyond the array shows none.
  for (std::size_t i = 0; i < ObjsBoosterIcon.size(); ++i)
    if (ObjsBoosterIcon[i])
      ObjsBoosterIcon[i]->SetActive(static_cast<int>(i) == static_cast<int>(type));
  for (std::size_t i = 0; i < ObjsMark.size(); ++i) {
    // Marks count from 1 and 0 means no mark: mark 2 shows index 1 of both arrays.
    const bool shown = entry.mark > 0 && static_cast<int>(i) == entry.mark - 1;
    if (ObjsMark[i]) ObjsMark[i]->SetActive(shown);
    if (ObjsMarkBG[i]) ObjsMarkBG[i]->SetActive(shown);
  }
  if (TextDiscount) {
    const bool sale = entry.sale_rate > 0;
    TextDiscount->GetGameObject()->SetActive(sale);
    // The label's parent is switched along with it, so no empty badge remains when there is no
    // sale.
    if (platform::Transform* parent = TextDiscount->GetGameObject()->GetTransform().Parent())
      parent->GetGameObject()->SetActive(sale);
    if (sale)
      LocalizingStringManager::Instance().SetLangValueFormat(
          TextDiscount.Get(), "SHOP_DISCOUNT_OFF_BADGE", {std::to_string(entry.sale_rate)});
  }
  if (TextCount) TextCount->text = "x" + std::to_string(entry.normal_cnt);
  if (TextCost) TextCost->text = std::to_string(entry.normal_price);
}

void ItemsInGameStore::OnPressBuyItem() {
  if (!hasItem) return;
  itemPrice = itemData.normal_price;
  itemCount = itemData.normal_cnt;
  PlayerDataManager& player = PlayerDataManager::Instance();
  if (player.Coin() < itemPrice) {
    // Both tags are set before the shop opens, so they are already in place for whatever it does
    // on opening.
    AppEventManager::m_TempBox.coinCategory = app_event::CoinCategory::InGameItem;
    AppEventManager::m_TempBox.adAccessedBy = app_event::AdAccessedBy::Coin_Store_Automatic_Popup;
    PopupManager::Instance().OpenPopupShopCoin();
    return;
  }
  // The balance is read before the deduction because the event reports both sides: 900 coins and a
  // price of 300 give 900 and 600.
  const int before = player.Coin();
  const std::string description =
      Kestrum::AppEvent::AppEventCommonParameters::GetBoosterName(boosterType) + " Pack " +
      std::to_string(buyingItemListIndex + 1) + " : " + std::to_string(itemCount) + " Items";
  AppEventManager::Instance().SendAppEventCoinConsumed(
      itemPrice, ShopStore::LevelIdOrNone(), before, before - itemPrice,
      app_event::CoinCategory::InGameItem, description, itemData.iid, boosterType);
  player.DecreaseCoin(itemPrice);
  // The hammer effect is the default, used for every type the three checks below do not name.
  SpawnStringEffectType effect = SpawnStringEffectType::SuccessBuyMagicHammer;
  if (boosterType == BoosterType::CandyPack) effect = SpawnStringEffectType::SuccessBuyCandyPack;
  if (boosterType == BoosterType::HBomb) effect = SpawnStringEffectType::SuccessBuyBoosterHBomb;
  if (boosterType == BoosterType::VBomb) effect = SpawnStringEffectType::SuccessBuyBoosterVBomb;
  // The throw credits the boosters as it starts; with no display to throw to they are credited
  // here, so the coins never go for nothing.
  CPanelGameUI* panel = CPanelGameUI::instance;
  if (panel != nullptr && panel->varPortrait)
    panel->ThrowPurchasedBoosterItemEffect(effect, boosterType, itemCount,
                                           app_event::ItemEarnedBy::Purchased_with_Coins, false);
  else
    player.IncreaseBoosterData(boosterType, itemCount,
                               app_event::ItemEarnedBy::Purchased_with_Coins);
  PopupManager& popups = PopupManager::Instance();
  // The store popup closes through its own handler. When it is not on top, only the coin display
  // is hidden, so another popup is not closed by mistake.
  if (popups.CurrentPopupType() == PopupType::PopupInGameItemStore)
    popups.CurrentPopup()->OnEventClose();
  else
    UIManager::Instance().HideCoinCurrentMenuLayer();
}

}  // namespace plumvale
