/*
 * Supplies the tables and the result effect that the base wheel works with. The tables are
 * function-local statics, so the returned references stay valid for the whole run. In each wheel
 * table the weights add up to 10000, and the order of the entries is the order of the segments.
 */
#include "ui/popups/popup_season_spin_event_normal.h"

#include "core/sound/sound_sfx.h"
#include "platform/tween/tween.h"
#include "ui/localisation/localizing_string_manager.h"

namespace plumvale {

namespace {
using Item = PopupSeasonSpinEventBase::SpinItemData;
using Pack = PopupSeasonSpinEventBase::SpinDiscountItemData;

// One count serves the four boosters and another the three pre-boosters; a count of 0 leaves that
// group out of the pack.
Pack MakePack(int coins, int firstFour, int lastThree, int price) {
  Pack pack;
  pack.rewardCoin = coins;
  pack.saleCoin = price;
  pack.rewardItemDatas = {RewardItemData{ServerItemIndex::BoosterHammer, firstFour},
                          RewardItemData{ServerItemIndex::BoosterHBomb, firstFour},
                          RewardItemData{ServerItemIndex::BoosterVBomb, firstFour},
                          RewardItemData{ServerItemIndex::BoosterCandyPack, firstFour},
                          RewardItemData{ServerItemIndex::PreBoosterPlusMove, lastThree},
                          RewardItemData{ServerItemIndex::PreBoosterHBomb, lastThree},
                          RewardItemData{ServerItemIndex::PreBoosterSimpleBomb, lastThree}};
  return pack;
}
}  // namespace

const std::vector<Item>& PopupSeasonSpinEventNormal::spinItemDataFirst() const {
  // Only 100, 70 and 50 carry weight here; the entries with 0 still get their labels on the wheel.
  static const std::vector<Item> table{{100, 5000}, {70, 4000}, {50, 500}, {40, 0},
                                       {30, 0},     {20, 0},    {50, 500}, {10, 0}};
  return table;
}

const std::vector<Item>& PopupSeasonSpinEventNormal::spinItemDataUnder50Coin() const {
  // The value 50 fills two segments, so its weight is 4000 of 10000 in total.
  static const std::vector<Item> table{{100, 1},   {70, 100}, {50, 2000}, {40, 3000},
                                       {30, 1500}, {20, 900}, {50, 2000}, {10, 499}};
  return table;
}

const std::vector<Item>& PopupSeasonSpinEventNormal::spinItemDataOver50Coin() const {
  static const std::vector<Item> table{{100, 1},   {70, 100},  {50, 450}, {40, 1500},
                                       {30, 3000}, {20, 2500}, {50, 450}, {10, 1999}};
  return table;
}

const Pack& PopupSeasonSpinEventNormal::spinDiscountItemDataFirst() const {
  // Only 3 coins and one of each pre-booster, at a price of 5: a 70 discount gives 1.5, cut to 1.
  static const Pack pack = MakePack(3, 0, 1, 5);
  return pack;
}

const std::vector<Pack>& PopupSeasonSpinEventNormal::spinDiscountItemData() const {
  // PackIndexFor needs the coins in rising order. Every price is twice the pack's coins, so at a
  // 50 discount the 20-coin pack costs 20 and pays the 20 back.
  static const std::vector<Pack> packs{
      MakePack(5, 1, 1, 10),   MakePack(10, 1, 1, 20), MakePack(15, 1, 1, 30),
      MakePack(20, 1, 2, 40),  MakePack(25, 1, 2, 50), MakePack(30, 1, 2, 60),
      MakePack(35, 1, 3, 70),  MakePack(40, 1, 3, 80), MakePack(45, 1, 3, 90),
      MakePack(50, 1, 3, 100), MakePack(55, 1, 3, 110)};
  return packs;
}

void PopupSeasonSpinEventNormal::Start() {
  PopupSeasonSpinEventBase::Start();
  if (ObjDiscountTicket) ObjDiscountTicket->SetActive(false);
}

platform::Routine PopupSeasonSpinEventNormal::waitSpinResultEffect(int discountRate) {
  if (ObjDiscountTicket) {
    ObjDiscountTicket->SetActive(true);
    platform::Transform& t = ObjDiscountTicket->GetTransform();
    const platform::Vec3 rest{1.0f, 1.0f, 1.0f};
    // Set back to 2.4 for each result, so a paid spin plays the shrink again. The callback
    // captures nothing and does not need the popup.
    t.SetLocalScale({2.4f, 2.4f, 1.0f});
    platform::Tweens::Scale(t, rest, 0.5f).SetEase(platform::Ease::OutBack).OnComplete([] {
      SoundSFX::Play(SFXIndex::DailyBonusGet);
    });
  }
  LocalizingStringManager::Instance().SetLangValueFormat(
      tmpTextDiscountTicket.Get(), "SHOP_DISCOUNT_OFF", {std::to_string(discountRate)});
  // Waits one frame, not the half second of the tween, so ApplyResult shows the new price while
  // the ticket is still settling.
  co_await platform::NextFrame();
}

}  // namespace plumvale
