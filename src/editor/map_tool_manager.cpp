/*
 * Runs the shared state of the level editor around MapData::main, the level record being edited.
 * Loading is a chain: the game data reply starts the map data request, and that reply selects the
 * episode and level in the top menu. A failure at either step ends in ShowCommandFailure. Edits to
 * numbered chocolates go to the current sub-board's order grid and are mirrored on the cell
 * models. A test play is bracketed by InitTestGamePlay, which copies the record, and
 * EndTestGamePlay, which installs that copy as the main record again.
 */
#include "editor/map_tool_manager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/net/web_command.h"
#include "editor/map_tool_main_menu_collect.h"
#include "editor/map_tool_main_menu_mode.h"
#include "editor/map_tool_option_menu.h"
#include "editor/map_tool_top_menu.h"
#include "editor/net_request_map_tool.h"
#include "platform/input/input.h"
#include "platform/render/graphics.h"
#include "platform/render/sprite_registry.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/text.h"
#include "ui/popup_manager.h"
#include "ui/ui_manager.h"

namespace quillon::gw::maptool {

using plumvale::MapData;
using plumvale::PopupManager;
using plumvale::PopupType;
using plumvale::UIManager;

void MapToolManager::Awake() { plumvale::SceneSingleton<MapToolManager>::Awake(); }

MapToolSlot* MapToolManager::Slot(int x, int y) const {
  // Cells are stored row by row: with 9 columns, (3, 2) is index 21. A negative coordinate can
  // wrap to a huge index here, but the grid check below rejects it before the vector is touched.
  // The size check covers a cell list that has not been filled.
  const std::size_t index = static_cast<std::size_t>(x + y * BOARD_MAX_COL);
  if (!plumvale::InLevelGrid(x, y) || index >= SlotsInfo.size()) return nullptr;
  return SlotsInfo[index].get();
}

void MapToolManager::Update() {
  // The message fades over four seconds: the time left starts at 4, so alpha is 1 at first, 0.5
  // with two seconds left and 0 at the end. Once the time drops below 0 this block stops running.
  if (tweenMessageTime >= 0) {
    tweenMessageColor.a = std::clamp(tweenMessageTime * 0.25f, 0.0f, 1.0f);
    if (TextMessageLog) TextMessageLog->color = tweenMessageColor;
    tweenMessageTime -= platform::Time::DeltaTime();
  }
  // Releasing the left button forgets the last cell, so a new press on that same cell paints
  // again.
  if (platform::Input::GetMouseButtonUp(0)) prevInputDownSlot.Reset();
}

void MapToolManager::SetMessageLog(const std::string& text) {
  platform::Log::Info("map tool: " + text);
  tweenMessageColor = {1, 1, 1, 1};
  if (TextMessageLog) {
    TextMessageLog->text = text;
    TextMessageLog->color = tweenMessageColor;
  }
  tweenMessageTime = 4.0f;
}

void MapToolManager::OnSelectMainMenuTab(platform::GameObject* panel) {
  if (panel == objCurrentMainMenuTab.Get()) return;
  if (objCurrentMainMenuTab) objCurrentMainMenuTab->SetActive(false);
  if (panel != nullptr) panel->SetActive(true);
  objCurrentMainMenuTab = panel;
}

// The menus are reset first, because the rebuild at the end fills them again from the current
// sub-board.
void MapToolManager::Reset() {
  if (ObjSelectedItemInfo) ObjSelectedItemInfo->SetActive(false);
  SelectedSpriteKey.clear();
  if (topMenu) topMenu->Reset();
  if (menuCollect) menuCollect->Reset();
  if (menuMode) menuMode->ResetForLevel();
  ResetCurrentBoardData();
}

void MapToolManager::MapDataReset() {
  // The record has to exist and be emptied before Reset, which redraws the view from it.
  if (!MapData::main) MapData::InstallMain(std::make_shared<MapData>());
  MapData::main->Reset();
  MapData::main->MapToolReset();
  Reset();
}

// ---- Load chain ----

void MapToolManager::WaitLoadData() {
  UIManager::Instance().ShowLoading();
  // The reply can arrive after the editor scene has closed, so the callbacks hold a checked
  // reference instead of a bare this.
  platform::Ref<MapToolManager> self(this);
  NetRequestLoadGameData::Request(
      [self](const ResPacketLoadGameData& reply) {
        if (self) self->RecvGameData(reply);
      },
      [self](const plumvale::NetFailure& f) {
        if (self) self->ShowCommandFailure("load_game", f);
      });
}

void MapToolManager::RecvGameData(const ResPacketLoadGameData& reply) {
  MapData::ReceiveServerGameData(reply.game);
  // This is the full load, so the revisions in the reply replace the known ones instead of being
  // merged into them.
  TakeRevisions(reply, true);
  levelsLoaded_ = true;
  platform::Ref<MapToolManager> self(this);
  NetRequestLoadMapData::Request(
      [self](const ResPacketLoadMapData& r) {
        if (self) self->RecvMapData(r);
      },
      [self](const plumvale::NetFailure& f) {
        if (self) self->ShowCommandFailure("load_map", f);
      });
}

void MapToolManager::RecvMapData(const ResPacketLoadMapData& reply) {
  MapData::ReceiveServerMapData(reply.map);
  // Without a top menu there is nothing to select, but the overlay raised by WaitLoadData still
  // has to go.
  if (!topMenu) {
    UIManager::Instance().HideLoading();
    return;
  }
  topMenu->ResetEpisodeList(MapData::MaxEpisode);
  // The remembered index counts from 0, so with 10 episodes an index of 10 is already too high.
  // The overlay is lowered for the popup and raised again afterwards, which keeps it balanced with
  // the HideLoading at the end.
  if (CurrentSelectEpisodeIndex >= MapData::MaxEpisode) {
    UIManager::Instance().HideLoading();
    PopupManager::Instance().OpenCommonPopup(PopupType::PopupCommonInfo, "Error",
                                             "해당 에피소드가 없어 1 에피소드로 이동합니다.");
    CurrentSelectEpisodeIndex = 0;
    CurrentSelectLevelIndex = 0;
    // Set silently, because the episode handler is called directly just below.
    if (topMenu->DropDownEpisode) topMenu->DropDownEpisode->SetValueWithoutNotify(0);
    UIManager::Instance().ShowLoading();
  }
  topMenu->OnSelectDropDownEpisode(CurrentSelectEpisodeIndex);
  if (topMenu->DropDownLevel) {
    // A dropdown already at the wanted level is not set again; its handler is called directly so
    // the level is still selected.
    if (topMenu->DropDownLevel->value() == CurrentSelectLevelIndex)
      topMenu->OnSelectDropDownLevel(CurrentSelectLevelIndex);
    else
      topMenu->DropDownLevel->SetValue(CurrentSelectLevelIndex);
  }
  UIManager::Instance().HideLoading();
}

std::optional<int> MapToolManager::LoadedRevision(int gid) const {
  // Nothing means the server keeps no revisions at all, while 0 means it does but listed none for
  // this level.
  if (!serverKeepsRevisions_) return std::nullopt;
  auto it = loadedRevisions_.find(gid);
  return it == loadedRevisions_.end() ? 0 : it->second;
}

void MapToolManager::TakeRevisions(const ResPacketLoadGameData& reply, bool whole) {
  // A full load starts afresh and decides whether the server keeps revisions. A partial reply
  // overwrites just the levels it brings and leaves that decision alone.
  if (whole) {
    loadedRevisions_.clear();
    serverKeepsRevisions_ = reply.revisions.has_value();
  }
  if (!reply.revisions) return;
  for (const LevelRevision& r : *reply.revisions) loadedRevisions_[r.gid] = r.revision;
}

void MapToolManager::ShowCommandFailure(const std::string& step, const plumvale::NetFailure& f) {
  // The overlay is counted, so it is released until no holder is left; a single call could leave
  // the editor covered.
  UIManager& ui = UIManager::Instance();
  while (ui.LoadingHolders() > 0) ui.HideLoading();
  const std::string text = step + " failed (" + plumvale::NetFailureName(f.kind) +
                           (f.status != 0 ? " " + std::to_string(f.status) : std::string()) + ")";
  // The detailed message goes to the log, while the message line and popup show the short text. A
  // status of 0 is left out of that text.
  platform::Log::Warning("map tool: " + text + ": " + f.message);
  SetMessageLog(text);
  PopupManager::Instance().OpenCommonPopup(PopupType::PopupCommonAlarm, "Error", text);
}

// ---- Sprites ----

const MapToolManager::SpriteEntry* MapToolManager::GetBlockSprite(const std::string& key) const {
  // Looked up with find so that an unknown key is not added to the registry.
  auto it = dicSpriteBlockList.find(key);
  return it == dicSpriteBlockList.end() ? nullptr : &it->second;
}

MapToolManager::SpriteEntry MapToolManager::GetGoalSprite(const std::string& key) const {
  platform::SpriteRegistry& sprites = platform::Graphics::Sprites();
  const std::string icon = "UI/CollectIcon/" + key;
  // The empty key is excluded first, since it would otherwise ask for the bare folder path as an
  // icon.
  if (!key.empty() && sprites.Exists(icon)) return {sprites.Get(icon), key, {1, 1, 1, 1}};
  const SpriteEntry* entry = GetBlockSprite(key);
  return entry != nullptr ? *entry : SpriteEntry{};
}

const MapToolManager::SpriteEntry* MapToolManager::GetBlockSprite(plumvale::ChipType chipType,
                                                                  int chipID) const {
  return GetBlockSprite(MapData::GetChipJsonFormat(chipType, chipID));
}

const MapToolManager::SpriteEntry* MapToolManager::GetBlockSprite(
    plumvale::IBlockType blockType) const {
  return GetBlockSprite(MapData::GetBlockJsonFormat(blockType));
}

// ---- Numbered chocolates ----

int MapToolManager::FindMaxInOrder() const {
  if (!MapData::main) return 0;
  // Starts at 0, the value of a cell without a number, so an empty grid gives 0 and the first
  // chocolate becomes 1.
  int best = 0;
  for (const auto& column : MapData::main->CurrentMapBoardData().inOrder)
    for (int v : column) best = std::max(best, v);
  return best;
}

int MapToolManager::AddNumberChocolateInOrder(plumvale::BoardPosition cell) {
  if (!MapData::main || !plumvale::InLevelGrid(cell.x, cell.y)) return 0;
  int& entry = MapData::main->CurrentMapBoardData().inOrder[cell.x][cell.y];
  // A cell that already has a number keeps it, so painting it twice does not use up another one.
  if (entry > 0) return entry;
  entry = FindMaxInOrder() + 1;
  return entry;
}

void MapToolManager::DeleteNumberChocolateInOrder(plumvale::BoardPosition cell) {
  if (!MapData::main || !plumvale::InLevelGrid(cell.x, cell.y)) return;
  int& entry = MapData::main->CurrentMapBoardData().inOrder[cell.x][cell.y];
  // The old number is kept before the cell is zeroed, since it decides which later numbers have to
  // move down.
  const int deleted = entry;
  entry = 0;
  if (MapToolSlot* slot = Slot(cell.x, cell.y)) slot->SetNumberChocolateIndex(0);
  if (deleted > 0) RefreshNumberChocolateInOrder(deleted);
}

void MapToolManager::RefreshNumberChocolateInOrder(int deleted) {
  if (!MapData::main) return;
  auto& grid = MapData::main->CurrentMapBoardData().inOrder;
  for (int x = 0; x < BOARD_MAX_COL; ++x) {
    for (int y = 0; y < BOARD_MAX_ROW; ++y) {
      // Closes the gap left by the deletion: after removing 2 from 1, 2, 3, 4 the 1 stays, 3
      // becomes 2 and 4 becomes 3. The argument must be above 0, because with 0 all positive
      // numbers would drop by one.
      if (grid[x][y] <= deleted) continue;
      grid[x][y] -= 1;
      if (MapToolSlot* slot = Slot(x, y)) slot->SetNumberChocolateIndex(grid[x][y]);
    }
  }
}

// ---- Test play ----

void MapToolManager::InitTestGamePlay() {
  if (!MapData::main) return;
  for (plumvale::MapBoardData& board : MapData::main->listBoardData) {
    // The org grids are filled before the snapshot is taken, so the restored record carries them
    // too.
    board.orgSlots = board.slots;
    board.orgChips = board.chips;
    board.orgBlocks = board.blocks;
    board.orgTunnel = board.tunnel;
    board.orgRescueGingerManSize = board.rescueGinerManSize;
  }
  testPlaySnapshot_ = *MapData::main;
}

void MapToolManager::EndTestGamePlay() {
  if (!testPlaySnapshot_) {
    platform::Log::Warning("map tool: EndTestGamePlay without a test play; nothing restored");
    return;
  }
  // The level comes back as a record of its own: the game's board, until its scene has gone,
  // still stands on the record it played.
  auto edited = std::make_shared<MapData>(std::move(*testPlaySnapshot_));
  // An optional still holds a value after being moved from. Without this reset HasTestPlaySnapshot
  // would stay true and a second call would install an emptied record.
  testPlaySnapshot_.reset();
  const int shownSubBoard = edited->currentBoardDataIndex;
  MapData::InstallMain(edited);
  // The designer is back on the sub-board they left, not on the one play starts with.
  edited->currentBoardDataIndex = shownSubBoard;
}

}  // namespace quillon::gw::maptool
