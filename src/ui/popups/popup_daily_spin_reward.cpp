/*
 * Runs one prize wheel from opening to payout. Start dresses the wheel from a fixed prize table,
 * OnPressSpin settles whether the spin is free or paid, the wheel returns a segment number, and
 * OnSpinResult charges, rewards and unlocks the buttons. The choice made at the press travels to
 * the result in spinByCoin. Between the two, enableButton blocks a second spin, and closed makes a
 * result that arrives after closing do nothing.
 */
#include "ui/popups/popup_daily_spin_reward.h"

#include "core/analytics/app_event_common_parameters.h"
#include "core/analytics/app_event_manager.h"
#include "core/events/period_event_data.h"
#include "core/profile/player_data_manager.h"
#include "platform/clock/date_time.h"
#include "platform/render/screen.h"
#include "ui/popup_manager.h"
#include "ui/popups/shop_layout.h"
#include "ui/popups/shop_store.h"
#include "ui/ui_manager.h"

namespace plumvale {

// Row order is segment order: DoubleByAd names rows 3, 4 and 6, and OnSpinResult indexes with the
// segment the wheel reports, so moving a row changes both. The weights add up to 1000, so the row
// of 3 coins with weight 400 holds 40 percent of the total.
const std::vector<dailySpinItemData>& PopupDailySpinReward::itemData() {
  static const std::vector<dailySpinItemData> table{{ServerItemIndex::Coin, 50, 1},
                                                    {ServerItemIndex::BoosterCandyPack, 1, 5},
                                                    {ServerItemIndex::Coin, 10, 20},
                                                    {ServerItemIndex::PreBoosterSimpleBomb, 1, 220},
                                                    {ServerItemIndex::PreBoosterHBomb, 1, 220},
                                                    {ServerItemIndex::BoosterHBomb, 1, 50},
                                                    {ServerItemIndex::Coin, 3, 400},
                                                    {ServerItemIndex::BoosterHammer, 1, 84}};
  return table;
}

// Keeps the table's order, so a position in this list is also a row of itemData.
std::vector<int> PopupDailySpinReward::Weights() {
  std::vector<int> weights;
  for (const auto& item : itemData()) weights.push_back(item.prob);
  return weights;
}

// Worked out afresh on each call from the last claim and the present local time, so the answer can
// change while the popup stays open.
bool PopupDailySpinReward::IsFreeSpin() {
  const platform::Clock& c = clock != nullptr ? *clock : PlayerDataManager::AppClock();
  return Kestrum::AppEvent::AppEventCommonParameters::IsDifferentDay(
      PlayerDataManager::Instance().lastRecvDailyBonusDateTime, platform::LocalNow(c));
}

// Slot 0 is the free button and slot 1 the paid one. The close button appears only with the paid
// one.
void PopupDailySpinReward::ShowButtons(bool free) {
  if (ObjsSpinButton[0]) ObjsSpinButton[0]->SetActive(free);
  if (ObjsSpinButton[1]) ObjsSpinButton[1]->SetActive(!free);
  if (objCloseButton) objCloseButton->SetActive(!free);
}

void PopupDailySpinReward::Start() {
  spin_.wheel = rouletteBody;
  spin_.pointer = selectBar;
  spin_.duration = duration;
  spin_.numOfRotation = numOfRotation;
  ShowButtons(IsFreeSpin());
  const auto& items = itemData();
  // Both bounds matter: the table sets how many prizes exist, MaxItem how many icon and text slots
  // there are.
  for (std::size_t i = 0; i < items.size() && i < MaxItem; ++i) {
    if (ImageRewardItems[i]) {
      const int index = static_cast<int>(items[i].rewardIndex);
      shop_layout::SetItemIcon(ImageRewardItems[i].Get(), index);
    }
    if (tmpTextRewardItemValues[i])
      tmpTextRewardItemValues[i]->text = "x " + std::to_string(items[i].rewardCount);
  }
  if (tmpTextRetryCoinCount) tmpTextRetryCoinCount->text = "x " + std::to_string(RetryCoinCount);
  DisableBackKey = false;
  Popup::Start();
}

void PopupDailySpinReward::Update() {
  if (!BGRectTransform) return;
  // Read every frame so that a rotation takes effect at once. A square screen counts as portrait.
  const bool landscape = platform::Screen::height() < platform::Screen::width();
  BGRectTransform->sizeDelta.x = landscape ? 0.0f : 200.0f;
}

void PopupDailySpinReward::OnPressSpin() {
  if (!enableButton || closed) return;
  // Decided here and not from the button that was pressed, since both buttons call this method.
  if (IsFreeSpin()) {
    spinByCoin = false;
  } else {
    spinByCoin = true;
    // Too few coins leads to the coin shop and returns before anything is locked, so the player
    // can press again afterwards.
    if (PlayerDataManager::Instance().Coin() < RetryCoinCount) {
      AppEventManager::m_TempBox.coinCategory = app_event::CoinCategory::DailySpin;
      AppEventManager::m_TempBox.adAccessedBy = app_event::AdAccessedBy::Coin_Store_Automatic_Popup;
      PopupManager::Instance().OpenPopupShopCoin();
      return;
    }
    // The coins are taken with the result: a spin cut short costs nothing.
  }
  PopupManager::Instance().DisableBackCloseEvent();
  DisableBackKey = true;
  if (objCloseButton) objCloseButton->SetActive(false);
  // Locked before the wheel starts. Only OnSpinResult unlocks it, so presses during the spin are
  // ignored.
  enableButton = false;
  platform::Ref<PopupDailySpinReward> self(this);
  StartRoutine(spin_.DoRotateBoardTween(Weights(), [self](int segment) {
    if (self) self->OnSpinResult(segment);
  }));
}

void PopupDailySpinReward::AllowBackKey() {
  DisableBackKey = false;
  // Back closing is a setting of the manager, not of this popup, so it is restored only while this
  // popup is the current one and permits it.
  if (enableBackBlockingClose && PopupManager::Instance().CurrentPopup() == this)
    PopupManager::Instance().EnableBackCloseEvent();
}

void PopupDailySpinReward::OnSpinResult(int segment) {
  if (closed) return;
  selectedRewardItemDataIndex = segment;
  AllowBackKey();
  PlayerDataManager& player = PlayerDataManager::Instance();
  if (spinByCoin) {
    // Kept before the deduction because the analytics event reports both balances: with 12 coins
    // it sends 12 and 7.
    const int before = player.Coin();
    player.DecreaseCoin(RetryCoinCount);
    AppEventManager::Instance().SendAppEventCoinConsumed(RetryCoinCount, -1, before, player.Coin(),
                                                         app_event::CoinCategory::DailySpin, "", 0,
                                                         BoosterType::NONE);
  }
  // The segment is used as an index without a check, so it must be between 0 and 7.
  const dailySpinItemData& item = itemData()[static_cast<std::size_t>(segment)];
  // Analytics counts segments from 1, so segment 0 is sent as 1.
  AppEventManager::Instance().SendAppEventDailySpinBonusCollected(
      AppEventManager::m_TempBox.AutoDailyRewardPopup, segment + 1,
      static_cast<int>(item.rewardIndex), item.rewardCount, spinByCoin);
  player.RewardServerItem(item.rewardIndex, item.rewardCount,
                          app_event::ItemEarnedBy::Daily_Spin_Bonus, -1, true);
  ShopStore::OpenRewardItems(item.rewardIndex, item.rewardCount, DoubleByAd(segment));
  // The day is marked only for a free spin and only after the prize is granted. A paid spin leaves
  // the mark alone.
  if (!spinByCoin && IsFreeSpin()) player.SetDailyBonusReceived();
  ShowButtons(false);
  enableButton = true;
}

void PopupDailySpinReward::OnEventClose() {
  if (closed) return;
  // Set before the wheel stops, so a result arriving from then on, or a second close, does
  // nothing.
  closed = true;
  spin_.Stop();
  Popup::OnEventClose();
  const PlayerDataManager& player = PlayerDataManager::Instance();
  // The starter pack is for players with no payment whose current level is 50 or more; level 49
  // does not get it. The period event check below runs either way.
  if (player.PayCount == 0 && player.CurrentLevelNo >= 50)
    PopupManager::Instance().Open(PopupType::PopupStarterPack, {.enableBlocking = true});
  PeriodEventData::CheckAndOpenPopup();
}

}  // namespace plumvale
