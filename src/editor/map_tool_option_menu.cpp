/*
 * Runs the editor's option panel and starts the first level load. Start sets the panel for the
 * screen shape, hands the episode and level chosen in the top menu to the manager, and then calls
 * WaitLoadData. Copy remembers a level number and enables the paste button; paste has MapData copy
 * that level's data onto the current one, then calls ChangeLevel and refreshes the top menu, or
 * reports why nothing was copied.
 */
#include "editor/map_tool_option_menu.h"

#include <string>

#include "core/profile/player_data_manager.h"
#include "core/util/build_number.h"
#include "editor/map_tool_manager.h"
#include "editor/map_tool_top_menu.h"
#include "level/map_data.h"
#include "platform/render/screen.h"
#include "platform/runtime/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace quillon::gw::maptool {

using plumvale::MapData;

void MapToolOptionMenu::Start() {
  const float ratio =
      platform::Screen::width() > 0
          ? static_cast<float>(platform::Screen::height()) / platform::Screen::width()
          : 0.0f;
  // A 4:3 screen such as 1024 by 768 gives exactly 0.75. A width of 0 gives ratio 0, which starts
  // with the toggle on unless IsIPad is set.
  if (ratio == 0.75f || plumvale::PlayerDataManager::Instance().IsIPad) {
    if (ViewPanel) ViewPanel->GetTransform().SetLocalPosition({34, 0, 0});
    if (ToggleShowButton) ToggleShowButton->SetIsOnWithoutNotify(false);
  } else if (ToggleShowButton) {
    ToggleShowButton->SetIsOnWithoutNotify(true);
  }
  if (TextBuildNumber) TextBuildNumber->text = "rev " + plumvale::BuildNumber::GetSVNRevision();
  if (ButtonLevelPaste) ButtonLevelPaste->SetInteractable(false);
  MapToolManager& manager = MapToolManager::Instance();
  if (manager.topMenu) {
    if (manager.topMenu->DropDownEpisode)
      manager.CurrentSelectEpisodeIndex = manager.topMenu->DropDownEpisode->value();
    if (manager.topMenu->DropDownLevel)
      manager.CurrentSelectLevelIndex = manager.topMenu->DropDownLevel->value();
  }
  MapData::MaxEpisode = 0;
  manager.WaitLoadData();
}

void MapToolOptionMenu::OnPressShowButton(bool on) {
  if (!ViewPanel) return;
  // The off position, 34, is also the x that Start gives the closed panel, so the two must change
  // together.
  platform::Tweens::MoveLocalX(ViewPanel->GetTransform(), on ? -159.0f : 34.0f, 0.5f);
}

void MapToolOptionMenu::OnPressLevelCopy() {
  if (!MapData::main) return;
  // Just the number is kept; the level's data is looked up when it is pasted.
  clipBoardCopyLevel = MapData::main->gid;
  if (ButtonLevelPaste) ButtonLevelPaste->SetInteractable(true);
  MapToolManager::Instance().SetMessageLog(std::to_string(clipBoardCopyLevel) +
                                           " 레벨을 클립보드에 복사하였습니다.");
}

void MapToolOptionMenu::OnPressLevelPaste() {
  // Zero means that nothing has been copied yet.
  if (!MapData::main || clipBoardCopyLevel <= 0) return;
  MapToolManager& manager = MapToolManager::Instance();
  const int to = MapData::main->gid;
  // A copy goes only between levels the server holds; the level stays as it was, and the
  // designer must not take it for the copy.
  if (!MapData::CopyAndPasteGameData(to, clipBoardCopyLevel)) {
    const std::string from = std::to_string(clipBoardCopyLevel);
    // When the server holds neither level, the message names the source.
    manager.SetMessageLog(MapData::dicServerGameData.contains(clipBoardCopyLevel)
                              ? "Nothing copied: level " + std::to_string(to) +
                                    " is not on the server yet; save it once, then paste level " +
                                    from
                              : "Nothing copied: level " + from + " is not on the server");
    return;
  }
  manager.ChangeLevel();
  if (manager.topMenu) {
    manager.topMenu->Reset();
    manager.topMenu->RefreshCollect();
    manager.topMenu->RefreshSaveAndPlayButtonInteractive();
  }
  manager.SetMessageLog(std::to_string(clipBoardCopyLevel) +
                        " 레벨의 맵을 현재 맵에 복사하였습니다.");
}

}  // namespace quillon::gw::maptool
