#pragma once
// The Mode tab: bring-down weights and the number of bring-down objects kept on the board, the
// weights of the obstacles a boss throws, the digging scroll direction, and the sub-level lists
// of road and digging levels, which choose, add and remove sub-boards.

#include <array>
#include <string>

#include "level/map_tool_level_values.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"

namespace platform {
class CanvasGroup;
class Dropdown;
class Image;
class InputField;
class Text;
class Toggle;
}  // namespace platform

namespace quillon::gw::maptool {

class MapToolMainMenuMode : public platform::Component {
 public:
  static constexpr int MaxBossThrowBlockCount = MAX_BOSS_THROW_BLOCK_COUNT;
  static constexpr int BRING_DOWN_KINDS = 3;

  std::array<platform::Ref<platform::InputField>, BRING_DOWN_KINDS> InputBringDownProb;
  std::array<platform::Ref<platform::Image>, BRING_DOWN_KINDS> ImageBringDownObjs;
  std::array<platform::Ref<platform::Image>, BRING_DOWN_KINDS> ImageGraphs;
  platform::Ref<platform::CanvasGroup> groupGraph;
  platform::Ref<platform::Text> TextTotalProb;
  platform::Ref<platform::InputField> InputFieldBringDownKeepShowObject;
  std::array<platform::Ref<platform::InputField>, MaxBossThrowBlockCount> InputBossThrowObsProb;
  std::array<platform::Ref<platform::Image>, MaxBossThrowBlockCount> ImageBossThrowObsBlocks;
  std::array<platform::Ref<platform::Toggle>, 4> ToggleDiggingDirections;
  platform::Ref<platform::Dropdown> DropDownSubLevel;
  platform::Ref<platform::Dropdown> DropDownSubLevelDigging;

  void ModeBringDownRefresh();
  void CalculateBringDownGraph();
  void OnChangedInputText(int index);
  void OnPressControlProbButton(const std::string& name);
  void SetBringDownKeepShowObject(int count);
  void OnValueChangeBringDownKeepShowObject(const std::string& text);
  void RefreshBossThrowObs();
  void OnChangedBossThrowProbInputText(int index);
  void SetDiggingDirection(int direction);
  void OnValueChangedDiggingDirection(int index);

  // Road level (Glimmerway) sub-boards.
  void ResetSubLevelList(int count);
  void OnSelectDropDownSubLevel(int index);
  void OnPressButtonNewSubLevel();
  void OnPressButtonPrevSubLevel();
  void OnPressButtonNextSubLevel();
  void OnPressButtonRemoveSubLevel();
  // Digging level sub-boards.
  void ResetSubLevelListDiggingMode(int count);
  void OnSelectDropDownSubLevelDiggingMode(int index);
  void OnPressButtonNewSubLevelDiggingMode();
  void OnPressButtonPrevSubLevelDiggingMode();
  void OnPressButtonNextSubLevelDiggingMode();
  void OnPressButtonRemoveSubLevelDiggingMode();

  // A new level is shown: the sub-level list of its kind (and the digging direction).
  void ResetForLevel();

 protected:
  void Start() override;

 private:
  void ResetList(platform::Dropdown* list, int count);
  void SelectSubLevel(int index);
  void NewSubLevel(platform::Dropdown* list);
  void StepList(platform::Dropdown* list, int delta);
  void RemoveSubLevel(platform::Dropdown* list);
};

}  // namespace quillon::gw::maptool
