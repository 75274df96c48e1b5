#pragma once
// The editor's top bar: episode and level lists, goal, move count, star scores, goal icons, the
// save, play and new-episode buttons, and the save and new-episode chains they start.

#include <array>
#include <map>
#include <string>

#include "level/goal_target.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"

namespace platform {
class Button;
class Dropdown;
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace platform

namespace plumvale {
struct NetFailure;
}

namespace quillon::gw::maptool {

struct ResPacketLoadGameData;
struct ResPacketLoadMapData;
struct ReqPacketMapToolWrite;

class MapToolTopMenu : public platform::Component {
 public:
  static constexpr int LEVEL_LIST_PLACEHOLDERS = 50;
  static constexpr int MAX_MOVE_COUNT = 50;

  platform::Ref<platform::Button> ButtonSaveMobile, ButtonPlay, ButtonNewEpisode;
  platform::Ref<platform::Dropdown> DropDownEpisode, DropDownLevel, DropDownGameMode,
      DropDownMoveCount;
  std::array<platform::Ref<platform::Image>, 4> ImageCollectBlock;
  std::array<platform::Ref<platform::GameObject>, 4> ObjCollectInfos;
  std::array<platform::Ref<platform::Text>, 4> TextCollectCount;
  std::array<platform::Ref<platform::InputField>, 3> InputTextScore;
  platform::Ref<platform::GameObject> ObjScorePanel;
  platform::Ref<platform::GameObject> ModeSubMenuBonus, ModeSubMenuBringDown, ModeSubMenuDigging,
      ModeSubMenuRescueVS, ModeSubMenuGlimmerway;
  std::map<plumvale::GoalTarget, platform::Ref<platform::GameObject>> dicModeSubMenu;
  platform::Ref<platform::Text> TextEditorLogPrev, TextEditorLogLast;

  // Save chain state.
  bool clearAllMap = false;
  int reqSaveMapIndex = 0;
  // New-episode chain state.
  int newEpisodeSubLevelIndex = 0;
  int newEpisodeSubMapIndex = 0;

  void InitUI();
  void ResetEpisodeList(int maxSize);
  void ResetLevelList(int episode, int startLevel);
  void OnSelectDropDownEpisode(int index);
  void OnSelectDropDownLevel(int index);
  void ChangeLevel(int gid);
  void Reset();
  void RefreshCollect();
  void RefreshSaveAndPlayButtonInteractive();
  void OnSelectDropDownGameMode(int index);
  void OnSelectDropDownMoveCount(int index);
  void OnValueChangedInputScore(int index);
  void ToggleScoreDetailPanel(bool on);
  void OnPressButtonPrevLevel();
  void OnPressButtonNextLevel();
  void OnPressButtonSaveMobile();
  void OnPopupSaveYes() { OnPressButtonSave(); }
  void OnPressButtonSave();
  void OnPressButtonNewEpisode();
  void OnPressNewEpisodeYes();
  // Test play.
  void OnPressButtonGamePlay();
  bool CheckTestPlay();

  // Whether a save or new-episode chain is under way.
  bool ChainRunning() const { return chainRunning_; }

 protected:
  void Start() override;

 private:
  void RecvSaveGameData();
  void RequestSaveMapData(int index);
  void RecvSaveMapData();
  void RecvReloadCurrentGameData(const ResPacketLoadGameData& reply);
  void RecvReloadCurrentMapData(const ResPacketLoadMapData& reply);
  void SendNewEpisode();
  void SendNewEpisodeMap();
  void ChainFailed(const std::string& step, const plumvale::NetFailure& failure);
  // A new chain: its id, and its steps numbered from 1.
  void BeginChain(const char* kind);
  // The next write of the chain: its id and its step number.
  void InChain(ReqPacketMapToolWrite& req);

  bool chainRunning_ = false;
  std::string chainId_;
  int chainStep_ = 0;
};

}  // namespace quillon::gw::maptool
