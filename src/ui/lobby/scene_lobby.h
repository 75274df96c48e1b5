#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/scenes/scene_class.h"
#include "platform/clock/clock.h"
#include "platform/routine/routine.h"
#include "platform/runtime/object.h"
#include "platform/signal/seam.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/recycling_list_view.h"
#include "ui/lobby/scroller_handler.h"
#include "ui/lobby/ui_episode_cell_data.h"

namespace plumvale {

enum class SeasonSpinEvent;

// Root of the lobby scene: the level map as a list of episodes of 20 levels up to the level
// limit. Every show rebuilds the list, scrolls to the current level's episode and opens it; the
// first show of a run on a new day opens the daily spin, the others may offer the starter pack.
class SceneLobby : public SceneClass {
 public:
  static constexpr int LEVELS_PER_EPISODE = 20;
  // Room kept under the list for the bottom banner.
  static constexpr float BANNER_ROOM = 96.0f;

  platform::Ref<platform::Canvas> canvas;
  platform::Ref<platform::RectTransform> BGImage;
  platform::Ref<platform::RectTransform> LevelBallScrollRect;
  platform::Ref<platform::RecyclingListView> myScroller;
  // The row template of the list.
  std::string BaseEpisodeListItemCellView = "UIEpisodeItemList";
  std::vector<std::shared_ptr<UIEpisodeCellData>> _data;
  std::shared_ptr<ScrollerHandler> _scrollerHandler;
  // May be absent; its parent object is the cross-promotion button.
  platform::Ref<platform::Image> ImageQuillonCrossPromotionButtonIcon;
  platform::Ref<platform::GameObject> btnSpin;
  platform::Ref<platform::GameObject> btnSpin_halloween;
  static inline bool firstLobby = true;

  // Episodes listed for a level limit: whole episodes only.
  static int EpisodeCount(int maxLevel) { return maxLevel / LEVELS_PER_EPISODE; }
  // The row the lobby opens on: the current level's episode, or the last listed one when the
  // current level lies beyond it.
  static int JumpIndex(int currentLevel, int episodeCount);
  // The running seasonal event by the lobby's calendar clock.
  static SeasonSpinEvent CurrentEvent();
  // The clock of the seasonal calendar (standard: the app's) and whether the store offers the
  // starter pack (standard: the store's catalogue); tests script both.
  static platform::Seam<const platform::Clock&()> calendarClock;
  static platform::Seam<bool()> starterPackAvailable;

  platform::Routine OnSceneShow() override;
  void OnSceneHideStart() override {}
  void OnSceneHideEnd() override;

  void RefreshCrossPromotionIcon();
  // The list rebuilt for the level tables now in force, scrolled to the current level's
  // episode, without the popups a show opens.
  void RefreshLevelList();
  void OnPressDailySpin();
  void OnPressQuillonPromotion();
  void SetLevelBallScrollView(bool fullScreen);

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void BuildList();
  void JumpToCurrentEpisode();
  void OpenEntryPopup();
};

}  // namespace plumvale
