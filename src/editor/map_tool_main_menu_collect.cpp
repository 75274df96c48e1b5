/*
 * Edits the collect goals stored in MapData::main and mirrors them in the tab's fields, icons and
 * toggles. Switching a goal's toggle on stores its index in selectedBlockIndex, and a press in the
 * key list then writes to that goal. Counts come from typing, from step buttons or from counting
 * cells on the current sub-board. Handlers that edit a goal change the level data first and then
 * call Refresh, which redraws the tab from that data and passes the change on to the top menu.
 */
#include "editor/map_tool_main_menu_collect.h"

#include <algorithm>
#include <charconv>

#include "editor/map_tool_manager.h"
#include "editor/map_tool_top_menu.h"
#include "level/collect_block_type.h"
#include "level/map_board_data.h"
#include "level/map_data.h"
#include "level/rescue_ginger_man_size.h"
#include "platform/input/input.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/toggle.h"

namespace quillon::gw::maptool {

using plumvale::CollectBlockType;
using plumvale::IBlockType;
using plumvale::MapData;

namespace {

constexpr const char* RESCUE_KEY = "RB";
constexpr const char* NO_GOAL_KEY = "X";

// Cells of the current sub-board that a goal of this kind still has to collect; -1 for a kind
// that the board cannot tell.
int CountOnBoard(const plumvale::MapBoardData& board, CollectBlockType kind) {
  // Only cells that have a slot are counted, so contents stored at a position without one add
  // nothing.
  auto count = [&](auto cellCounts) {
    int n = 0;
    for (int x = 0; x < MapData::MaxWidth; ++x)
      for (int y = 0; y < MapData::MaxHeight; ++y)
        if (board.slots[x][y] && cellCounts(x, y)) ++n;
    return n;
  };
  // Counts cells, not hit points: one Crunky_HP3 cell adds 1, just as a Crunky_HP1 cell does.
  auto blockIs = [&](std::initializer_list<IBlockType> kinds) {
    return count([&](int x, int y) {
      return std::find(kinds.begin(), kinds.end(), board.blocks[x][y]) != kinds.end();
    });
  };
  switch (kind) {
    case CollectBlockType::RescueGingerMan:
      return count([&](int x, int y) {
        return board.rescueGinerManSize[x][y] != plumvale::RescueGingerManSize::Null;
      });
    case CollectBlockType::RockCandy:
      return count([&](int x, int y) { return board.rockCandyTile[x][y] > 0; });
    case CollectBlockType::Crunky:
      return blockIs({IBlockType::Crunky_HP1, IBlockType::Crunky_HP2, IBlockType::Crunky_HP3});
    case CollectBlockType::ChocolateJail:
      return blockIs({IBlockType::ChocolateJail});
    case CollectBlockType::Jelly:
      // Counts the slots that have no jelly yet: 60 slots with jelly on 10 of them give 50.
      return count([&](int x, int y) { return !board.jellyTile[x][y]; });
    case CollectBlockType::DiggingCandy:
      return blockIs({IBlockType::Digging_HP1_Collect, IBlockType::Digging_HP2_Collect,
                      IBlockType::Digging_HP3_Collect});
    default:
      return -1;
  }
}

// A typed goal count: a whole number of 0 or more; anything else counts as 0.
int ParseCount(const std::string& text) {
  long long value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // std::from_chars rejects a leading plus sign, so it is skipped here to let "+5" read as 5.
  if (first != last && *first == '+') ++first;
  const auto [end, error] = std::from_chars(first, last, value);
  // On overflow from_chars leaves value untouched, so the sign has to be read from the text:
  // twenty nines give the largest int, the same with a minus give 0.
  if (error == std::errc::result_out_of_range)
    return first != last && *first == '-' ? 0 : std::numeric_limits<int>::max();
  // Stopping before the end means trailing characters, so "12a" gives 0 and not 12. Empty text
  // ends here too.
  if (error != std::errc() || end != last) return 0;
  // A number can fit long long and still be too big for int: "3000000000" becomes 2147483647, and
  // "-5" becomes 0.
  return static_cast<int>(std::clamp<long long>(value, 0, std::numeric_limits<int>::max()));
}

}  // namespace

void MapToolMainMenuCollect::Start() {
  Refresh();
  if (ObjListSelectCollectBlock) {
    platform::Ref<MapToolMainMenuCollect> self(this);
    for (platform::Button* button :
         ObjListSelectCollectBlock->GetComponentsInChildren<platform::Button>(true)) {
      // The listener keeps Refs to the component and the button and tests both before use, as it
      // may run long after this loop has ended.
      platform::Ref<platform::Button> pressed(button);
      button->onClick.AddListener([self, pressed] {
        if (self && pressed) self->OnPressSelectBlock(pressed.Get());
      });
    }
  }
  HideLists();
}

void MapToolMainMenuCollect::Refresh() {
  if (!MapData::main) return;
  for (int i = 0; i < GOAL_COUNT; ++i) {
    const plumvale::MapDataCollectBlock& goal = MapData::main->collectBlocks[i];
    // Written without notifying, so redrawing a field does not count as an edit.
    if (InputCollectCount[i])
      InputCollectCount[i]->SetTextWithoutNotify(std::to_string(goal.count));
    platform::Image* image = ImageBlocks[i].Get();
    if (image == nullptr) continue;
    // An empty key means that the goal is not in use.
    if (goal.blockType.empty()) {
      image->SetEnabled(false);
      image->sprite = nullptr;
      continue;
    }
    const MapToolManager::SpriteEntry icon =
        MapToolManager::Instance().GetGoalSprite(goal.blockType);
    image->SetEnabled(true);
    image->sprite = icon.sprite;
    image->color = icon.tint;
    // Must follow the tint, which would overwrite the alpha. A goal that has a key but a count of
    // 0 stays visible, dimmed to 0.2.
    image->color.a = goal.count > 0 ? 1.0f : 0.2f;
  }
  if (topMenu) topMenu->RefreshCollect();
}

void MapToolMainMenuCollect::Reset() {
  Refresh();
  HideLists();
  // The toggle is switched off without notifying, so its colour is restored by hand. The index is
  // cleared last because these lines still need it; at -1 there is nothing to undo.
  if (selectedBlockIndex >= 0 && selectedBlockIndex < GOAL_COUNT) {
    PaintToggle(selectedBlockIndex, false);
    if (ToggleCollectBlocks[selectedBlockIndex])
      ToggleCollectBlocks[selectedBlockIndex]->SetIsOnWithoutNotify(false);
  }
  selectedBlockIndex = -1;
}

void MapToolMainMenuCollect::HideLists() {
  if (ObjListSelectCollectBlock) ObjListSelectCollectBlock->SetActive(false);
  if (ObjListSelectRescueBear) ObjListSelectRescueBear->SetActive(false);
}

// Not symmetric: switching on also activates the manager's parent object of the rescue figures,
// while switching off hides only the list and leaves that parent as it is.
void MapToolMainMenuCollect::ShowRescueFigures(bool on) {
  if (ObjListSelectRescueBear) ObjListSelectRescueBear->SetActive(on);
  if (on && MapToolManager::Instance().ObjParentRescueGingerMan)
    MapToolManager::Instance().ObjParentRescueGingerMan->SetActive(true);
}

// Does not check the range of index; callers must pass 0 to GOAL_COUNT - 1.
void MapToolMainMenuCollect::PaintToggle(int index, bool selected) {
  if (!ToggleCollectBlocks[index]) return;
  if (auto* image = ToggleCollectBlocks[index]->GetGameObject()->GetComponent<platform::Image>())
    image->color = selected ? platform::Color{1, 0, 0, 1} : platform::Color{1, 1, 1, 1};
}

void MapToolMainMenuCollect::OnChangedToggleBlocks(int index) {
  if (!MapData::main || index < 0 || index >= GOAL_COUNT || !ToggleCollectBlocks[index]) return;
  if (ToggleCollectBlocks[index]->isOn()) {
    PaintToggle(index, true);
    selectedBlockIndex = index;
    if (ObjListSelectCollectBlock) ObjListSelectCollectBlock->SetActive(true);
    // A goal that already holds the rescue key gets its figure list back without the key being
    // pressed again.
    if (MapData::main->collectBlocks[index].blockType == RESCUE_KEY) ShowRescueFigures(true);
  } else {
    // With -1 stored, OnPressSelectBlock ignores key presses until a goal is selected again.
    selectedBlockIndex = -1;
    HideLists();
    PaintToggle(index, false);
  }
}

void MapToolMainMenuCollect::OnPressSelectBlock(platform::Button* button) {
  if (!MapData::main || button == nullptr || selectedBlockIndex < 0 ||
      selectedBlockIndex >= GOAL_COUNT)
    return;
  // Hidden up front whichever key was pressed; only choosing the rescue key below shows the list
  // again.
  ShowRescueFigures(false);
  plumvale::MapDataCollectBlock& goal = MapData::main->collectBlocks[selectedBlockIndex];
  // The button's object name is itself the goal key written to the level, so renaming such an
  // object changes the data it stores.
  const std::string name = button->GetGameObject()->GetName();
  platform::Image* image = ImageBlocks[selectedBlockIndex].Get();
  if (name == NO_GOAL_KEY) {
    if (image != nullptr) image->SetEnabled(false);
    // Key and count are cleared together, since a goal without a key must not keep a count.
    goal.blockType.clear();
    goal.count = 0;
  } else if (platform::Input::GetKey(platform::KeyCode::LeftShift)) {
    // Shift asks where the key is used (the block-usage page); the goal stays as it was.
  } else {
    if (image != nullptr) {
      if (auto* picture = button->GetGameObject()->GetComponent<platform::Image>())
        image->sprite = picture->sprite;
    }
    // The count is left alone: changing the key of a goal with count 12 keeps the 12, while a goal
    // coming from "no goal" starts at 0 and shows dimmed.
    goal.blockType = name;
    if (name == RESCUE_KEY) ShowRescueFigures(true);
  }
  Refresh();
}

void MapToolMainMenuCollect::OnChangedInputText(int index) {
  if (!MapData::main || index < 0 || index >= GOAL_COUNT || !InputCollectCount[index]) return;
  plumvale::MapDataCollectBlock& goal = MapData::main->collectBlocks[index];
  const int count = ParseCount(InputCollectCount[index]->text());
  // A count needs a key: typing 5 for a goal without one stores 0 and puts "0" back in the field.
  if (count != 0 && !goal.blockType.empty()) {
    goal.count = count;
  } else {
    goal.count = 0;
    InputCollectCount[index]->SetTextWithoutNotify("0");
  }
  Refresh();
}

void MapToolMainMenuCollect::OnPressControlCountButton(const std::string& name) {
  // The first character is the goal index and the second the direction: "2L" lowers the third goal
  // and "2R" raises it. One digit is enough only while GOAL_COUNT is at most 10.
  if (!MapData::main || name.size() < 2 || name[0] < '0' || name[0] >= '0' + GOAL_COUNT) return;
  plumvale::MapDataCollectBlock& goal = MapData::main->collectBlocks[name[0] - '0'];
  if (goal.blockType.empty()) return;
  // Both ends are guarded: lowering stops at 0, and raising stops at the largest int, where
  // another increment would overflow.
  if (name[1] == 'L')
    goal.count = std::max(goal.count - 1, 0);
  else if (goal.count < std::numeric_limits<int>::max())
    ++goal.count;
  Refresh();
}

void MapToolMainMenuCollect::OnPressCollectAutoSet(int index) {
  if (!MapData::main || index < 0 || index >= GOAL_COUNT) return;
  plumvale::MapDataCollectBlock& goal = MapData::main->collectBlocks[index];
  if (goal.blockType.empty()) return;
  // Counts the current sub-board alone, so in a level with several the result depends on which one
  // is selected.
  const int count = CountOnBoard(MapData::main->CurrentMapBoardData(), goal.GetCollectBlockType());
  // Both -1, a kind that cannot be counted, and 0, nothing found, leave the existing count in
  // place.
  if (count > 0) goal.count = count;
  Refresh();
}

}  // namespace quillon::gw::maptool
