/*
 * Lets a player who ran out of moves carry on. Start slides the panel in, lists the goals with
 * their counts and fills in the prices; after that, coins, a rewarded advert or a store product
 * can each buy more moves. Moves are granted through ThrowContinueMoves, and the popup then leaves
 * through CloseForContinue, which drops the close callback first. The advert and the store answer
 * through callbacks that may outlive the popup, so these hold a Ref and test it, while adAsked_
 * and buying_ turn away a second press. The analytics calls share their state in
 * AppEventManager::m_TempBox.
 */
#include "ui/popups/popup_game_over.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "boosters/booster_candy_pack.h"
#include "core/analytics/app_event_manager.h"
#include "core/debug/debug.h"
#include "core/net/server_data_table.h"
#include "core/profile/player_data_manager.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "core/spawn/spawn_string_effect.h"
#include "level/map_data.h"
#include "platform/render/graphics.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_registry.h"
#include "platform/runtime/templates.h"
#include "platform/tween/tween.h"
#include "play/game_main.h"
#include "services/ads/ads_manager.h"
#include "services/store/iap_manager.h"
#include "ui/hud/c_panel_game_ui.h"
#include "ui/popup_manager.h"
#include "ui/popups/level_offers.h"
#include "ui/ui_manager.h"

namespace plumvale {

namespace {
using app_event::AdAccessedBy;
using app_event::PurchaseTypeOfPopup;

// Gives 0 when no map is installed, so the event calls need no null check of their own.
int Gid() { return MapData::main != nullptr ? MapData::main->gid : 0; }

// Copies the counters of the running game, one entry per goal kind, for the analytics events;
// empty without a game.
std::vector<int> Landed() {
  if (GameMain::main == nullptr) return {};
  const auto& c = GameMain::main->countOfEachTargetCount;
  return {c.begin(), c.end()};
}

// The moves of a continue fly to the moves panel; the level goes on when they land.
void ThrowContinueMoves(int moves) {
  CPanelGameUI::Instance().ThrowPurchasedItemEffect(SpawnStringEffectType::SuccessBuyMove, moves,
                                                    true);
  // Raised after the throw. OnEventOK sends its events before calling this function, so they carry
  // the number of continues made before the current one.
  AppEventManager::m_TempBox.gameContinueCount += 1;
}

// The stored value is a point in time in spite of its name. The difference is cut to whole
// seconds, so 2.9 s is reported as 2.
int SecondsSinceFunnel() {
  const auto since =
      std::chrono::system_clock::now() - AppEventManager::m_TempBox.PurchaseFunnelStepElapsedTime;
  return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(since).count());
}
}  // namespace

// --- goal widget ---------------------------------------------------------------------------

void CollectBlockByGameOver::SetData(CollectBlockType _collectType, int remainCount,
                                     int targetCount,
                                     const std::shared_ptr<platform::Sprite>& _targetSprite) {
  collectType = _collectType;
  // UpdateTargetCount only ever switches the check mark on, so it has to be cleared here before
  // the count is applied.
  if (ObjCheck) ObjCheck->SetActive(false);
  if (ImageTarget && _targetSprite) {
    ImageTarget->sprite = _targetSprite;
    // The image takes the sprite's own size; the scale set by UpdateTargetCount then multiplies
    // it.
    ImageTarget->SetNativeSize();
  }
  UpdateTargetCount(remainCount, targetCount);
}

void CollectBlockByGameOver::UpdateTargetCount(int _remainCount, int _targetCount) {
  platform::Transform* icon = ImageTarget ? &ImageTarget->GetTransform() : nullptr;
  // Zero or less means the goal is done: the check mark replaces the text and the icon shrinks to
  // 1.3. An open goal shows its text and the larger 1.6 icon.
  if (_remainCount <= 0) {
    if (ObjCheck) ObjCheck->SetActive(true);
    if (TextCount) TextCount->GetGameObject()->SetActive(false);
    if (icon != nullptr) icon->SetLocalScale({1.3f, 1.3f, 1.0f});
    return;
  }
  if (TextCount) {
    TextCount->GetGameObject()->SetActive(true);
    // With 3 left of 20 this reads "3 /20" with the 3 in red. A negative target is printed as 0.
    TextCount->text = "<color=#ff0000ff>" + std::to_string(_remainCount) + " </color>/" +
                      std::to_string(std::max(_targetCount, 0));
  }
  if (icon != nullptr) icon->SetLocalScale({1.6f, 1.6f, 1.0f});
}

// --- popup ---------------------------------------------------------------------------------

void PopupGameOver::SoundPlayShow() { SoundSFX::Play(SFXIndex::PopupOpenEffectSlide); }

// The base Start is not called. The popup tween is started here unless DontDestroy is set, and the
// main view gets its own slide from below.
void PopupGameOver::Start() {
  if (!DontDestroy) StartPopupTween();
  const bool landscape = platform::Screen::width() > platform::Screen::height();
  if (BGRectTransform) {
    // The two x values are insets of the left and right edge; the width is their difference and
    // the centre their mean. Landscape gives -128 - 128 = -256, portrait 40 + 40 = 80, and the
    // centre is 0 in both. With stretched anchors this makes the background 256 narrower or 80
    // wider than its parent.
    resizePosMin = {landscape ? 128.0f : -40.0f, 0.0f};
    resizePosMax = {landscape ? -128.0f : 40.0f, 0.0f};
    platform::RectTransform& bg = *BGRectTransform;
    bg.sizeDelta = {resizePosMax.x - resizePosMin.x, bg.sizeDelta.y};
    bg.SetAnchoredPosition({(resizePosMin.x + resizePosMax.x) / 2.0f, bg.anchoredPosition().y});
    if (PosButtonCancel)
      PosButtonCancel->SetAnchoredPosition(landscape ? platform::Vec2{-23.0f, -18.0f}
                                                     : platform::Vec2{-80.0f, -14.0f});
  }
  const auto& profile = PlayerDataManager::Instance();
  // The advert is offered only while ExtraMoveAdWatched is unset, which OnPressAD changes, and
  // never to a paying user.
  if (ObjButtonAD) ObjButtonAD->SetActive(!profile.ExtraMoveAdWatched && !profile.IsPayUser());
  if (ObjNormalButton) ObjNormalButton->SetActive(true);
  if (ObjCancelButton) ObjCancelButton->SetActive(true);
  if (ObjectMainView) {
    platform::Transform& t = ObjectMainView->GetTransform();
    // Starts half a screen plus 150 units below the resting place: a screen height of 1920 gives
    // -960 - 150 = -1110.
    t.SetLocalPosition({0.0f, -150.0f - static_cast<float>(platform::Screen::height() / 2), 0.0f});
    platform::Ref<PopupGameOver> self(this);
    platform::Tweens::MoveLocalY(t, 0.0f, tweenValueInTime)
        .SetEase(platform::Ease::OutCubic)
        .OnComplete([self] {
          // The tween can finish after the popup has been destroyed, hence the check on the Ref.
          if (self) self->tweeningCompleted = true;
        });
  }
  // The goals themselves are listed, each with its own landed counter.
  if (MapData::main != nullptr && GameMain::main != nullptr && TargetList) {
    // The collect-info variant also lists finished goals, which appear with a check mark; the
    // other variant lists only goals with something left.
    const bool everyGoal = m_PopupType == PopupType::PopupGameOverCollectInfo;
    for (const MapDataCollectBlock& goal : MapData::main->collectBlocks) {
      if (goal.blockType.empty()) continue;
      const CollectBlockType kind = goal.GetCollectBlockType();
      const int k = static_cast<int>(kind);
      // The kind is used as an array index, so one outside the counters is treated as having
      // nothing left instead of being read.
      const int remaining = k >= 0 && k < GameMain::COLLECT_KIND_COUNT
                                ? GameMain::main->countOfEachTargetCount[static_cast<size_t>(k)]
                                : 0;
      if (!everyGoal && remaining <= 0) continue;
      if (!platform::Templates::Has(goalWidgetTemplate)) continue;
      platform::GameObject* go =
          platform::Instantiate(goalWidgetTemplate, &TargetList->GetTransform());
      if (go == nullptr) continue;
      ++listedGoals_;
      // A goal without its icon sprite still shows its count.
      const std::string path = CPanelGameUI::GetCollectIconNormalBlockName(goal.blockType);
      std::shared_ptr<platform::Sprite> sprite;
      if (platform::Graphics::Sprites().Exists(path))
        sprite = platform::Graphics::Sprites().Get(path);
      if (auto* widget = go->GetComponent<CollectBlockByGameOver>())
        widget->SetData(kind, remaining, goal.count, sprite);
    }
  }
  UIManager::Instance().SetCoinCurrencyMenuLayer(true);
  if (tmpTextCostValue)
    tmpTextCostValue->text = std::to_string(ServerDataTable::PRICE_COIN_CONTINUE_GAME);
  // Kept in a field because OnPressBuyPackage reports the same dollar amount in its funnel and
  // purchase events. The label uses the formatted store price instead.
  packagePriceDollars = LevelOffers::DollarPrice(PackageProductType);
  AppEventManager::Instance().SendAppEventPurchaseFunnelPopupShown(PurchaseTypeOfPopup::GameOver);
  if (tmpPackageCostText) tmpPackageCostText->text = LevelOffers::PrettyPrice(PackageProductType);
}

// The close callback must be cleared before the base ok runs, otherwise closing could still count
// as giving up. The call names Popup explicitly because this class's own OnEventOK would charge
// the coins again.
void PopupGameOver::CloseForContinue() {
  UIManager::Instance().HideCoinCurrentMenuLayer();
  UIManager::Instance().HideLoading();
  eventClose = nullptr;
  Popup::OnEventOK();
}

void PopupGameOver::OnEventOK() {
  const int price = ServerDataTable::PRICE_COIN_CONTINUE_GAME;
  auto& profile = PlayerDataManager::Instance();
  auto& box = AppEventManager::m_TempBox;
  const int before = profile.Coin();
  // A balance equal to the price is enough. Below it the popup stays open under the coin shop, and
  // the analytics category and source are set before the shop opens.
  if (before < price) {
    box.coinCategory = app_event::CoinCategory::Move;
    box.adAccessedBy = AdAccessedBy::Coin_Store_Automatic_Popup;
    PopupManager::Instance().OpenPopupShopCoin();
    return;
  }
  // The coins buy moves for a level that waits for them; with none waiting nothing is taken.
  if (GameMain::main == nullptr || !GameMain::main->isGameResult) return;
  profile.DecreaseCoin(price);
  // Read back from the profile rather than computed, so the events report the balance it really
  // holds after the charge.
  const int after = profile.Coin();
  const int gid = Gid();
  auto& events = AppEventManager::Instance();
  box.isPurchaseInGameOver = true;
  box.listUsedBoosterOrder.push_back(BoosterType::Move10);
  events.SendAppEventMovePackPurchased(BoosterType::Move10, gid, price, box.gameContinueCount,
                                       before, after, Landed());
  events.SendAppEventCoinConsumed(price, gid, before, after, app_event::CoinCategory::Move,
                                  "Move+ Pack : 10 Moves", 6, BoosterType::NONE);
  events.SendAppEventInGameItemUsed(
      gid, price, 0, BoosterType::Move10, MapData::main != nullptr ? MapData::main->moveCount : 0,
      GameMain::main->MoveCount(), Landed(), box.SessionId.value_or(std::string()));
  ThrowContinueMoves(ExtraMovePackageMoveCount);
  CloseForContinue();
}

void PopupGameOver::OnPressAD() {
  if (adAsked_) return;
  PlayerDataManager::Instance().ExtraMoveAdWatched = true;
  platform::Ref<PopupGameOver> self(this);
  // Set before the request, so that a callback running before ShowRewarded returns does not have
  // its reset overwritten.
  adAsked_ = true;
  const bool answers = LevelOffers::ShowRewarded(AdAccessedBy::Game_Continue, [self](bool earned) {
    auto& ev = AppEventManager::Instance();
    // The moves need an earned reward, a live popup and a running game. Anything else is reported
    // as skipped, and a popup that still exists may ask again.
    if (!earned || !self || GameMain::main == nullptr) {
      ev.SendAppEventRewardAdSkipped(AdAccessedBy::Game_Continue);
      if (self) self->adAsked_ = false;
      return;
    }
    ThrowContinueMoves(RewardVideoExtraMoveCount);
    ev.SendAppEventAdCompleteSimple(AdAccessedBy::Game_Continue);
    self->CloseForContinue();
  });
  // When no answer will come, the callback cannot release the guard, so it is released here.
  if (!answers) adAsked_ = false;
}

void PopupGameOver::OnPressBuyPackage() {
  if (buying_ || !LevelOffers::ProductAvailable(PackageProductType)) return;
  AppEventManager::Instance().SendAppEventPurchaseFunnelButtonClicked(
      PurchaseTypeOfPopup::GameOver, 0, packagePriceDollars, SecondsSinceFunnel(),
      PackageProductType,
      IAPManager::Instance().GetProductDetails(static_cast<int>(PackageProductType)));
  platform::Ref<PopupGameOver> self(this);
  // Copied by value because the success callback may run once the popup and its fields are gone.
  const float dollars = packagePriceDollars;
  const bool started = LevelOffers::BuyProduct(
      PackageProductType,
      [self, dollars](const Kestrum::Managers::PurchaseRecord& record) {
        UIManager::Instance().HideLoading();
        if (self) self->buying_ = false;
        auto& profile = PlayerDataManager::Instance();
        auto& events = AppEventManager::Instance();
        const int gid = Gid();
        // Paid for: the moves and the candy pack are granted whatever became of the popup.
        if (GameMain::main != nullptr) ThrowContinueMoves(ExtraMovePackageMoveCount);
        const auto details =
            IAPManager::Instance().GetProductDetails(static_cast<int>(PackageProductType));
        events.SendAppEventPurchased(gid, profile.Coin(), 0, 0, dollars, details.localPrice,
                                     details.currencyCode.value_or(""), record.productId);
        // Asked before PayCount is raised and saved below, so the answer describes the player as
        // they were before this purchase.
        if (!profile.IsPayUser())
          events.SendAppEventFirstTimePurchase(gid, profile.Coin(), 0, 0, dollars,
                                               static_cast<int>(PackageProductType));
        events.SendAppEventPurchaseFunnelConfirmed(PurchaseTypeOfPopup::GameOver, profile.Coin(), 0,
                                                   dollars, SecondsSinceFunnel());
        profile.PayCount += 1;
        profile.SavePayInfo();
        if (self) self->CloseForContinue();
        BoosterCandyPack::RewardAndUseOnRandomCell();
      },
      [self](Kestrum::Managers::PurchaseFailureReason reason) {
        UIManager::Instance().HideLoading();
        if (self) self->buying_ = false;
        // A player who cancelled knows why nothing was bought; only the other reasons open the
        // failure popup.
        if (reason != Kestrum::Managers::PurchaseFailureReason::UserCancelled)
          PopupManager::Instance().Open(PopupType::PopupInAppPurchaseFailed);
      });
  if (started) {
    buying_ = true;
    UIManager::Instance().ShowLoading();
  }
}

void PopupGameOver::OnEventClose() {
  Popup::OnEventClose();
  AdsManager::Instance().ShowBanner(false);
}

}  // namespace plumvale
