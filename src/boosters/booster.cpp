/*
 * Runs a booster button from setup to the end of a use. ForceStart finds the button's parts and
 * dresses them; a press then goes through Arm, which checks stock and play state, shows the guide
 * and starts the kind's tap routine. That routine asks NextTarget once per frame for a cell and
 * ends in either a cancel or CompleteUseBooster, which takes one from the profile and reports the
 * use. onSelect is the shared flag that tells a waiting routine, and a second press, whether the
 * booster is armed.
 */
#include "boosters/booster.h"

#include <algorithm>
#include <string>

#include "boosters/booster_notice_templates.h"
#include "core/analytics/app_event_manager.h"
#include "core/debug/debug.h"
#include "core/net/irv_manager.h"
#include "core/profile/player_data_manager.h"
#include "core/sound/sound_sfx.h"
#include "core/util/global_setting.h"
#include "core/util/util_manager.h"
#include "level/map_data.h"
#include "platform/input/input.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "platform/runtime/time.h"
#include "platform/ui/button.h"
#include "platform/ui/layout_group.h"
#include "play/control_assistant.h"
#include "play/game_main.h"
#include "ui/hud/c_panel_game_ui.h"
#include "ui/hud/in_game_ui_booster_using_guide.h"
#include "ui/localisation/localizing_string_manager.h"
#include "ui/popup_manager.h"
#include "ui/ui_manager.h"

namespace plumvale {

namespace {
platform::GameObject* Child(platform::GameObject* root, const char* name) {
  platform::Transform* t = root->GetTransform().Find(name);
  return t != nullptr ? t->GetGameObject() : nullptr;
}

template <typename T>
T* ChildComponent(platform::GameObject* root, const char* name) {
  platform::GameObject* go = Child(root, name);
  return go != nullptr ? go->GetComponent<T>() : nullptr;
}

// The first-purchase pack of a kind, or none.
const char* PackOf(BoosterType type, PopupType& popup) {
  // popup is written only for a kind that has a pack, so the returned name must be tested before
  // popup is used.
  switch (type) {
    case BoosterType::CandyPack:
      popup = PopupType::PopupBoosterPackCandyPack;
      return "CandyPack";
    case BoosterType::Hammer:
      popup = PopupType::PopupBoosterPackHammer;
      return "Hammer";
    case BoosterType::HBomb:
      popup = PopupType::PopupBoosterPackHBomb;
      return "HBomb";
    case BoosterType::VBomb:
      popup = PopupType::PopupBoosterPackVBomb;
      return "VBomb";
    default:
      return nullptr;
  }
}

Popup* OpenBlocked(PopupType type) {
  BoosterNoticeTemplates::RegisterMissing();
  return PopupManager::Instance().Open(type, {.enableBlocking = true});
}
}  // namespace

ReleasePressedChipOnExit::~ReleasePressedChipOnExit() {
  if (ControlAssistant::main != nullptr) ControlAssistant::main->ReleasePressedChip();
}

int Booster::GetItemSprite(BoosterType type) {
  switch (type) {
    case BoosterType::CandyPack:
      return 8;
    case BoosterType::Shuffle:
      return 16;
    case BoosterType::HBomb:
      return 17;
    case BoosterType::VBomb:
      return 18;
    default:
      return 7;
  }
}

int Booster::Count(BoosterType type) {
  // A negative kind turns into a huge index here, so the one bound check below covers both ends
  // and gives 0.
  const auto i = static_cast<size_t>(type);
  auto& counts = PlayerDataManager::Instance().BoosterCount;
  return i < counts.size() ? counts[i] : 0;
}

int Booster::ShownCount() const {
  int shown = Count(boosterType);
  if (CPanelGameUI::instance != nullptr)
    shown -= CPanelGameUI::instance->BoostersInFlight(boosterType);
  // With 5 owned and 2 still flying the badge shows 3. The floor matters when more are in flight
  // than the profile holds: 1 - 2 shows 0, not -1.
  return std::max(shown, 0);
}

// Fills only the references that are still empty, so parts assigned beforehand are kept and a
// repeated call is harmless to them. A child that is not found leaves its reference empty, which
// is why the other methods test each part before use.
void Booster::Caching() {
  platform::GameObject* go = GetGameObject();
  if (!buttonNumberObj)
    buttonNumberObj = platform::Ref<platform::GameObject>(Child(go, "Button_number"));
  if (!tmpTextBoosterCount && buttonNumberObj) {
    auto* text = buttonNumberObj->GetComponent<platform::Text>();
    if (text == nullptr) {
      // The label may sit on a child instead; the first direct child with a text wins, and text
      // stays null when there is none.
      for (platform::Transform* c : buttonNumberObj->GetTransform().Children())
        if ((text = c->GetGameObject()->GetComponent<platform::Text>()) != nullptr) break;
    }
    tmpTextBoosterCount = platform::Ref<platform::Text>(text);
  }
  if (!buttonBuy) buttonBuy = platform::Ref<platform::GameObject>(Child(go, "Button_buy"));
  if (!selectEffect) selectEffect = platform::Ref<platform::GameObject>(Child(go, "Eff_Item_use"));
  if (!bgImage) bgImage = platform::Ref<platform::Image>(ChildComponent<platform::Image>(go, "bg"));
  if (!itemImage)
    itemImage = platform::Ref<platform::Image>(ChildComponent<platform::Image>(go, "Item"));
  platform::Transform* parent = go->GetTransform().Parent();
  if (guide || parent == nullptr) return;
  // The guide belongs to the in-game bar only: a horizontal bar finds it above, a vertical one
  // beside itself.
  platform::GameObject* p = parent->GetGameObject();
  platform::Transform* up = parent->Parent();
  // The horizontal bar's guide is searched from three levels above this button, the vertical bar's
  // from two, so each branch first makes sure that its ancestors exist.
  if (p->GetComponent<platform::HorizontalLayoutGroup>() != nullptr && up != nullptr &&
      up->Parent() != nullptr) {
    if (platform::Transform* g = up->Parent()->Find("ItemGuide_top"))
      guide = platform::Ref<InGameUIBoosterUsingGuide>(
          g->GetGameObject()->GetComponent<InGameUIBoosterUsingGuide>());
  } else if (p->GetComponent<platform::VerticalLayoutGroup>() != nullptr && up != nullptr) {
    if (platform::Transform* g = up->Find("ItemGuide"))
      guide = platform::Ref<InGameUIBoosterUsingGuide>(
          g->GetGameObject()->GetComponent<InGameUIBoosterUsingGuide>());
  }
}

void Booster::ForceStart() {
  Caching();
  if (itemImage) {
    if (auto sprite =
            UIManager::Instance().GetServerRewardItemTypeSprite(GetItemSprite(boosterType))) {
      itemImage->sprite = sprite;
      // The native size is taken from the sprite, so this has to follow the assignment; the scale
      // then shrinks the icon to 80 percent.
      itemImage->SetNativeSize();
      itemImage->GetTransform().SetLocalScale({0.8f, 0.8f, 0.8f});
    }
  }
  if (bgImage) bgImage->GetGameObject()->SetActive(false);
  if (buttonAdObj) buttonAdObj->SetActive(false);
  if (buttonBuy) buttonBuy->SetActive(false);
  if (guide) {
    guide->RegistBoosterButton(GetGameObject()->GetComponent<platform::Button>());
    guide->GetGameObject()->SetActive(false);
  }
  if (selectEffect) {
    if (platform::Transform* parent = GetTransform().Parent())
      selectEffect->layer = parent->GetGameObject()->layer;
    if (platform::GameObject* check = Child(selectEffect.Get(), "Check")) check->SetActive(false);
  }
  if (guide && !subscribed_) {
    // The handler holds a Ref instead of a bare this, so an event raised after the booster is gone
    // does nothing. subscribed_ keeps a second ForceStart from adding a second handler.
    platform::Ref<Booster> self(this);
    cancelSubscription_ = UIManager::Instance().eventCancelBooster.Subscribe([self] {
      if (self) self->CancelBooster();
    });
    subscribed_ = true;
  }
  if (buttonNumberObj) {
    buttonNumberObj->GetTransform().SetLocalPosition({30.0f, -21.0f, 0.0f});
    if (platform::GameObject* yellow = Child(buttonNumberObj.Get(), "ImageYellow"))
      yellow->SetActive(true);
  }
}

void Booster::OnDestroy() {
  // The manager may be gone before the button at teardown, so its presence is tested before
  // Instance is called.
  if (subscribed_ && UIManager::IsInstantiated())
    UIManager::Instance().eventCancelBooster.Unsubscribe(cancelSubscription_);
  subscribed_ = false;
}

void Booster::SetLockImage() {
  const auto& lock = UIManager::Instance().sprLock;
  if (!lock || !itemImage) return;
  itemImage->sprite = lock;
  itemImage->SetNativeSize();
  // Undoes the 0.8 scale that ForceStart gave the item icon.
  itemImage->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

// Raises the frame rate while the booster is in use; CancelBooster and CompleteUseBooster bring it
// down again. A tutorial press clears onSelect so that Arm does not take it for a second press and
// cancel.
void Booster::UseBooster(bool isTutorial) {
  mIsTutorial = isTutorial;
  platform::Time::SetTargetFrameRate(GlobalSetting::FPS);
  if (isTutorial) onSelect = false;
}

void Booster::CancelBooster() {
  platform::Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
  if (CPanelGameUI::instance != nullptr) CPanelGameUI::instance->UpdateTextBoosterCount();
}

void Booster::UpdateTextBoosterCount() {
  if (buttonBuy) buttonBuy->SetActive(false);
  const int count = ShownCount();
  // Follows the shown count, so the buy mark is also up while the only boosters owned are still
  // flying in.
  if (buttonBuy && count == 0) buttonBuy->SetActive(true);
  if (tmpTextBoosterCount) tmpTextBoosterCount->text = std::to_string(count);
}

void Booster::UpdatTextBoosterCountZero() {
  if (tmpTextBoosterCount) tmpTextBoosterCount->text = "0";
}

// A tutorial press skips the play-state gate but still needs stock. With none left, the first
// match picks the popup: connection lost when offline, then the kind's pack if it was not bought
// yet, then the store. These paths answer false, so a press that leads to a popup does not arm the
// booster.
bool Booster::CheckEnableBooster(bool isTutorial) {
  GameMain* gm = GameMain::main;
  if (!isTutorial) {
    if (gm == nullptr || !gm->isPlaying || !gm->CanIWait() || gm->isGameResult ||
        gm->isConnectedGlimmerway)
      return false;
  }
  if (Count(boosterType) > 0) return true;
  if (IRVManager::Instance().CurrentNetStatus() == platform::NetStatus::Offline) {
    OpenBlocked(PopupType::PopupConnectionLost);
    return false;
  }
  PopupType packPopup = PopupType::PopupNone;
  const char* pack = PackOf(boosterType, packPopup);
  if (pack != nullptr && PlayerDataManager::Instance().GetBuyBoosterPack(pack) == 0) {
    OpenBlocked(packPopup);
    return false;
  }
  if (auto* store =
          dynamic_cast<PopupInGameItemStore*>(OpenBlocked(PopupType::PopupInGameItemStore)))
    store->SetPopup(boosterType, false);
  return false;
}

void Booster::HideArmed() {
  if (selectEffect) selectEffect->SetActive(false);
  if (guide) guide->GetGameObject()->SetActive(false);
}

bool Booster::Arm(bool isTutorial, const std::string& guideKey, SFXIndex buttonSound) {
  if (!CheckEnableBooster(isTutorial)) return false;
  // The qualified call is needed: a kind's own UseBooster calls Arm, so a virtual call here would
  // recurse without end.
  Booster::UseBooster(isTutorial);
  if (selectEffect) selectEffect->SetActive(true);
  if (guide) {
    guide->GetGameObject()->SetActive(true);
    guide->TurnOnOnlyOneBoosterUI(uiIndex);
    if (guide->textGuide)
      LocalizingStringManager::Instance().SetLangValue(guide->textGuide.Get(), guideKey);
    guide->SetIconImage(boosterType);
  }
  // Still set from an earlier press, so this press switches the booster off. The virtual call
  // reaches the kind's cancel, which through CancelInGame also hides the effect and guide just
  // shown.
  if (onSelect) {
    CancelBooster();
    return false;
  }
  SoundSFX::Play(buttonSound);
  StartRoutine(TapRoutine());
  return true;
}

platform::Routine Booster::WaitIdleBoard() {
  co_await UtilManager::WaitFor(
      [] { return GameMain::main != nullptr && GameMain::main->CanIWait(); }, 0.1f);
}

bool Booster::NextTarget(Slot*& target, bool scripted) {
  target = nullptr;
  if (GameMain::main == nullptr || !GameMain::main->CanIWait()) {
    CancelBooster();
    return false;
  }
  ControlAssistant* control = ControlAssistant::main;
  // Without a control assistant no cell can be chosen, but the booster stays armed and the
  // caller's loop keeps waiting.
  if (control == nullptr) return true;
  // A scripted cell is taken before input is read, so it wins over a tap in the same frame.
  if (scripted && control->TryConsumeScriptedSlot(target)) return true;
  // A mouse counts on press and a touch on release; the touch is looked at only when no press was
  // reported.
  bool tapped = platform::Input::GetMouseButtonDown(0);
  if (!tapped && platform::Input::touchCount() > 0)
    tapped = platform::Input::GetTouch(0).phase == platform::TouchPhase::Ended;
  if (tapped) target = control->GetSlotFromTouch();
  return true;
}

void Booster::CancelInGame() {
  // Qualified because a kind's CancelBooster may itself call CancelInGame, and a virtual call
  // would loop between the two.
  Booster::CancelBooster();
  if (ControlAssistant::main != nullptr) ControlAssistant::main->ReleasePressedChip();
  onSelect = false;
  HideArmed();
}

void Booster::CompleteUseBooster() {
  GameMain* gm = GameMain::main;
  if (gm != nullptr) gm->IsGettingItem = true;
  platform::Time::SetTargetFrameRate(GlobalSetting::LOW_FPS);
  AppEventManager::m_TempBox.listUsedBoosterOrder.push_back(boosterType);
  PlayerDataManager& profile = PlayerDataManager::Instance();
  const auto i = static_cast<size_t>(boosterType);
  if (i < profile.BoosterCount.size()) {
    profile.BoosterCount[i] = std::max(profile.BoosterCount[i] - 1, 0);
    profile.SaveBoosterData();
  }
  // Read after the deduction, so the badge and both events report what remains: a use from 3 gives
  // 2.
  const int left = Count(boosterType);
  // Shuffle's buy mark stays hidden here even when none are left.
  if (buttonBuy) buttonBuy->SetActive(left == 0 && boosterType != BoosterType::Shuffle);
  if (tmpTextBoosterCount) tmpTextBoosterCount->text = std::to_string(ShownCount());
  if (gm != nullptr) gm->EventCounter();
  // The level data and the game may each be absent; the events then go out with zeros and an empty
  // goal list.
  const int gid = MapData::main != nullptr ? MapData::main->gid : 0;
  const int limit = MapData::main != nullptr ? MapData::main->moveCount : 0;
  const int moves = gm != nullptr ? gm->MoveCount() : 0;
  std::vector<int> goals;
  if (gm != nullptr)
    goals.assign(gm->countOfEachTargetCount.begin(), gm->countOfEachTargetCount.end());
  AppEventManager& events = AppEventManager::Instance();
  events.SendAppEventInGameItemUsed(gid, PopupInGameItemStore::Get1BoosterPrice(boosterType), left,
                                    boosterType, limit, moves, goals,
                                    AppEventManager::m_TempBox.SessionId.value_or(""));
  // A tutorial use is reported twice: as an ordinary use above and as a free one here.
  if (mIsTutorial)
    events.SendAppEventFreeInGameItemUsed(gid, left, boosterType, limit, moves, goals);
}

platform::Routine Booster::EffectSelectFail(platform::GameObject* targetPos) {
  if (targetPos == nullptr || !platform::Templates::Has(selectFail)) co_return;
  platform::GameObject* fx = platform::Instantiate(selectFail);
  if (fx == nullptr) co_return;
  const platform::Vec3 at = targetPos->GetTransform().Position();
  fx->SetActive(true);
  fx->GetTransform().SetPosition({at.x, at.y, 0.0f});
  // The effect can be destroyed by something else during the half second, so it is held by a Ref
  // and tested again before being destroyed.
  platform::Ref<platform::GameObject> ref(fx);
  co_await platform::Seconds(0.5f);
  if (ref) platform::Destroy(ref.Get());
}

}  // namespace plumvale
