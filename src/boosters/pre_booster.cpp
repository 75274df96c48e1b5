/*
 * Drives a pre-level toggle that marks a booster for the coming level and buys one with coins when
 * none is owned. Start finds the profile index of the kind, caches the parts and lets Refresh
 * restore the stored choice. A press ends in MarkBooster or UnMarkBooster, which write the choice
 * to the profile's run and mark arrays and redraw the button. The onSelect field mirrors the
 * choice shown.
 */
#include "boosters/pre_booster.h"

#include <string>

#include "core/analytics/app_event_manager.h"
#include "core/profile/player_data_manager.h"
#include "core/sound/sound_sfx.h"
#include "level/map_data.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/popup_manager.h"

namespace plumvale {

namespace {
platform::GameObject* Child(platform::GameObject* root, const char* name) {
  platform::Transform* t = root->GetTransform().Find(name);
  return t != nullptr ? t->GetGameObject() : nullptr;
}
}  // namespace

// These texts go into the purchase and coin events, so changing one changes what is reported.
const char* PreBooster::SpecificType(BoosterType type) {
  switch (type) {
    case BoosterType::PrePlusMove:
      return "Plus Move";
    case BoosterType::PreHBomb:
      return "4*1 Booster Pack";
    case BoosterType::PreSimpleBomb:
      return "3X3 Booster Pack";
    default:
      return "";
  }
}

// Guards each access to the profile arrays. The size is taken from markPreBooster, and
// runPreBooster is indexed under the same check, so the two must be equally long.
bool PreBooster::InArrays() const {
  return preBoosterIndex >= 0 &&
         preBoosterIndex < static_cast<int>(PlayerDataManager::Instance().markPreBooster.size());
}

// The toggle's picture of its kind; the template leaves it empty as one template serves all three.
const char* PreBooster::IconSprite(BoosterType type) {
  switch (type) {
    case BoosterType::PrePlusMove:
      return "UI/Booster/PrePlusMove";
    case BoosterType::PreHBomb:
      return "UI/Booster/PreHBomb";
    case BoosterType::PreSimpleBomb:
      return "UI/Booster/PreSimpleBomb";
    default:
      return "";
  }
}

void PreBooster::Start() {
  // The kind must be set before Start runs, because the index, the picture and the counts all
  // depend on it.
  preBoosterIndex = PlayerDataManager::Instance().GetPreBoosterIndex(boosterType);
  Caching();
  if (platform::GameObject* item = Child(GetGameObject(), "Item"))
    if (auto* image = item->GetComponent<platform::Image>())
      if (*IconSprite(boosterType) != '\0') image->SetSprite(IconSprite(boosterType));
  if (priceObj) {
    priceObj->SetActive(false);
    if (platform::GameObject* label = Child(priceObj.Get(), "Text (TMP)"))
      if (auto* text = label->GetComponent<platform::Text>())
        text->text = std::to_string(PriceCoin);
  }
  // Comes last, since it shows or hides the parts that Caching has found.
  Refresh();
}

void PreBooster::Caching() {
  Booster::Caching();
  platform::GameObject* go = GetGameObject();
  if (!priceObj) priceObj = platform::Ref<platform::GameObject>(Child(go, "PriceSetForPreBooster"));
  for (const char* name : {"Button_buy_bg", "PriceSetForPreBooster"})
    if (platform::GameObject* part = Child(go, name)) part->SetActive(false);
}

// Hides number, ad and price together; Refresh calls this first, and the count update then brings
// back what applies.
void PreBooster::SetLockImage() {
  Booster::SetLockImage();
  if (buttonNumberObj) buttonNumberObj->SetActive(false);
  if (buttonAdObj) buttonAdObj->SetActive(false);
  if (priceObj) priceObj->SetActive(false);
}

void PreBooster::Refresh() {
  SetLockImage();
  const auto& marks = PlayerDataManager::Instance().markPreBooster;
  // A stored mark counts only while a booster is owned. With the mark set and a count of 0 the
  // toggle is drawn off, but the stored mark is kept.
  if (InArrays() && marks[static_cast<size_t>(preBoosterIndex)] && Count(boosterType) > 0)
    MarkBooster();
  else
    UnMarkBooster(true);
}

void PreBooster::MarkBooster() {
  // Without a valid index only the display changes and the profile is left alone.
  if (InArrays()) {
    PlayerDataManager& profile = PlayerDataManager::Instance();
    profile.runPreBooster[static_cast<size_t>(preBoosterIndex)] = true;
    profile.markPreBooster[static_cast<size_t>(preBoosterIndex)] = true;
  }
  if (selectEffect) selectEffect->SetActive(true);
  // Has to be set before UpdateTextBoosterCount, which hides the number of a selected toggle.
  onSelect = true;
  if (buttonBuy) buttonBuy->SetActive(false);
  if (buttonNumberObj) buttonNumberObj->SetActive(false);
  UpdateTextBoosterCount();
}

// With isOnDisable true only the display is reset; with false the choice is also cleared in the
// profile, as when the player presses a selected toggle.
void PreBooster::UnMarkBooster(bool isOnDisable) {
  if (!isOnDisable && InArrays()) {
    PlayerDataManager& profile = PlayerDataManager::Instance();
    profile.runPreBooster[static_cast<size_t>(preBoosterIndex)] = false;
    profile.markPreBooster[static_cast<size_t>(preBoosterIndex)] = false;
  }
  if (selectEffect) selectEffect->SetActive(false);
  onSelect = false;
  if (buttonNumberObj && Count(boosterType) > 0) buttonNumberObj->SetActive(true);
  UpdateTextBoosterCount();
}

void PreBooster::UseBooster(bool /*isTutorial*/) {
  PlayerDataManager& profile = PlayerDataManager::Instance();
  // After a purchase the code goes on to the toggle below, so one press both buys and marks an
  // unselected booster.
  if (Count(boosterType) == 0) {
    if (profile.Coin() < PriceCoin) {
      AppEventManager::m_TempBox.coinCategory = AppEventManager::CoinCategory::PreBooster;
      AppEventManager::m_TempBox.adAccessedBy =
          AppEventManager::AdAccessedBy::Coin_Store_Automatic_Popup;
      PopupManager::Instance().OpenPopupShopCoin();
      return;
    }
    profile.DecreaseCoin(PriceCoin);
    // The counts are indexed by the kind itself, not by preBoosterIndex, which belongs to the run
    // and mark arrays.
    const auto i = static_cast<size_t>(boosterType);
    if (i < profile.BoosterCount.size()) profile.BoosterCount[i] += 1;
    profile.SaveBoosterData();
    const int gid = MapData::main != nullptr ? MapData::main->gid : 0;
    AppEventManager& events = AppEventManager::Instance();
    events.SendAppEventPreBoosterPurchased(gid, SpecificType(boosterType));
    // The coins are already gone here, so the balance before is rebuilt by adding the price: from
    // 10 coins at a price of 3, the event gets 7 + 3 = 10 and 7.
    events.SendAppEventCoinConsumed(PriceCoin, -1, profile.Coin() + PriceCoin, profile.Coin(),
                                    AppEventManager::CoinCategory::PreBooster,
                                    SpecificType(boosterType), 0, boosterType);
  }
  if (onSelect) {
    UnMarkBooster(false);
  } else {
    SoundSFX::Play(SFXIndex::GameItemButtonClickCandyBomb);
    MarkBooster();
  }
}

void PreBooster::UpdateTextBoosterCount() {
  Booster::UpdateTextBoosterCount();
  const bool some = Count(boosterType) > 0;
  if (priceObj) priceObj->SetActive(!some);
  // With 2 owned the number shows until the toggle is selected; with 0 owned the price shows
  // instead, selected or not.
  if (buttonNumberObj) buttonNumberObj->SetActive(some && !onSelect);
  if (buttonBuy) buttonBuy->SetActive(false);
}

void PreBooster::UpdatTextBoosterCountZero() {
  Booster::UpdatTextBoosterCountZero();
  // Runs after the base version so that price and ad end up hidden whatever it showed.
  if (priceObj) priceObj->SetActive(false);
  if (buttonAdObj) buttonAdObj->SetActive(false);
}

}  // namespace plumvale
