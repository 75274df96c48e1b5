/*
 * Reshuffles the board on a button press, using an owned shuffle or buying one. UseBooster goes
 * through CheckEnableBoosterForShuffle, which starts ShuffleRoutine for an owned shuffle or turns
 * to OnPressBuyItem, and from there Run starts the same routine as a purchase. The routine
 * compares the board before and after, and settles booster and coins only if a chip moved. The
 * usingBooster flag turns away a second press meanwhile.
 */
#include "boosters/booster_shuffle.h"

#include <vector>

#include "board/board_manager.h"
#include "board/slot.h"
#include "boosters/booster_notice_templates.h"
#include "core/analytics/app_event_manager.h"
#include "core/net/irv_manager.h"
#include "core/profile/player_data_manager.h"
#include "core/sound/sound_sfx.h"
#include "pieces/chip.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/text.h"
#include "play/control_assistant.h"
#include "play/game_main.h"
#include "ui/hud/in_game_ui_booster_using_guide.h"
#include "ui/popup_manager.h"

namespace plumvale {

namespace {
// Gives null for a missing part; the bar's template has no "Free" child, for example, so callers
// test the result.
platform::GameObject* Child(platform::GameObject* root, const char* name) {
  platform::Transform* t = root->GetTransform().Find(name);
  return t != nullptr ? t->GetGameObject() : nullptr;
}

// Which chip sits in each cell.
std::vector<const Chip*> Layout() {
  std::vector<const Chip*> chips;
  BoardManager* board = BoardManager::main;
  // With no board both snapshots are empty and equal, which counts as no reshuffle.
  if (board == nullptr) return chips;
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) {
      Slot* s = board->GetSlot(x, y);
      // Missing cells add null too, so an index stands for the same cell in both snapshots: x = 2,
      // y = 3 is entry 2 * 9 + 3 = 21.
      chips.push_back(s != nullptr ? s->GetChip() : nullptr);
    }
  return chips;
}

// Lowers the flag on each way out of the routine; the Ref covers a booster destroyed before its
// routine ends.
struct EndShuffleUse {
  platform::Ref<BoosterShuffle> booster;
  ~EndShuffleUse() {
    if (booster) booster->usingBooster = false;
  }
};
}  // namespace

platform::Routine BoosterShuffle::RunBoardShuffle(bool* reshuffled) {
  if (boardShuffle.Replaced()) {
    co_await boardShuffle(reshuffled);
    co_return;
  }
  // The chips are compared by address and not read, so one destroyed by the shuffle does no harm
  // in the old list.
  const std::vector<const Chip*> before = Layout();
  if (GameMain::main != nullptr) co_await GameMain::main->ShuffleBooster();
  *reshuffled = Layout() != before;
}

void BoosterShuffle::Caching() {
  Booster::Caching();
  platform::GameObject* go = GetGameObject();
  if (!priceObj) priceObj = platform::Ref<platform::GameObject>(Child(go, "Button_buy_bg"));
  if (!freeObj) freeObj = platform::Ref<platform::GameObject>(Child(go, "Free"));
  for (const char* name : {"Button_buy_bg", "PriceSetForPreBooster"})
    if (platform::GameObject* part = Child(go, name)) part->SetActive(false);
}

void BoosterShuffle::ForceStart() {
  boosterType = BoosterType::Shuffle;
  Booster::ForceStart();
  if (freeObj) freeObj->SetActive(true);
  if (priceObj) {
    priceObj->SetActive(true);
    // The caption is a literal, so a change of itemPrice has to be made here as well.
    if (platform::GameObject* text = Child(priceObj.Get(), "Text"))
      if (auto* label = text->GetComponent<platform::Text>()) label->text = "x 3";
  }
}

void BoosterShuffle::UseBooster(bool isTutorial) {
  if (CheckEnableBoosterForShuffle(isTutorial)) Booster::UseBooster(isTutorial);
}

void BoosterShuffle::CancelBooster() { CancelInGame(); }

// Returns true only when an owned shuffle was started. A purchase returns false even if it starts
// the routine, so UseBooster then skips the base step. A tutorial use skips the state checks,
// usingBooster included.
bool BoosterShuffle::CheckEnableBoosterForShuffle(bool isTutorial) {
  GameMain* gm = GameMain::main;
  if (!isTutorial) {
    if (gm == nullptr || !gm->CanINextTurn() || !gm->isPlaying || !gm->CanIWait() ||
        gm->isGameResult || gm->isConnectedGlimmerway || usingBooster)
      return false;
  }
  if (Count(BoosterType::Shuffle) > 0) {
    StartRoutine(ShuffleRoutine(false));
    return true;
  }
  if (IRVManager::Instance().CurrentNetStatus() == platform::NetStatus::Offline) {
    BoosterNoticeTemplates::RegisterMissing();
    PopupManager::Instance().Open(PopupType::PopupConnectionLost, {.enableBlocking = true});
    return false;
  }
  OnPressBuyItem();
  return false;
}

void BoosterShuffle::OnPressBuyItem() {
  // With 2 coins the shop opens; with 3 the shuffle runs. Nothing is deducted yet, as the board
  // may turn out unchanged.
  if (PlayerDataManager::Instance().Coin() < itemPrice) {
    AppEventManager::m_TempBox.coinCategory = AppEventManager::CoinCategory::InGameItem;
    AppEventManager::m_TempBox.adAccessedBy =
        AppEventManager::AdAccessedBy::Coin_Store_Automatic_Popup;
    PopupManager::Instance().OpenPopupShopCoin();
    return;
  }
  Run();
}

void BoosterShuffle::Run() {
  SoundSFX::Play(SFXIndex::Shuffle);
  StartRoutine(ShuffleRoutine(true));
}

platform::Routine BoosterShuffle::ShuffleRoutine(bool bought) {
  EndShuffleUse end{platform::Ref<BoosterShuffle>(this)};
  ReleasePressedChipOnExit release;
  usingBooster = true;
  UpdateTextBoosterCount();
  if (selectEffect) selectEffect->SetActive(true);
  if (guide) {
    guide->GetGameObject()->SetActive(true);
    guide->TurnOnOnlyOneBoosterUI(uiIndex);
    if (guide->textGuide) guide->textGuide->text.clear();
    guide->SetIconOff();
    guide->SetBackGroundOff();
  }
  // The count update above shows the price when none is owned, which is the case in a purchase, so
  // it has to be hidden after that call.
  if (priceObj) priceObj->SetActive(false);
  co_await WaitIdleBoard();
  if (GameMain::main != nullptr) GameMain::main->isPlaying = true;
  SoundSFX::Play(SFXIndex::Shuffle);
  bool reshuffled = false;
  co_await RunBoardShuffle(&reshuffled);
  // If no chip moved, booster and coins stay as they were, while the clean-up below still runs.
  if (reshuffled) {
    PlayerDataManager& profile = PlayerDataManager::Instance();
    // A bought shuffle is added and taken again; its coins go only with a real reshuffle.
    if (bought)
      profile.IncreaseBoosterData(BoosterType::Shuffle, itemCount,
                                  AppEventManager::ItemEarnedBy::Purchased_with_Coins);
    CompleteUseBooster();
    if (bought) profile.DecreaseCoin(itemPrice);
  }
  HideArmed();
  if (guide) {
    guide->SetIconOn();
    guide->SetBackGroundOn();
  }
  UpdateTextBoosterCount();
  if (ControlAssistant::main != nullptr) ControlAssistant::main->ReleasePressedChip();
  onSelect = false;
}

void BoosterShuffle::UpdateTextBoosterCount() {
  Booster::UpdateTextBoosterCount();
  if (freeObj) freeObj->SetActive(false);
  const bool some = ShownCount() > 0;
  // The price and the number badge exclude each other: a shown count of 0 gives the price, 1 or
  // more the badge.
  if (priceObj) priceObj->SetActive(!some);
  if (buttonNumberObj) buttonNumberObj->SetActive(some);
  if (buttonBuy) buttonBuy->SetActive(false);
}

}  // namespace plumvale
