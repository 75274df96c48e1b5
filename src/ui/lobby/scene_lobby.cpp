/*
 * Drives the lobby scene. Start does the one-time setup of background, buttons, promotion and
 * banner, while OnSceneShow runs per show: it builds the cells, waits a frame, scrolls to the
 * current level's row, opens it and then considers an entry popup. The cells in _data are shared
 * with the scroller handler and the rows, so whether an episode is open is kept in its cell and
 * not in the recycled view. Rebuilding makes fresh cells, which start closed.
 */
#include "ui/lobby/scene_lobby.h"

#include <algorithm>

#include "core/analytics/app_event_common_parameters.h"
#include "core/events/season_spin_event_data.h"
#include "core/net/server_data_table.h"
#include "core/profile/player_data_manager.h"
#include "core/util/global_setting.h"
#include "platform/audio/sound_manager.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/time.h"
#include "services/ads/ads_manager.h"
#include "services/crosspromo/cross_promotion_manager.h"
#include "services/store/iap_manager.h"
#include "ui/lobby/ui_episode_item_list.h"
#include "ui/popup_manager.h"
#include "ui/ui_manager.h"

namespace plumvale {

platform::Seam<const platform::Clock&()> SceneLobby::calendarClock{
    []() -> const platform::Clock& { return SeasonSpinEventData::DefaultClock(); }};
// Without a store manager the answer is false, and Instance() is not reached.
platform::Seam<bool()> SceneLobby::starterPackAvailable{[] {
  return IAPManager::IsInstantiated() && IAPManager::Instance().AvailableToPurchaseProduct(
                                             static_cast<int>(StoreProductType::StarterPack));
}};

int SceneLobby::JumpIndex(int currentLevel, int episodeCount) {
  // An empty list has to leave here: the clamp below would get an upper bound of -1, under its
  // lower bound of 0, which std::clamp does not allow.
  if (episodeCount <= 0) return 0;
  // Levels count from 1, hence the minus one: level 20 gives 19 / 20 = 0 and level 21 gives 1.
  // With 5 episodes, level 140 gives 6 and is held at row 4.
  return std::clamp((currentLevel - 1) / LEVELS_PER_EPISODE, 0, episodeCount - 1);
}

SeasonSpinEvent SceneLobby::CurrentEvent() {
  return SeasonSpinEventData::GetCurrentEvent(calendarClock());
}

void SceneLobby::Start() {
  if (ServerDataTable::Instance().EnableQuillonCrossPromotion) {
    CrossPromotionManager& promotion = CrossPromotionManager::Instance();
    // Set before Initialize, so an icon that becomes ready during that call is not missed. The
    // manager keeps the callback, so it holds a Ref and tests it in case the lobby has gone.
    promotion.onSmallIconReady = [lobby = platform::Ref<SceneLobby>(this)] {
      if (lobby) lobby->RefreshCrossPromotionIcon();
    };
    promotion.Initialize(this);
  }
  if (BGImage && canvas) {
    canvas->UpdateLayout();
    if (auto* rt = canvas->GetGameObject()->GetComponent<platform::RectTransform>()) {
      const platform::Vec2 size = rt->size();
      // A square on the longer side covers the canvas either way up: 1080 by 1920 gives 1920 by
      // 1920. The layout is updated first so that the size read is current.
      const float m = std::max(size.x, size.y);
      BGImage->sizeDelta = {m, m};
    }
  }
  // A desktop's wheel steps are coarser than a finger's drag.
  if (myScroller) myScroller->scrollSensitivity = 30.0f;
  // Exactly one of the two spin buttons is left active.
  const bool halloween = CurrentEvent() == SeasonSpinEvent::HalloWeen;
  if (btnSpin_halloween) btnSpin_halloween->SetActive(halloween);
  if (btnSpin) btnSpin->SetActive(!halloween);
  AdsManager::Instance().ShowBanner(true);
}

void SceneLobby::OnEnable() { RefreshCrossPromotionIcon(); }

void SceneLobby::RefreshCrossPromotionIcon() {
  // Stays null when the promotion is off or its button is not visible; a null icon hides the
  // button's parent object below.
  std::shared_ptr<platform::Sprite> icon;
  if (ServerDataTable::IsInstantiated() &&
      ServerDataTable::Instance().EnableQuillonCrossPromotion) {
    const auto button = CrossPromotionManager::Instance().LobbyButton();
    if (button.visible) icon = button.icon;
  }
  if (!ImageQuillonCrossPromotionButtonIcon) return;
  platform::Transform* button = ImageQuillonCrossPromotionButtonIcon->GetTransform().Parent();
  if (icon) {
    if (button != nullptr) button->GetGameObject()->SetActive(true);
    ImageQuillonCrossPromotionButtonIcon->sprite = icon;
  } else if (button != nullptr) {
    button->GetGameObject()->SetActive(false);
  }
}

void SceneLobby::OnPressDailySpin() {
  PopupManager::Instance().Open(PopupType::PopupEventDailySpinReward, {.enableBlocking = true});
}

void SceneLobby::OnPressQuillonPromotion() {
  CrossPromotionManager::Instance().OnPressLobbyIcon(this);
}

void SceneLobby::SetLevelBallScrollView(bool fullScreen) {
  if (!LevelBallScrollRect) return;
  platform::RectTransform& rt = *LevelBallScrollRect;
  // The top edge stays; only the bottom edge moves.
  const platform::Vec2 pos = rt.anchoredPosition();
  // The position is that of the pivot, so the top lies (1 - pivot) of the height above it. With y
  // 500, height 800 and pivot 0.5 the top is 900; above the banner the height becomes 900 - 96 =
  // 804 and y becomes 96 + 402 = 498. The sums take y = 0 as the screen's lower edge and
  // sizeDelta.y as the whole height.
  const float top = pos.y + rt.sizeDelta.y * (1.0f - rt.pivot.y);
  const float bottom = fullScreen ? 0.0f : BANNER_ROOM;
  const float height = top - bottom;
  rt.sizeDelta = {rt.sizeDelta.x, height};
  rt.SetAnchoredPosition({pos.x, bottom + height * rt.pivot.y});
}

void SceneLobby::OnSceneHideEnd() { UIManager::Instance().HideCoinCurrentMenuLayer(); }

void SceneLobby::BuildList() {
  const int episodes = EpisodeCount(ServerDataTable::MAX_LEVEL);
  _data.clear();
  // A negative count turned into size_t would ask for an enormous reservation.
  _data.reserve(static_cast<size_t>(std::max(0, episodes)));
  for (int e = 1; e <= episodes; ++e) {
    auto cell = std::make_shared<UIEpisodeCellData>();
    cell->episodeNo = e;
    _data.push_back(std::move(cell));
  }
  // Create reloads the list before it returns, so during that reload _scrollerHandler still points
  // at the previous handler.
  _scrollerHandler = ScrollerHandler::Create(BaseEpisodeListItemCellView, _data, myScroller.Get());
}

void SceneLobby::RefreshLevelList() {
  BuildList();
  JumpToCurrentEpisode();
}

void SceneLobby::JumpToCurrentEpisode() {
  if (!myScroller) return;
  const int index =
      JumpIndex(PlayerDataManager::Instance().CurrentLevelNo, static_cast<int>(_data.size()));
  platform::Ref<platform::RecyclingListView> list = myScroller;
  // The row is looked up when the jump ends, since a row out of view may have no cell view before
  // that. OnPressButton toggles, so this opens the row only because BuildList has just left its
  // cell closed; an open one would be folded.
  myScroller->JumpToDataIndex(index, 0.0f, 0.0f, [list, index] {
    if (!list) return;
    if (auto* row = dynamic_cast<UIEpisodeItemList*>(list->GetCellViewAtDataIndex(index)))
      row->OnPressButton(true);
  });
}

void SceneLobby::OpenEntryPopup() {
  PlayerDataManager& profile = PlayerDataManager::Instance();
  profile.LoadLastDailyBonusDate();
  // At most one popup opens, and the daily spin goes first. The date is loaded above because this
  // test reads it, and the store is asked last, once the player is known to have no payments and
  // to be at level 50 or beyond.
  if (Kestrum::AppEvent::AppEventCommonParameters::IsDifferentDay(
          profile.lastRecvDailyBonusDateTime) &&
      firstLobby) {
    OnPressDailySpin();
  } else if (profile.PayCount == 0 && profile.CurrentLevelNo >= 50 && starterPackAvailable()) {
    PopupManager::Instance().Open(PopupType::PopupStarterPack, {.enableBlocking = true});
  }
}

platform::Routine SceneLobby::OnSceneShow() {
  platform::Time::SetTargetFrameRate(GlobalSetting::FPS);
  UIManager::Instance().SetCoinCurrencyMenuLayer(false);
  platform::SoundManager::Instance().PlayMusic("Lobby");
  BuildList();
  // Gives the freshly loaded rows a frame before the jump looks for one of them.
  co_await platform::NextFrame();
  JumpToCurrentEpisode();
  RefreshCrossPromotionIcon();
  OpenEntryPopup();
  // Cleared after OpenEntryPopup, which reads it. Being static, it stays false when a later lobby
  // object is made.
  firstLobby = false;
}

}  // namespace plumvale
