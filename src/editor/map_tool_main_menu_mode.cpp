/*
 * Edits the level-wide settings of special modes in MapData::main and switches between the level's
 * sub-boards. Bring-down and boss weights follow the pattern of the Drop tab: parse or step,
 * store, then redraw, using the weight_panel helpers. The two sub-level lists share one set of
 * private methods that take the dropdown as a parameter. These keep the dropdown in step with
 * currentBoardDataIndex and call the manager's ResetCurrentBoardData when another sub-board
 * becomes current.
 */
#include "editor/map_tool_main_menu_mode.h"

#include <algorithm>
#include <vector>

#include "editor/map_tool_main_menu_drop.h"
#include "editor/map_tool_manager.h"
#include "level/goal_target.h"
#include "level/map_data.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace quillon::gw::maptool {

using plumvale::MapData;

void MapToolMainMenuMode::Start() {
  ModeBringDownRefresh();
  RefreshBossThrowObs();
  if (MapData::main) SetDiggingDirection(MapData::main->diggingScrollDirection);
}

void MapToolMainMenuMode::ModeBringDownRefresh() {
  if (!MapData::main) return;
  const auto& probs = MapData::main->dropBringDownProb;
  // The weights are copied into a vector because the helpers take one; the level's own array is
  // not changed by drawing.
  weight_panel::Show(std::vector<int>(probs.begin(), probs.end()), InputBringDownProb.data(),
                     ImageBringDownObjs.data());
  CalculateBringDownGraph();
}

void MapToolMainMenuMode::CalculateBringDownGraph() {
  if (!MapData::main) return;
  const auto& probs = MapData::main->dropBringDownProb;
  weight_panel::Graph(std::vector<int>(probs.begin(), probs.end()), ImageGraphs.data(),
                      groupGraph.Get(), TextTotalProb.Get());
}

void MapToolMainMenuMode::OnChangedInputText(int index) {
  if (!MapData::main || index < 0 || index >= BRING_DOWN_KINDS || !InputBringDownProb[index])
    return;
  MapData::main->dropBringDownProb[index] =
      weight_panel::ParseWeight(InputBringDownProb[index]->text());
  ModeBringDownRefresh();
}

void MapToolMainMenuMode::OnPressControlProbButton(const std::string& name) {
  if (!MapData::main) return;
  // A name that matches no weight gives -1, and the panel is then left undrawn.
  if (weight_panel::Step(name, BRING_DOWN_KINDS, MapData::main->dropBringDownProb.data()) >= 0)
    ModeBringDownRefresh();
}

void MapToolMainMenuMode::SetBringDownKeepShowObject(int count) {
  // Only shows the number: the level is not written, and no change is notified.
  if (InputFieldBringDownKeepShowObject)
    InputFieldBringDownKeepShowObject->SetTextWithoutNotify(std::to_string(count));
}

void MapToolMainMenuMode::OnValueChangeBringDownKeepShowObject(const std::string& text) {
  if (!MapData::main) return;
  int count = 0;
  // std::stoi throws for text without a number and for one too large for int; both end as 0. It
  // also stops quietly at the first character that does not fit, so comparing used with the length
  // turns "5x" into 0 and not 5.
  try {
    std::size_t used = 0;
    count = std::stoi(text, &used);
    if (used != text.size()) count = 0;
  } catch (const std::exception&) {
    count = 0;
  }
  // A negative count would keep no object at all and read as a broken level.
  MapData::main->keepShowBringDownObjectCount = std::max(count, 0);
}

// Unlike the bring-down weights, these are shown without a sum or a bar, so nothing here asks them
// to make 100.
void MapToolMainMenuMode::RefreshBossThrowObs() {
  if (!MapData::main) return;
  const auto& probs = MapData::main->bossThrowObsProbs;
  for (int i = 0; i < MaxBossThrowBlockCount; ++i) {
    if (InputBossThrowObsProb[i])
      InputBossThrowObsProb[i]->SetTextWithoutNotify(std::to_string(probs[i]));
    if (ImageBossThrowObsBlocks[i]) ImageBossThrowObsBlocks[i]->color.a = probs[i] > 0 ? 1 : 0.2f;
  }
}

void MapToolMainMenuMode::OnChangedBossThrowProbInputText(int index) {
  if (!MapData::main || index < 0 || index >= MaxBossThrowBlockCount ||
      !InputBossThrowObsProb[index])
    return;
  MapData::main->bossThrowObsProbs[index] =
      weight_panel::ParseWeight(InputBossThrowObsProb[index]->text());
  RefreshBossThrowObs();
}

void MapToolMainMenuMode::SetDiggingDirection(int direction) {
  // Directions run from 1 to 4 and the toggles from 0 to 3, hence the - 1. A value outside that
  // range leaves the toggles as they are.
  if (direction < 1 || direction > 4 || !ToggleDiggingDirections[direction - 1]) return;
  ToggleDiggingDirections[direction - 1]->SetIsOn(true);
}

void MapToolMainMenuMode::OnValueChangedDiggingDirection(int index) {
  if (!MapData::main || index < 1 || index > 4 || !ToggleDiggingDirections[index - 1]) return;
  // Only a toggle that is on writes its direction; one being switched off must not store the
  // direction just left.
  if (ToggleDiggingDirections[index - 1]->isOn()) MapData::main->diggingScrollDirection = index;
}

// ---- Sub-level lists ----

void MapToolMainMenuMode::ResetList(platform::Dropdown* list, int count) {
  if (!MapData::main) return;
  // Done even without a dropdown, so the first sub-board is current after a reset either way.
  MapData::main->currentBoardDataIndex = 0;
  if (list == nullptr) return;
  // For gid 12 and a count of 3 the entries read "12 - 1", "12 - 2" and "12 - 3"; the labels start
  // at 1 while the stored index starts at 0.
  std::vector<std::string> entries;
  for (int i = 1; i <= count; ++i)
    entries.push_back(std::to_string(MapData::main->gid) + " - " + std::to_string(i));
  list->ClearOptions();
  list->AddOptions(entries);
  // Set silently because the index is already 0 here; callers that need the board reloaded do that
  // themselves.
  list->SetValueWithoutNotify(0);
  list->RefreshShownValue();
}

void MapToolMainMenuMode::SelectSubLevel(int index) {
  // Choosing the current sub-board again does nothing, which avoids a needless reset of the board.
  if (!MapData::main || index == MapData::main->currentBoardDataIndex) return;
  if (index < 0 || index >= MapData::main->SubMapCount()) return;
  // The index changes before the manager is called, so the reset runs with the new sub-board as
  // the current one.
  MapData::main->currentBoardDataIndex = index;
  MapToolManager::Instance().ResetCurrentBoardData();
}

void MapToolMainMenuMode::NewSubLevel(platform::Dropdown* list) {
  if (!MapData::main) return;
  // The list is built one entry longer before the sub-board exists: with 2 sub-boards it gets 3
  // entries, so that index 2 can be chosen below. This also puts the current index back to 0.
  ResetList(list, MapData::main->SubMapCount() + 1);
  MapData::main->AddNewSubMap();
  // With a dropdown, the move to the new sub-board is left to its change event; without one,
  // SelectSubLevel is called directly.
  if (list != nullptr)
    list->SetValue(MapData::main->SubMapCount() - 1);
  else
    SelectSubLevel(MapData::main->SubMapCount() - 1);
}

void MapToolMainMenuMode::StepList(platform::Dropdown* list, int delta) {
  // No range check here: an index below 0 or past the last sub-board is turned away by
  // SelectSubLevel.
  if (list != nullptr) list->SetValue(list->value() + delta);
}

void MapToolMainMenuMode::RemoveSubLevel(platform::Dropdown* list) {
  if (!MapData::main) return;
  // Removal must come first: it needs the index that ResetList sets to 0, and the list must be
  // built from the reduced count.
  MapData::main->RemoveSubMap(MapData::main->currentBoardDataIndex);
  ResetList(list, MapData::main->SubMapCount());
  // Called directly because ResetList changes the selection without notifying, so no change event
  // would reload the board.
  MapToolManager::Instance().ResetCurrentBoardData();
}

// These handlers and the digging ones below differ only in the dropdown they pass; both sets act
// on the same sub-boards and the same current index.
void MapToolMainMenuMode::ResetSubLevelList(int count) { ResetList(DropDownSubLevel.Get(), count); }
void MapToolMainMenuMode::OnSelectDropDownSubLevel(int index) { SelectSubLevel(index); }
void MapToolMainMenuMode::OnPressButtonNewSubLevel() { NewSubLevel(DropDownSubLevel.Get()); }
void MapToolMainMenuMode::OnPressButtonPrevSubLevel() { StepList(DropDownSubLevel.Get(), -1); }
void MapToolMainMenuMode::OnPressButtonNextSubLevel() { StepList(DropDownSubLevel.Get(), 1); }
void MapToolMainMenuMode::OnPressButtonRemoveSubLevel() { RemoveSubLevel(DropDownSubLevel.Get()); }

void MapToolMainMenuMode::ResetSubLevelListDiggingMode(int count) {
  ResetList(DropDownSubLevelDigging.Get(), count);
}
// Takes the same path as the road list, so the range check and the skip for an unchanged index
// hold here too.
void MapToolMainMenuMode::OnSelectDropDownSubLevelDiggingMode(int index) { SelectSubLevel(index); }
void MapToolMainMenuMode::OnPressButtonNewSubLevelDiggingMode() {
  NewSubLevel(DropDownSubLevelDigging.Get());
}
void MapToolMainMenuMode::OnPressButtonPrevSubLevelDiggingMode() {
  StepList(DropDownSubLevelDigging.Get(), -1);
}
void MapToolMainMenuMode::OnPressButtonNextSubLevelDiggingMode() {
  StepList(DropDownSubLevelDigging.Get(), 1);
}
void MapToolMainMenuMode::OnPressButtonRemoveSubLevelDiggingMode() {
  RemoveSubLevel(DropDownSubLevelDigging.Get());
}

void MapToolMainMenuMode::ResetForLevel() {
  if (!MapData::main) return;
  // The level's target decides which list is rebuilt. With any other target neither list is
  // touched, and the current index is not reset here.
  if (MapData::main->target == plumvale::GoalTarget::Glimmerway) {
    ResetSubLevelList(MapData::main->SubMapCount());
  } else if (MapData::main->target == plumvale::GoalTarget::Digging) {
    ResetSubLevelListDiggingMode(MapData::main->SubMapCount());
    // The direction belongs to the level as a whole, so its toggle is set once per level and not
    // on each change of sub-board.
    SetDiggingDirection(MapData::main->diggingScrollDirection);
  }
}

}  // namespace quillon::gw::maptool
