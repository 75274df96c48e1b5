/*
 * Shows the received items and lets a single reward be doubled. SetData fills slot 0 through
 * SetGrid and SetItem, which can also fill several slots. Start reads slot 0, so the slots must be
 * filled before it runs for the coin flight to appear. A watched advert grants the reward again,
 * closes this popup and opens a second one that offers no further doubling.
 */
#include "ui/popups/popup_reward_items.h"

#include "core/analytics/app_event_manager.h"
#include "core/profile/player_data_manager.h"
#include "core/sound/sound_sfx.h"
#include "platform/runtime/transform.h"
#include "services/ads/ads_manager.h"
#include "ui/popup_manager.h"
#include "ui/ui_manager.h"
#include "ui/ui_overlay_effect_manager.h"

namespace plumvale {

namespace {
// Every doubling reports as the daily spin's, whichever popup gave the reward.
constexpr auto DOUBLE_AD_LOCATION = app_event::AdAccessedBy::DailySpin;

// Our own art of an item, for when the interface hub has no icon for it.
const char* ItemArt(ServerItemIndex item) {
  // The booster and the pre-booster of HBomb share one picture; an item without a case gets the
  // sparkle, so the result is never null.
  switch (item) {
    case ServerItemIndex::Coin:
      return "UI/Coin";
    case ServerItemIndex::BoosterHammer:
      return "UI/Booster/Hammer";
    case ServerItemIndex::BoosterCandyPack:
      return "UI/Booster/CandyPack";
    case ServerItemIndex::BoosterShuffle:
      return "UI/Booster/Shuffle";
    case ServerItemIndex::BoosterHBomb:
    case ServerItemIndex::PreBoosterHBomb:
      return "UI/Booster/HBomb";
    case ServerItemIndex::BoosterVBomb:
      return "UI/Booster/VBomb";
    case ServerItemIndex::PreBoosterSimpleBomb:
      return "Chip/Bomb";
    default:
      return "UI/Sparkle";
  }
}
}  // namespace

void PopupRewardItems::SetGrid(int count) {
  for (int i = 0; i < SLOT_COUNT; ++i)
    if (items[i]) items[i]->SetActive(i < count);
  // A count outside 1 to 3 still switches the slots above, but leaves the row where it is.
  if (!gridRoot || count < 1 || count > SLOT_COUNT) return;
  platform::Transform& t = gridRoot->GetTransform();
  platform::Vec3 p = t.LocalPosition();
  // Each further slot moves the row 100 to the left: 1 slot gives 0, 2 give -100 and 3 give -200.
  p.x = -100.0f * static_cast<float>(count - 1);
  t.SetLocalPosition(p);
}

void PopupRewardItems::SetItem(int index, ServerItemIndex item_index, int value) {
  if (index < 0 || index >= SLOT_COUNT) return;
  recvedRewardItemData = RewardItemData(item_index, value);
  rewardItemIndex[index] = item_index;
  if (ImageRewardItem[index]) {
    std::shared_ptr<platform::Sprite> icon;
    // Without the hub the icon stays null, and the branch below falls back to ItemArt.
    if (UIManager::IsInstantiated())
      icon = UIManager::Instance().GetServerRewardItemTypeSprite(static_cast<int>(item_index));
    if (icon)
      ImageRewardItem[index]->sprite = std::move(icon);
    else
      ImageRewardItem[index]->SetSprite(ItemArt(item_index));
  }
  if (tmpTextRewardValue[index])
    tmpTextRewardValue[index]->text = PlayerDataManager::GetRewardCountValue(item_index, value);
  RewardCount[index] = value;
}

void PopupRewardItems::SetData(ServerItemIndex item_index, int value, bool enalbeRewardVideoAD) {
  if (ObjMessagePanel) ObjMessagePanel->SetActive(false);
  SetGrid(1);
  SetItem(0, item_index, value);
  if (ObjButtonRewardVideoAD) ObjButtonRewardVideoAD->SetActive(enalbeRewardVideoAD);
}

void PopupRewardItems::Start() {
  Popup::Start();
  SoundSFX::Play(SFXIndex::DailyBonusGet);
  UIOverlayEffectManager::Instance().ShowEffectRibbonFireworks();
  if (rewardItemIndex[0] == ServerItemIndex::Coin)
    UIManager::Instance().ShowGetCoinEffect(&GetTransform(), {0.0f, 100.0f}, {}, RewardCount[0]);
}

void PopupRewardItems::OnPressClaim() { OnEventClose(); }

void PopupRewardItems::OnEventClose() {
  Popup::OnEventClose();
  UIManager::holdOnUpdateCoin = false;
}

void PopupRewardItems::OnPressDoubleRewardForWatchAD() {
  if (closed_) return;
  // The advert can outlast the popup, so the callback keeps a Ref that it tests before use and its
  // own copy of the reward.
  platform::Ref<PopupRewardItems> self(this);
  const RewardItemData reward = recvedRewardItemData;
  AdsManager::Instance().ShowRewardedAd(DOUBLE_AD_LOCATION, [self, reward](bool earned) {
    AppEventManager& events = AppEventManager::Instance();
    if (!earned) {
      events.SendAppEventRewardAdSkipped(DOUBLE_AD_LOCATION);
      return;
    }
    events.SendAppEventAdCompleteSimple(DOUBLE_AD_LOCATION);
    // The advert was watched: the reward is the player's even when this popup has gone.
    PlayerDataManager::Instance().RewardServerItem(
        reward.item_index, reward.value, app_event::ItemEarnedBy::Daily_Bonus_Double_Watch_AD, -1,
        false);
    if (self) {
      // From here a press on the double button does nothing. The qualified call runs the base
      // close only, without the override's reset of holdOnUpdateCoin.
      self->closed_ = true;
      self->Popup::OnEventClose();
    }
    Popup* second = PopupManager::Instance().Open(
        PopupType::PopupRewardItems,
        {.enableBackCloseButton = false, .enableOverlapPopup = true, .enableBlocking = true});
    // The cast gives null for a failed open or another popup type; the false hides the advert
    // button, so the second popup cannot double again.
    if (auto* again = dynamic_cast<PopupRewardItems*>(second))
      again->SetData(reward.item_index, reward.value, false);
  });
}

}  // namespace plumvale
