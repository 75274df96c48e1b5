/*
 * Runs the bonus box popup, where the first box is free and later ones cost coins. A press is
 * checked, paid for and marked on the box in OnOpenRewardBox, and then OpenRoutine draws a reward,
 * waits for the opening animation, reveals the item and credits it. The two share
 * remainRewardBoxCount, which tells the free opening from the paid ones, and isAnimate, which
 * blocks presses until the reward is given. Awake fills the reward table before Start adds up its
 * weights.
 */
#include "ui/popups/popup_bonus_level_clear_reward.h"

#include <charconv>
#include <string>

#include "core/analytics/app_event_manager.h"
#include "core/profile/player_data_manager.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "level/map_data.h"
#include "platform/random/random.h"
#include "platform/runtime/templates.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "play/game_main.h"
#include "ui/popup_manager.h"
#include "ui/ui_manager.h"

namespace plumvale {

namespace {
constexpr float REVEAL_FROM_SCALE = 2.4f;
constexpr float REVEAL_TIME = 0.6f;
constexpr float CLOSE_BUTTON_DELAY = 0.4f;

// Accepts a name only if the whole of it is a number from 0 to BOX_COUNT - 1. "1" gives 1, while
// "3", "1a" and "blank" are refused. The index may have been written even when the result is
// false.
bool BoxIndexOf(const platform::GameObject* box, int& index) {
  if (box == nullptr) return false;
  const std::string& name = box->GetName();
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
  return error == std::errc() && end == name.data() + name.size() && index >= 0 &&
         index < PopupBonusLevelClearReward::BOX_COUNT;
}

platform::GameObject* Badge(const platform::Ref<platform::Text>& label) {
  if (!label) return nullptr;
  platform::Transform* parent = label->GetTransform().Parent();
  return parent != nullptr ? parent->GetGameObject() : nullptr;
}
}  // namespace

// The weights add up to 1000, so each one reads as parts per thousand: two coins come up in 300 of
// 1000 draws. Start computes the total, so an edited table need not keep that sum.
std::vector<RewardBoxProbData> PopupBonusLevelClearReward::DefaultTable() {
  using I = ServerItemIndex;
  return {{I::Coin, 2, 300},
          {I::Coin, 3, 100},
          {I::Coin, 5, 30},
          {I::Coin, 10, 1},
          {I::Coin, 20, 1},
          {I::BoosterHammer, 1, 45},
          {I::BoosterVBomb, 1, 20},
          {I::BoosterHBomb, 1, 20},
          {I::BoosterCandyPack, 1, 3},
          {I::PreBoosterPlusMove, 1, 160},
          {I::PreBoosterHBomb, 1, 160},
          {I::PreBoosterSimpleBomb, 1, 160}};
}

// With the default table, draws 0 to 299 give the first row, 300 to 399 the second, and 432 the
// hammer, as the sum then reaches 477. A draw at or above the total gives null. The result points
// into the table.
const RewardBoxProbData* PopupBonusLevelClearReward::RewardForDraw(
    const std::vector<RewardBoxProbData>& table, int draw) {
  int sum = 0;
  for (const RewardBoxProbData& row : table) {
    sum += row.prob;
    if (sum > draw) return &row;
  }
  return nullptr;
}

void PopupBonusLevelClearReward::Awake() {
  Popup::Awake();
  listProbTable = DefaultTable();
}

void PopupBonusLevelClearReward::Start() {
  if (!DontDestroy) StartPopupTween();
  totalDiceValue = 0;
  for (const auto& row : listProbTable) totalDiceValue += row.prob;
  for (auto& label : tmpTextPriceCoin) {
    if (!label) continue;
    label->text = std::to_string(PRICE_COIN_FOR_OPEN);
    // Badges stay hidden until the free box has been opened.
    if (platform::GameObject* badge = Badge(label)) badge->SetActive(false);
  }
  if (ObjBaseRewardItem) ObjBaseRewardItem->SetActive(false);
  if (ObjCloseButton) ObjCloseButton->SetActive(false);
  for (auto& anim : ObjRewardBoxOpenAnimation)
    if (anim) anim->SetActive(false);
}

void PopupBonusLevelClearReward::OnOpenRewardBox(platform::GameObject* pressedObj) {
  if (isAnimate || remainRewardBoxCount <= 0) return;
  // Which box comes first: a press on anything but a closed box takes nothing.
  int index = -1;
  if (!BoxIndexOf(pressedObj, index)) return;
  auto& profile = PlayerDataManager::Instance();
  const int coinsBefore = profile.Coin();
  const bool byCoin = remainRewardBoxCount < BOX_COUNT;
  if (byCoin) {
    if (coinsBefore < PRICE_COIN_FOR_OPEN) {
      // Nothing has been changed yet, so the same box can be pressed again after a visit to the
      // shop.
      PopupManager::Instance().OpenPopupShopCoin();
      return;
    }
    profile.DecreaseCoin(PRICE_COIN_FOR_OPEN);
    if (MapData::main != nullptr) {
      AppEventManager::Instance().SendAppEventCoinConsumed(
          PRICE_COIN_FOR_OPEN, MapData::main->gid, coinsBefore, profile.Coin(),
          app_event::CoinCategory::BonusBox, "", 0, BoosterType::NONE);
    }
  }
  const size_t i = static_cast<size_t>(index);
  if (i < tmpTextPriceCoin.size()) {
    if (platform::GameObject* badge = Badge(tmpTextPriceCoin[i])) badge->SetActive(false);
    // Dropping the label keeps the loop below from showing the opened box's badge again.
    tmpTextPriceCoin[i] = {};
  }
  // The new name no longer parses as an index, so a further press on this box is refused.
  pressedObj->SetName("blank");
  pressedObj->SetActive(false);
  if (i < ObjRewardBoxOpenAnimation.size() && ObjRewardBoxOpenAnimation[i])
    ObjRewardBoxOpenAnimation[i]->SetActive(true);
  // Compared before the count goes down, so the coin display is switched on by the first opening
  // only.
  if (remainRewardBoxCount == BOX_COUNT) UIManager::Instance().SetCoinCurrencyMenuLayer(true);
  --remainRewardBoxCount;
  for (auto& label : tmpTextPriceCoin)
    if (platform::GameObject* badge = Badge(label)) badge->SetActive(true);
  StartRoutine(
      OpenRoutine(index, byCoin, coinsBefore, platform::Ref<platform::GameObject>(pressedObj)));
}

platform::Routine PopupBonusLevelClearReward::OpenRoutine(int boxIndex, bool byCoin,
                                                          int coinsBefore,
                                                          platform::Ref<platform::GameObject> box) {
  isAnimate = true;
  const int draw = drawDice(totalDiceValue);
  const RewardBoxProbData* picked = RewardForDraw(listProbTable, draw);
  // An empty table or a scripted draw past the total picks nothing; isAnimate is released so that
  // presses are not blocked for good.
  if (picked == nullptr) {
    isAnimate = false;
    co_return;
  }
  // Copied because the pointer leads into listProbTable, which could change while the routine
  // waits.
  const RewardBoxProbData reward = *picked;
  if (MapData::main != nullptr) {
    AppEventManager::Instance().SendAppEventRandomBoxResult(
        BOX_COUNT - remainRewardBoxCount, MapData::main->gid, byCoin, coinsBefore,
        reward.item_index, reward.value, boxIndex + 1);
  }
  SoundSFX::Play(SFXIndex::SpecificLevelBonus);
  co_await platform::Seconds(OpenTime);
  platform::GameObject* item = nullptr;
  if (ObjBaseRewardItem && box && platform::Templates::Has(rewardItemTemplate)) {
    item = platform::Instantiate(rewardItemTemplate, ObjBaseRewardItem->GetTransform().Parent());
  }
  if (item != nullptr) {
    item->SetActive(true);
    platform::Transform& t = item->GetTransform();
    t.SetLocalPosition(box->GetTransform().LocalPosition());
    if (auto* image = item->GetComponent<platform::Image>())
      image->sprite =
          UIManager::Instance().GetServerRewardItemTypeSprite(static_cast<int>(reward.item_index));
    if (auto* count = item->GetComponentInChildren<platform::Text>())
      count->text = PlayerDataManager::GetRewardCountValue(reward.item_index, reward.value);
    const platform::Vec3 rest = ObjBaseRewardItem->GetTransform().LocalScale();
    t.SetLocalScale({REVEAL_FROM_SCALE, REVEAL_FROM_SCALE, 1.0f});
    platform::Tweens::Scale(t, rest, REVEAL_TIME).SetEase(platform::Ease::OutBounce);
  }
  // The reward is credited even when no item could be shown for it.
  PlayerDataManager::Instance().RewardServerItem(reward.item_index, reward.value,
                                                 app_event::ItemEarnedBy::BonusBox, -1, false);
  revealed.push_back(reward);
  // Released before the next wait, so another box can be opened while the close button is still to
  // come.
  isAnimate = false;
  co_await platform::Seconds(CLOSE_BUTTON_DELAY);
  const size_t i = static_cast<size_t>(boxIndex);
  if (i < ObjRewardBoxOpenAnimation.size() && ObjRewardBoxOpenAnimation[i])
    ObjRewardBoxOpenAnimation[i]->SetActive(false);
  if (ObjCloseButton) ObjCloseButton->SetActive(true);
}

void PopupBonusLevelClearReward::OnEventClose() {
  Popup::OnEventClose();
  UIManager::Instance().SetCoinCurrencyMenuLayer(false);
  // The level end's close action opens the level-clear popup (given as the close action).
}

}  // namespace plumvale
