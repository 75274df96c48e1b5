/*
 * Runs a discount wheel and sells the pack it discounts. Start picks the wheel table and the pack
 * from the year's preference and the coin balance, both supplied by the derived class. OnPressSpin
 * takes the fee and starts the wheel, whose segment passes through OnSpinResult to ApplyResult,
 * which sets the new price and prepares the next spin. OnPressBuyItem sells at that price or leads
 * to another offer. The flag enableButton blocks both buttons while a spin is being settled, and
 * closed stops late callbacks.
 */
#include "ui/popups/popup_season_spin_event_base.h"

#include <algorithm>
#include <chrono>

#include "core/analytics/app_event_manager.h"
#include "core/events/season_spin_event_data.h"
#include "core/profile/player_data_manager.h"
#include "core/util/util_manager.h"
#include "level/map_data.h"
#include "platform/prefs/preferences.h"
#include "platform/render/screen.h"
#include "play/game_main.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/popup_manager.h"
#include "ui/popups/popup_booster_pack.h"
#include "ui/popups/shop_layout.h"
#include "ui/popups/shop_store.h"
#include "ui/ui_manager.h"

namespace plumvale {

// A discount of 50 on a price of 5 gives 2.5, cut to 2; a discount of 100 gives 0, and the pack
// then costs nothing.
int PopupSeasonSpinEventBase::DiscountedPrice(int discount, int saleCoin) {
  const float factor = static_cast<float>(100 - discount) / 100.0f;
  return static_cast<int>(factor * static_cast<float>(saleCoin));
}

// ApplyResult counts the finished spin before it asks, so the argument is at least 1 there: after
// 3 spins the next costs 3, after 7 it costs 5.
int PopupSeasonSpinEventBase::RetryCost(int spinsDone) { return std::min(spinsDone, 5); }

// Expects the packs in rising order of coins. With packs of 5, 10 and 15 coins, a player with 10
// gets index 2, since an equal amount does not exceed; one with 60 gets the last. An empty list
// gives 0, yet Start indexes the list with the result, so a wheel must supply at least one pack.
int PopupSeasonSpinEventBase::PackIndexFor(const std::vector<SpinDiscountItemData>& packs,
                                           int coins) {
  for (std::size_t i = 0; i < packs.size(); ++i)
    if (packs[i].rewardCoin > coins) return static_cast<int>(i);
  return packs.empty() ? 0 : static_cast<int>(packs.size()) - 1;
}

// The local year is part of the key, so the first-spin tables come back with each new year.
std::string PopupSeasonSpinEventBase::YearKey() const {
  const platform::DateTime now = platform::LocalNow(SeasonSpinEventData::DefaultClock());
  return eventName + std::to_string(now.year);
}

void PopupSeasonSpinEventBase::Start() {
  spin_.wheel = rouletteBody;
  spin_.pointer = selectBar;
  spin_.duration = duration;
  spin_.numOfRotation = numOfRotation;
  eventEndDateTime =
      SeasonSpinEventData::GetPeriodEndDateTime(SeasonSpinEventData::GetCurrentEvent());
  const platform::DateTime now = platform::LocalNow(SeasonSpinEventData::DefaultClock());
  // Whole seconds, not clamped here: a period already over gives a negative number, which also
  // shows the countdown. It appears from 86400 seconds, one day, before the end.
  const std::int64_t left = (platform::WallTicks(eventEndDateTime) - platform::WallTicks(now)) /
                            platform::TICKS_PER_SECOND;
  if (ObjEventRemainTime) ObjEventRemainTime->SetActive(left <= 24 * 3600);
  if (ObjsSpinButton[0]) ObjsSpinButton[0]->SetActive(true);
  if (ObjsSpinButton[1]) ObjsSpinButton[1]->SetActive(false);
  if (objCloseButton) objCloseButton->SetActive(false);
  if (ObjDiscount) ObjDiscount->SetActive(false);
  const int coins = PlayerDataManager::Instance().Coin();
  // ApplyResult writes this key once a spin has a result, so opening the popup and leaving without
  // spinning keeps the first offer.
  if (!PlayerDataManager::Prefs().GetBool(YearKey(), false)) {
    spinItemData = spinItemDataFirst();
    spinRewardItemData = spinDiscountItemDataFirst();
    rewardItemIndex = 0;
  } else {
    // Exactly 50 coins already uses the upper table.
    spinItemData = coins >= 50 ? spinItemDataOver50Coin() : spinItemDataUnder50Coin();
    rewardItemIndex = PackIndexFor(spinDiscountItemData(), coins);
    spinRewardItemData = spinDiscountItemData()[static_cast<std::size_t>(rewardItemIndex)];
  }
  LocalizingStringManager& strings = LocalizingStringManager::Instance();
  for (std::size_t i = 0; i < spinItemData.size() && i < MaxItem; ++i)
    strings.SetLangValueFormat(tmpTextDiscounts[i].Get(), "SHOP_DISCOUNT_OFF",
                               {std::to_string(spinItemData[i].discount)});
  if (tmpTextRewardCoin)
    tmpTextRewardCoin->text = "x" + std::to_string(spinRewardItemData.rewardCoin);
  for (std::size_t i = 0; i < spinRewardItemData.rewardItemDatas.size(); ++i) {
    const RewardItemData& item = spinRewardItemData.rewardItemDatas[i];
    // A value of 0 marks an unused entry: its slot is hidden here, and OnPressBuyItem does not
    // grant it.
    const bool shown = item.value != 0;
    if (ObjRewardItems[i]) ObjRewardItems[i]->SetActive(shown);
    if (!shown) continue;
    if (ImageRewardItems[i]) {
      const int index = static_cast<int>(item.item_index);
      shop_layout::SetItemIcon(ImageRewardItems[i].Get(), index);
    }
    if (tmpTextRewardItemValues[i])
      tmpTextRewardItemValues[i]->text = "x" + std::to_string(item.value);
  }
  if (tmpTextSalePrice) tmpTextSalePrice->text = std::to_string(spinRewardItemData.saleCoin);
  if (tmpTextDiscountedPrice)
    tmpTextDiscountedPrice->text = std::to_string(spinRewardItemData.saleCoin);
  // Until a spin sets a discount, the pack sells at its full price.
  saleItemPackCoinPrice = spinRewardItemData.saleCoin;
  Popup::Start();
}

void PopupSeasonSpinEventBase::Update() {
  const platform::DateTime now = platform::LocalNow(SeasonSpinEventData::DefaultClock());
  const std::int64_t left =
      std::max<std::int64_t>(0, (platform::WallTicks(eventEndDateTime) - platform::WallTicks(now)) /
                                    platform::TICKS_PER_SECOND);
  if (tmpTextEventRemainTime)
    tmpTextEventRemainTime->text = UtilManager::GetTimeFormat(static_cast<std::int32_t>(left));
  if (BGRectTransform) {
    const bool landscape = platform::Screen::height() < platform::Screen::width();
    // The background is 200 wider in portrait; a square screen counts as portrait. Checked each
    // frame, so a rotation takes effect while the popup is open.
    BGRectTransform->sizeDelta.x = landscape ? 0.0f : 200.0f;
  }
  // The test of closed keeps this from raising the coin menu again after OnEventClose has lowered
  // it.
  if (!closed && IsSeasonWheel(PopupManager::Instance().CurrentPopupType()))
    UIManager::Instance().SetCoinCurrencyMenuLayer(true);
}

void PopupSeasonSpinEventBase::OnPressSpin() {
  if (!enableButton || closed) return;
  PlayerDataManager& player = PlayerDataManager::Instance();
  // The count starts at 0 with each popup, which makes the first spin free.
  spinByCoin = retryCount > 0;
  if (spinByCoin) {
    // Too few coins opens the shop before anything is spent or disabled, so the player can come
    // back and press again.
    if (player.Coin() < retryCoinValue) {
      AppEventManager::m_TempBox.coinCategory = coinCategory;
      PopupManager::Instance().OpenPopupShopCoin();
      return;
    }
    const int before = player.Coin();
    player.DecreaseCoin(retryCoinValue);
    AppEventManager::Instance().SendAppEventCoinConsumed(retryCoinValue, -1, before, player.Coin(),
                                                         coinCategory, "", 0, BoosterType::NONE);
  }
  // Closing by the back key stays off until ApplyResult calls AllowBackKey after the result is
  // shown.
  PopupManager::Instance().DisableBackCloseEvent();
  DisableBackKey = true;
  if (objCloseButton) objCloseButton->SetActive(false);
  enableButton = false;
  // The weights keep the order of spinItemData, because ApplyResult uses the returned segment as
  // an index into that table.
  std::vector<int> weights;
  for (const SpinItemData& item : spinItemData) weights.push_back(item.prob);
  platform::Ref<PopupSeasonSpinEventBase> self(this);
  StartRoutine(spin_.DoRotateBoardTween(std::move(weights), [self](int segment) {
    if (self) self->OnSpinResult(segment);
  }));
}

void PopupSeasonSpinEventBase::OnSpinResult(int segment) {
  if (closed) return;
  StartRoutine(ApplyResult(segment));
}

platform::Routine PopupSeasonSpinEventBase::ApplyResult(int segment) {
  selectedRewardItemDataIndex = segment;
  const int discount = spinItemData[static_cast<std::size_t>(segment)].discount;
  // Sent before retryCount goes up, so the free spin reports 0 and the first paid one reports 1.
  if (MapData::main)
    AppEventManager::Instance().SendAppEventSeansonSpinEventCollected(
        eventName, MapData::main->gid, retryCount, segment, std::to_string(discount) + "% SALE");
  // Saved and flushed before the effect is awaited: an app killed during the effect does not get
  // the first-spin tables back.
  const std::string key = YearKey();
  PlayerDataManager::Prefs().SetBool(key, true);
  PlayerDataManager::Prefs().Flush();
  PlayerDataManager::Instance().dicSyncToServerEtc[key] = 1;
  co_await waitSpinResultEffect(discount);
  // Worked out from the pack's full price, so discounts do not add up; each spin replaces the last
  // result, even with a worse one.
  saleItemPackCoinPrice = DiscountedPrice(discount, spinRewardItemData.saleCoin);
  if (tmpTextDiscountedPrice) tmpTextDiscountedPrice->text = std::to_string(saleItemPackCoinPrice);
  if (ObjDiscount) ObjDiscount->SetActive(true);
  if (ObjsSpinButton[0]) ObjsSpinButton[0]->SetActive(false);
  if (ObjsSpinButton[1]) ObjsSpinButton[1]->SetActive(true);
  if (objCloseButton) objCloseButton->SetActive(true);
  // The order matters: the free spin raises the count to 1, and the next spin then costs 1.
  retryCount += 1;
  retryCoinValue = RetryCost(retryCount);
  if (tmpTextRetryCoin) tmpTextRetryCoin->text = "x" + std::to_string(retryCoinValue);
  enableButton = true;
  if (tmpTextDescription)
    LocalizingStringManager::Instance().SetLangValue(tmpTextDescription.Get(),
                                                     "SEASON_SPIN_EVENT_DESC_RETRY");
  AllowBackKey();
}

void PopupSeasonSpinEventBase::AllowBackKey() {
  DisableBackKey = false;
  // With another popup on top, the manager's back setting is left alone, since it then serves that
  // popup.
  if (enableBackBlockingClose && PopupManager::Instance().CurrentPopup() == this)
    PopupManager::Instance().EnableBackCloseEvent();
}

// With enough coins it takes the price, grants the pack and closes after the coin flight.
// Otherwise nothing is spent, and the player is led to a seasonal pack or to the coin shop.
void PopupSeasonSpinEventBase::OnPressBuyItem() {
  if (!enableButton || closed) return;
  PlayerDataManager& player = PlayerDataManager::Instance();
  if (player.Coin() >= saleItemPackCoinPrice) {
    const int before = player.Coin();
    const int gid = ShopStore::LevelIdOrNone();
    {
      // The price and the pack reach disk together: a kill never keeps the coins unpaid for.
      platform::Preferences::Batch onePiece(PlayerDataManager::Prefs());
      player.DecreaseCoin(saleItemPackCoinPrice);
      // Reported between the payment and the grant, so the balance after it shows the price alone
      // and not the pack's coins. The pack number counts from 1.
      AppEventManager::Instance().SendAppEventCoinConsumed(
          saleItemPackCoinPrice, gid, before, player.Coin(), coinCategory, "CommonEventPack",
          rewardItemIndex + 1, BoosterType::NONE);
      player.IncreaseCoin(spinRewardItemData.rewardCoin);
      for (const RewardItemData& item : spinRewardItemData.rewardItemDatas)
        if (item.value != 0)
          player.RewardServerItem(item.item_index, item.value,
                                  app_event::ItemEarnedBy::CommonEventPack, gid, false);
    }
    // Bought once: the pack cannot be bought again while the coins fly.
    enableButton = false;
    // Set before the flight starts and cleared in OnEventClose, which the callback at the flight's
    // end calls.
    UIManager::holdOnUpdateCoin = true;
    platform::Transform* from = &GetTransform();
    if (tmpTextRewardCoin)
      if (platform::Transform* parent = tmpTextRewardCoin->GetGameObject()->GetTransform().Parent())
        from = parent;
    platform::Ref<PopupSeasonSpinEventBase> self(this);
    UIManager::Instance().ShowGetCoinEffect(
        from, {0.0f, 0.0f},
        [self] {
          if (self) self->OnEventClose();
        },
        spinRewardItemData.rewardCoin);
    return;
  }
  const bool running = PlayerDataManager::IsSeasonSpinEventRunning.Ask(
      SeasonSpinEventData::GetCurrentEvent() != SeasonSpinEvent::None);
  // The coin shop opens only when no seasonal pack was offered.
  if (running && CheckOpenEventPackage()) return;
  OpenCoinShop();
}

void PopupSeasonSpinEventBase::OpenCoinShop() {
  AppEventManager::m_TempBox.coinCategory = coinCategory;
  PopupType type = PopupType::PopupShopCoin;
  // Both shops share the coin category left in m_TempBox; the double shop also needs its advert
  // source set before it opens.
  if (PlayerDataManager::Instance().EnabledDoubleShopCoin) {
    type = PopupType::PopupCoinDoubleShop;
    AppEventManager::m_TempBox.adAccessedBy = app_event::AdAccessedBy::Coin_Store_Automatic_Popup;
  }
  PopupManager::Instance().Open(
      type, {.actionCloseEvent = [] { UIManager::Instance().OffPopupShopCoin(); },
             .enableOverlapPopup = true,
             .enableBlocking = true});
}

bool PopupSeasonSpinEventBase::CheckOpenEventPackage() {
  using Pack = PopupBoosterPack::BoosterPackType;
  // Ties a wheel to its two packs, which are offered in order. A wheel type without a row here
  // makes the function return false.
  struct Offer {
    PopupType wheel;
    Pack first;
    PopupType firstPopup;
    PopupType secondPopup;
  };
  static const Offer OFFERS[] = {
      {PopupType::PopupSeansonSpinEventValentine, Pack::ValentinePack_1,
       PopupType::PopupBoosterValentinePack1, PopupType::PopupBoosterValentinePack2},
      {PopupType::PopupSeansonSpinEventPicnic, Pack::PicnicPack_1,
       PopupType::PopupBoosterPicnicPack1, PopupType::PopupBoosterPicnicPack2},
      {PopupType::PopupSeansonSpinEventHalloWeen, Pack::HalloWeenPack_1,
       PopupType::PopupBoosterHalloWeenPack1, PopupType::PopupBoosterHalloWeenPack2},
      {PopupType::PopupSeansonSpinEventBlackFriday, Pack::BlackFridayPack_1,
       PopupType::PopupBoosterBlackFridayPack1, PopupType::PopupBoosterBlackFridayPack2},
      {PopupType::PopupSeansonSpinEventChristmas, Pack::ChristmasPack_1,
       PopupType::PopupBoosterChristmasPack1, PopupType::PopupBoosterChristmasPack2}};
  const PopupType top = PopupManager::Instance().CurrentPopupType();
  for (const Offer& offer : OFFERS) {
    if (offer.wheel != top) continue;
    // The second pack must directly follow the first in BoosterPackType; an entry put between them
    // would make this pick the wrong one.
    const Pack second = static_cast<Pack>(static_cast<int>(offer.first) + 1);
    const PlayerDataManager& player = PlayerDataManager::Instance();
    PopupType open = PopupType::PopupNone;
    // Offers the first pack with no purchase on record. Once both are bought the type stays
    // PopupNone, and the caller goes to the coin shop.
    if (player.GetBuyBoosterPack(PopupBoosterPack::PackTypeName(offer.first)) == 0)
      open = offer.firstPopup;
    else if (player.GetBuyBoosterPack(PopupBoosterPack::PackTypeName(second)) == 0)
      open = offer.secondPopup;
    if (open == PopupType::PopupNone) return false;
    // Closing the offered pack leads on to the coin shop. OpenCoinShop is static, so the callback
    // does not depend on this wheel still being there.
    PopupManager::Instance().Open(open, {.actionCloseEvent = [] { OpenCoinShop(); },
                                         .enableOverlapPopup = true,
                                         .enableBlocking = true});
    return true;
  }
  return false;
}

void PopupSeasonSpinEventBase::OnEventClose() {
  if (closed) return;
  // Set before the wheel stops, so a result arriving during the close is dropped by OnSpinResult.
  closed = true;
  spin_.Stop();
  Popup::OnEventClose();
  UIManager::holdOnUpdateCoin = false;
  UIManager::Instance().SetCoinCurrencyMenuLayer(false);
}

}  // namespace plumvale
