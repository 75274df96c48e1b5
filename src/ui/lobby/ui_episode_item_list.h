#pragma once

#include <array>
#include <memory>

#include "platform/runtime/object.h"
#include "platform/runtime/vec.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/recycling_list_view.h"
#include "platform/ui/text.h"
#include "ui/lobby/ui_episode_cell_data.h"

namespace plumvale {

enum class SeasonSpinEvent;

// One episode row of the lobby's list: the header with the episode number and its level range,
// and, while open, its 20 level balls. The row's layout element carries its height; the panel
// follows it, and the list reads the panel.
class UIEpisodeItemList : public platform::RecyclingListCell {
 public:
  static constexpr float OpenHeight = 780.0f;
  static constexpr int BALL_COUNT = 20;

  // What one ball shows for level L against the current level. A level the tables do not give
  // (inTables false: not yet fetched, or still without a goal) stays locked whatever the player's
  // progress, and unlocks as the player reaches it once the tables hold it.
  struct BallLook {
    bool current = false;
    bool disabled = false;
    bool cleared = false;
    bool rewardBox = false;
    bool seasonEvent = false;
  };
  static BallLook LookOf(int level, int currentLevel, bool allLevelCleared, SeasonSpinEvent event,
                         bool inTables = true);

  platform::Ref<platform::RectTransform> RectPanel;
  platform::Ref<platform::Text> TextEpisodeNo;
  platform::Ref<platform::Text> TextLevelRange;
  platform::Ref<platform::Image> ImageEpisodeState;
  platform::Ref<platform::GameObject> PosLevelBallParent;
  // The map behind the balls; its art changes from episode to episode.
  platform::Ref<platform::Image> ImageEpisodeMap;
  platform::Ref<platform::GameObject> ObjButtonLocked;
  platform::Ref<platform::GameObject> ObjButtonNormal;
  platform::Ref<platform::LayoutElement> layoutElement;
  // The panel's size when the row is made: the closed size.
  platform::Vec2 baseSizeDelta{0.0f, 0.0f};
  std::shared_ptr<UIEpisodeCellData> data;

  void SetData(std::shared_ptr<UIEpisodeCellData> cellData);
  void SetOpen();
  void SetClose();
  // The row's button; doNotTween has no effect.
  void OnPressButton(bool doNotTween);

  int FirstLevel() const { return data ? data->episodeNo * 20 - 19 : 1; }
  // The panel follows the layout element's minimum height.
  void FitPanelToLayout();

 protected:
  void Start() override;
  void Update() override;

 private:
  void KillHeightTween();
  void RaiseSizeChanged() const;
};

}  // namespace plumvale
