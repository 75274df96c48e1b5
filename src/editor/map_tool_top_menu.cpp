/*
 * Runs the editor's top bar: picking an episode and level, editing goal, moves and scores, saving
 * to the server, adding an episode and starting a test play. The widgets write straight into the
 * installed MapData record, and Reset and RefreshCollect copy that record back to the widgets.
 * Saving is a chain of requests in which each reply sends the next: the game row, a clear of the
 * stored maps if needed, the boards one by one, then a reload of both tables. A new episode runs a
 * similar chain, with all game rows first and then all maps. Both share the chain id, step counter
 * and chainRunning_, so one must end before another starts.
 */
#include "editor/map_tool_top_menu.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <vector>

#include "core/net/web_command.h"
#include "core/scenes/scene_control_manager.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "editor/map_tool_manager.h"
#include "editor/net_request_map_tool.h"
#include "level/map_data.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/log.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "ui/popup_manager.h"
#include "ui/ui_manager.h"

namespace quillon::gw::maptool {

using plumvale::GoalTarget;
using plumvale::MapData;
using plumvale::PopupManager;
using plumvale::PopupType;
using plumvale::UIManager;

namespace {

// Level numbers run from 1: episode e covers PER_EPISODE * (e - 1) + 1 to PER_EPISODE * e, while
// the dropdown rows count from 0.
constexpr int PER_EPISODE = MapData::LEVEL_NORMAL_COUNT_PER_EPISODE;

// Rows of the goal dropdown, tied to GoalTarget by position: row 0 is value -1, row 1 is value 0
// and so on. A new goal must be added at the matching place, or the names and the stored goals
// drift apart.
const char* const GOAL_NAMES[] = {"NotAssign",  "Score",       "BringDown",       "Glimmerway",
                                  "RescueVS",   "RescueMouse", "RescueGingerMan", "BonusRoulette",
                                  "BonusScore", "Jelly",       "Digging",         "CollectCracker"};

MapToolManager& Manager() { return MapToolManager::Instance(); }

// The level being edited; before the first level is chosen an empty record that nothing saves.
MapData& Level() {
  if (!MapData::main) {
    auto empty = std::make_shared<MapData>();
    // A gid of 0 is refused by OnPressButtonSave, and the unassigned goal below keeps the Save and
    // Play buttons disabled.
    empty->gid = 0;
    empty->target = GoalTarget::NotAssign;
    MapData::InstallMain(std::move(empty));
  }
  return *MapData::main;
}

// The isNew marks a save changes before the server has taken it; put back when it fails.
struct NewMarks {
  bool level = false;
  std::vector<bool> maps;
};
// Filled when a save starts and read by ChainFailed.
NewMarks g_marks;

// Has to run before the save alters any mark, that is before OnPressButtonSave marks boards for a
// full rewrite and before RequestSaveMapData clears them.
void KeepMarks() {
  g_marks.level = Level().isNewLevel;
  g_marks.maps.clear();
  for (const auto& board : Level().listBoardData) g_marks.maps.push_back(board.isNewMap);
}

void RestoreMarks() {
  Level().isNewLevel = g_marks.level;
  // Bounded by both lists, in case the number of boards differs from when the marks were taken.
  for (std::size_t i = 0; i < g_marks.maps.size() && i < Level().listBoardData.size(); ++i)
    Level().listBoardData[i].isNewMap = g_marks.maps[i];
}

}  // namespace

void MapToolTopMenu::Start() {
  // Some goals share a panel, so code that switches panels must not treat each entry as a panel of
  // its own. A goal missing from this map shows none.
  dicModeSubMenu = {{GoalTarget::RescueVS, ModeSubMenuRescueVS},
                    {GoalTarget::Glimmerway, ModeSubMenuGlimmerway},
                    {GoalTarget::BringDown, ModeSubMenuBringDown},
                    {GoalTarget::BonusRoulette, ModeSubMenuBonus},
                    {GoalTarget::BonusScore, ModeSubMenuBonus},
                    {GoalTarget::Digging, ModeSubMenuDigging},
                    {GoalTarget::CollectCracker, ModeSubMenuBringDown}};
  InitUI();
}

void MapToolTopMenu::InitUI() {
  if (DropDownLevel) {
    std::vector<std::string> levels;
    for (int i = 1; i <= LEVEL_LIST_PLACEHOLDERS; ++i)
      levels.push_back("LEVEL " + std::to_string(i));
    DropDownLevel->ClearOptions();
    DropDownLevel->AddOptions(levels);
  }
  if (DropDownGameMode) {
    DropDownGameMode->ClearOptions();
    DropDownGameMode->AddOptions(
        std::vector<std::string>(std::begin(GOAL_NAMES), std::end(GOAL_NAMES)));
  }
  if (DropDownMoveCount) {
    std::vector<std::string> moves;
    // Row i - 1 stands for i moves; OnSelectDropDownMoveCount and Reset rely on this shift.
    for (int i = 1; i <= MAX_MOVE_COUNT; ++i) moves.push_back(std::to_string(i) + " MOVE");
    DropDownMoveCount->ClearOptions();
    DropDownMoveCount->AddOptions(moves);
  }
  for (auto& info : ObjCollectInfos)
    if (info) info->SetActive(false);
  if (TextEditorLogPrev) TextEditorLogPrev->text.clear();
  if (TextEditorLogLast) TextEditorLogLast->text.clear();
}

void MapToolTopMenu::ResetEpisodeList(int maxSize) {
  if (DropDownEpisode) {
    std::vector<std::string> entries;
    for (int e = 1; e <= maxSize; ++e) {
      // With 45 levels per episode, the second entry reads "2 (46~90)".
      entries.push_back(std::to_string(e) + " (" + std::to_string(PER_EPISODE * (e - 1) + 1) + "~" +
                        std::to_string(PER_EPISODE * e) + ")");
    }
    DropDownEpisode->ClearOptions();
    DropDownEpisode->AddOptions(entries);
  }
  ResetLevelList(0, 1);
}

void MapToolTopMenu::ResetLevelList(int /*episode*/, int startLevel) {
  if (DropDownLevel) {
    std::vector<std::string> entries;
    for (int i = 0; i < PER_EPISODE; ++i) {
      const int gid = startLevel + i;
      std::string text = "LEVEL " + std::to_string(gid);
      auto row = MapData::dicServerGameData.find(gid);
      // Marks a level whose cached row has no goal assigned. RecvReloadCurrentMapData cuts exactly
      // these two characters off again after a save.
      if (row != MapData::dicServerGameData.end() && row->second.game_mode == -1) text += " X";
      entries.push_back(std::move(text));
    }
    // The chosen row is carried over the refill, and put back without notifying so that the refill
    // does not load a level.
    const int keep = DropDownLevel->value();
    DropDownLevel->ClearOptions();
    DropDownLevel->AddOptions(entries);
    DropDownLevel->SetValueWithoutNotify(keep);
  }
  // Refilling the list leaves no level chosen: with gid 0 a save is refused until ChangeLevel
  // installs a record.
  Level().gid = 0;
  RefreshSaveAndPlayButtonInteractive();
}

void MapToolTopMenu::OnSelectDropDownEpisode(int index) {
  ResetLevelList(index, PER_EPISODE * index + 1);
  // Set silently and followed by a direct call, so the first level is loaded once, even if row 0
  // was already selected.
  if (DropDownLevel) DropDownLevel->SetValueWithoutNotify(0);
  OnSelectDropDownLevel(0);
  if (DropDownLevel) DropDownLevel->RefreshShownValue();
}

void MapToolTopMenu::OnSelectDropDownLevel(int index) {
  const int episode = DropDownEpisode ? DropDownEpisode->value() : 0;
  // With 45 levels per episode, row 4 of the second episode gives 4 + 45 * 1 + 1 = level 50.
  ChangeLevel(index + PER_EPISODE * episode + 1);
}

// The new record is installed before its load status is handled, so the manager and the widgets
// refreshed at the end work on it. Edits in the previous record that were not saved are not
// carried over.
void MapToolTopMenu::ChangeLevel(int gid) {
  auto level = std::make_shared<MapData>(gid);
  MapData::InstallMain(level);
  if (level->loadStatus == plumvale::LevelLoadStatus::NoLevelRow) {
    // A gap in the tables: a new level under the chosen number, inserted by its first save.
    level->gid = gid;
    // These two marks steer the first save: the game row goes out as "IN" rather than "UP", and
    // the board with map id 0 instead of its position.
    level->isNewLevel = true;
    level->CurrentMapBoardData().isNewMap = true;
  } else if (level->loadStatus == plumvale::LevelLoadStatus::NoMapRows) {
    PopupManager::Instance().OpenCommonPopup(PopupType::PopupCommonAlarm, "Error",
                                             "Sorry, Map board data is lost");
    // The new record takes the editor defaults, not the one edited before.
    level->Reset();
    level->MapToolReset();
    // Makes the next save send this board with map id 0, as there is no stored map row to update.
    level->CurrentMapBoardData().isNewMap = true;
  }
  Manager().ChangeLevel();
  Reset();
  RefreshCollect();
  RefreshSaveAndPlayButtonInteractive();
}

// Copies the record into the widgets. The values are set without notifying, so that showing a
// level does not run the change handlers and write back into it.
void MapToolTopMenu::Reset() {
  const MapData& level = Level();
  if (DropDownGameMode) DropDownGameMode->SetValueWithoutNotify(static_cast<int>(level.target) + 1);
  // Row 24 stands for 25 moves. A count outside the list is shown as the nearest row, so 0 appears
  // as "1 MOVE", while the record keeps its own value.
  if (DropDownMoveCount)
    DropDownMoveCount->SetValueWithoutNotify(std::clamp(level.moveCount, 1, MAX_MOVE_COUNT) - 1);
  for (int i = 0; i < 3; ++i) {
    if (InputTextScore[i])
      InputTextScore[i]->SetTextWithoutNotify(std::to_string(level.scorePoint[i]));
  }
  // Two goals may share a panel: it shows when either is the level's.
  platform::GameObject* shown = nullptr;
  if (auto it = dicModeSubMenu.find(level.target); it != dicModeSubMenu.end())
    shown = it->second.Get();
  for (auto& [goal, panel] : dicModeSubMenu)
    if (panel) panel->SetActive(panel.Get() == shown);
}

void MapToolTopMenu::RefreshCollect() {
  const MapData& level = Level();
  // Slot i of the record always uses widget i, so an unused slot in the middle leaves a gap
  // instead of moving later goals up.
  for (int i = 0; i < MapData::MaxCollect; ++i) {
    const auto& goal = level.collectBlocks[i];
    platform::GameObject* info = ObjCollectInfos[i].Get();
    if (info == nullptr) continue;
    if (goal.count == 0 || goal.blockType.empty()) {
      info->SetActive(false);
      continue;
    }
    const MapToolManager::SpriteEntry icon = Manager().GetGoalSprite(goal.blockType);
    info->SetActive(true);
    if (TextCollectCount[i]) TextCollectCount[i]->text = std::to_string(goal.count);
    if (ImageCollectBlock[i]) {
      ImageCollectBlock[i]->sprite = icon.sprite;
      ImageCollectBlock[i]->color = icon.tint;
    }
  }
}

void MapToolTopMenu::RefreshSaveAndPlayButtonInteractive() {
  const bool on = Level().target != GoalTarget::NotAssign;
  if (ButtonSaveMobile) ButtonSaveMobile->SetInteractable(on);
  if (ButtonPlay) ButtonPlay->SetInteractable(on);
}

void MapToolTopMenu::OnSelectDropDownGameMode(int index) {
  // Undoes the shift of one in GOAL_NAMES: row 0 becomes -1, the value shown as "NotAssign".
  Level().target = static_cast<GoalTarget>(index - 1);
  // Hides every panel before showing one. Hiding and showing in a single pass would let a later
  // entry sharing the panel switch it off again.
  for (auto& [goal, panel] : dicModeSubMenu)
    if (panel) panel->SetActive(false);
  auto shown = dicModeSubMenu.find(Level().target);
  if (shown != dicModeSubMenu.end() && shown->second) shown->second->SetActive(true);
  RefreshSaveAndPlayButtonInteractive();
}

void MapToolTopMenu::OnSelectDropDownMoveCount(int index) {
  Level().moveCount = index + 1;
  // Both counts are set together, so the original count follows the edited one.
  Level().orgMoveCount = index + 1;
}

void MapToolTopMenu::OnValueChangedInputScore(int index) {
  if (index < 0 || index >= 3 || !InputTextScore[index]) return;
  const std::string& text = InputTextScore[index]->text();
  // A field emptied while typing keeps the last stored score.
  if (text.empty()) return;
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number that fits an int: "12a", a leading space or an overflowing
  // value all store 0 rather than the part that was read.
  if (ec != std::errc() || end != text.data() + text.size()) value = 0;
  Level().scorePoint[index] = value;
}

void MapToolTopMenu::ToggleScoreDetailPanel(bool on) {
  if (ObjScorePanel) ObjScorePanel->SetActive(on);
}

void MapToolTopMenu::OnPressButtonPrevLevel() {
  if (DropDownLevel) DropDownLevel->SetValue(DropDownLevel->value() - 1);
}

void MapToolTopMenu::OnPressButtonNextLevel() {
  if (DropDownLevel) DropDownLevel->SetValue(DropDownLevel->value() + 1);
}

void MapToolTopMenu::OnPressButtonSaveMobile() {
  // The answer arrives after this function has returned, so the callback holds a Ref and tests it
  // before use, in case the menu is gone by then. The request callbacks below follow the same
  // pattern.
  platform::Ref<MapToolTopMenu> self(this);
  PopupManager::Instance().OpenCommonPopup(PopupType::PopupCommonYesNo, "Save", "[Mobile] Save ?",
                                           {.actionEvent = [self] {
                                             if (self) self->OnPopupSaveYes();
                                           }});
}

void MapToolTopMenu::OnPressButtonNewEpisode() {
  platform::Ref<MapToolTopMenu> self(this);
  PopupManager::Instance().OpenCommonPopup(PopupType::PopupCommonYesNo, "Really?",
                                           "Makes 45Level. Proces ?", {.actionEvent = [self] {
                                             if (self) self->OnPressNewEpisodeYes();
                                           }});
}

// Gives the chain an id of kind, microseconds and a running counter, such as
// "save-1700000000000000-3". The counter keeps two chains apart even if the clock gives both the
// same time.
void MapToolTopMenu::BeginChain(const char* kind) {
  static std::atomic<int> counter{0};
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  chainId_ = std::string(kind) + "-" +
             std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(now).count()) +
             "-" + std::to_string(++counter);
  chainStep_ = 0;
}

// Call exactly once per request, in the order of sending: each call uses up a step number, and the
// first request of a chain carries 1.
void MapToolTopMenu::InChain(ReqPacketMapToolWrite& req) {
  req.save_chain = chainId_;
  req.chain_step = ++chainStep_;
}

// The server stores nothing of a chain it refused: the designer is told so and may save again.
void MapToolTopMenu::ChainFailed(const std::string& step, const plumvale::NetFailure& failure) {
  // Frees the menu for another attempt, which starts a chain with a new id. The marks are put back
  // so that boards already sent as new go out as new again.
  chainRunning_ = false;
  RestoreMarks();
  Manager().ShowCommandFailure(step, failure);
  Manager().SetMessageLog(step + " failed (" + plumvale::NetFailureName(failure.kind) +
                          (failure.status != 0 ? " " + std::to_string(failure.status) : "") +
                          "): the save is not stored, save again");
}

// ---- Save chain ----

void MapToolTopMenu::OnPressButtonSave() {
  // The chain id, the step and the map index live in the menu, so a second save started now would
  // mix its steps into the running one.
  if (chainRunning_) {
    Manager().SetMessageLog("A save is already under way");
    return;
  }
  MapData& level = Level();
  if (level.gid <= 0 || !Manager().LevelsLoaded()) {
    Manager().SetMessageLog("No level chosen: nothing saved");
    return;
  }
  UIManager::Instance().ShowLoading();
  if (level.SubMapCount() > 1 && level.target != GoalTarget::Glimmerway &&
      level.target != GoalTarget::Digging) {
    level.SetCurrentOneMap();
  }
  // Keeps the index inside the board list: index 2 with a single board left becomes 0.
  level.currentBoardDataIndex = std::min(level.currentBoardDataIndex, level.SubMapCount() - 1);
  KeepMarks();
  clearAllMap = false;
  // Saving boards one by one would leave surplus rows on the server. With 3 stored maps and 2
  // boards now, the stored maps are cleared first and both boards are sent as new.
  if (level.SubMapCount() < level.receivedServerMapCount) {
    clearAllMap = true;
    for (auto& board : level.listBoardData) board.isNewMap = true;
  }
  ReqPacketSaveGameData req(level);
  req.type = level.isNewLevel ? "IN" : "UP";
  BeginChain("save");
  InChain(req);
  // The index and the running flag are set before the request goes out, so they are ready whenever
  // the reply comes.
  reqSaveMapIndex = 0;
  chainRunning_ = true;
  platform::Ref<MapToolTopMenu> self(this);
  NetRequestSaveGameData::Request(
      req,
      [self](const ResPacketSaveGameData&) {
        if (self) self->RecvSaveGameData();
      },
      [self](const plumvale::NetFailure& f) {
        if (self) self->ChainFailed("save_game", f);
      });
}

// Second stage, reached once the game row is accepted. The clear has to be answered before the
// first board is sent, or it could take away boards just written.
void MapToolTopMenu::RecvSaveGameData() {
  if (!clearAllMap) {
    RequestSaveMapData(reqSaveMapIndex);
    return;
  }
  ReqPacketClearAllMapData req(Level().gid);
  InChain(req);
  platform::Ref<MapToolTopMenu> self(this);
  NetRequestSaveMapData::RequestClearAllMap(
      req,
      [self](const ResPacketSaveMapData&) {
        if (self) self->RequestSaveMapData(self->reqSaveMapIndex);
      },
      [self](const plumvale::NetFailure& f) {
        if (self) self->ChainFailed("save_map (clear)", f);
      });
}

// Sends one board; its reply leads to the next through RecvSaveMapData. A stored board goes by its
// position counted from 1, so index 2 is map 3, while a new one sends 0.
void MapToolTopMenu::RequestSaveMapData(int index) {
  MapData& level = Level();
  plumvale::MapBoardData& board = level.listBoardData[index];
  const int mid = board.isNewMap ? 0 : index + 1;
  // Cleared before the server has answered, so that the next save updates this board. If the chain
  // fails, RestoreMarks brings the mark back.
  board.isNewMap = false;
  ReqPacketSaveMapData req(level.gid, mid, level.target, board);
  InChain(req);
  // Only the last board closes the chain. For a save of 3 boards with a clear, the game row is
  // step 1, the clear step 2 and the boards steps 3 to 5, with the end mark on step 5.
  if (index == level.SubMapCount() - 1) req.chain_end = 1;
  platform::Ref<MapToolTopMenu> self(this);
  const std::string step = "save_map " + std::to_string(index + 1);
  NetRequestSaveMapData::Request(
      req,
      [self](const ResPacketSaveMapData&) {
        if (self) self->RecvSaveMapData();
      },
      [self, step](const plumvale::NetFailure& f) {
        if (self) self->ChainFailed(step, f);
      });
}

// Moves on to the next board, or after the last one reads the level back so that the cached tables
// hold what the server stored.
void MapToolTopMenu::RecvSaveMapData() {
  ++reqSaveMapIndex;
  if (reqSaveMapIndex < Level().SubMapCount()) {
    RequestSaveMapData(reqSaveMapIndex);
    return;
  }
  platform::Ref<MapToolTopMenu> self(this);
  NetRequestLoadGameData::Request(
      Level().gid,
      [self](const ResPacketLoadGameData& reply) {
        if (self) self->RecvReloadCurrentGameData(reply);
      },
      [self](const plumvale::NetFailure& f) {
        // The save is in: only the reload went wrong.
        if (!self) return;
        // ChainFailed is not used here: it would restore the new marks and the next save would
        // send stored boards as new.
        self->chainRunning_ = false;
        Manager().ShowCommandFailure("load_game after the save", f);
      });
}

void MapToolTopMenu::RecvReloadCurrentGameData(const ResPacketLoadGameData& reply) {
  MapData& level = Level();
  // Cleared even if the reply turns out empty, since the save itself has gone through and the next
  // one must send "UP".
  level.isNewLevel = false;
  if (reply.game.empty()) {
    chainRunning_ = false;
    UIManager::Instance().HideLoading();
    PopupManager::Instance().OpenCommonPopup(PopupType::PopupCommonAlarm, "Error",
                                             "Reload game data error (Network)");
    return;
  }
  // A level saved for the first time has no cached row yet: the reply's row becomes it.
  if (!MapData::dicServerGameData.contains(level.gid))
    MapData::dicServerGameData[level.gid] = reply.game.front();
  else
    MapData::UpdateServerGameData(level.gid, reply);
  // The next save compares its board count with this one to decide whether the stored maps must be
  // cleared.
  level.receivedServerMapCount = reply.game.front().map_count;
  platform::Ref<MapToolTopMenu> self(this);
  NetRequestLoadMapData::Request(
      level.gid,
      [self](const ResPacketLoadMapData& r) {
        if (self) self->RecvReloadCurrentMapData(r);
      },
      [self](const plumvale::NetFailure& f) {
        if (!self) return;
        self->chainRunning_ = false;
        Manager().ShowCommandFailure("load_map after the save", f);
      });
}

void MapToolTopMenu::RecvReloadCurrentMapData(const ResPacketLoadMapData& reply) {
  // The chain ends here whatever the reply holds, so an empty map reply does not block further
  // saves.
  chainRunning_ = false;
  UIManager::Instance().HideLoading();
  if (reply.map.empty()) {
    PopupManager::Instance().OpenCommonPopup(PopupType::PopupCommonAlarm, "Error",
                                             "Reload map data error (Network)");
    return;
  }
  MapData::UpdateServerMapData(Level().gid, reply);
  if (DropDownLevel && DropDownLevel->value() < static_cast<int>(DropDownLevel->options.size())) {
    std::string& text = DropDownLevel->options[DropDownLevel->value()].text;
    // Drops the mark of an unassigned level, as in "LEVEL 12 X" to "LEVEL 12". The option text is
    // changed in place, so the shown caption has to be refreshed after it.
    if (!text.empty() && text.back() == 'X' && text.size() >= 2) text.resize(text.size() - 2);
    DropDownLevel->RefreshShownValue();
  }
  Manager().SetMessageLog("MapData Saved");
}

// ---- New episode ----

void MapToolTopMenu::OnPressNewEpisodeYes() {
  if (chainRunning_) {
    Manager().SetMessageLog("A save is already under way");
    return;
  }
  if (!Manager().LevelsLoaded() || MapData::MaxEpisode <= 0) {
    // Without the server's levels the new episode would be written over levels 1 to 45.
    Manager().SetMessageLog("No episode made: the levels are not loaded yet");
    PopupManager::Instance().OpenCommonPopup(PopupType::PopupCommonAlarm, "Error",
                                             "Load the levels before making an episode");
    return;
  }
  UIManager::Instance().ShowLoading();
  newEpisodeSubLevelIndex = 0;
  newEpisodeSubMapIndex = 0;
  // Comes before the chain because SendNewEpisodeMap sends the first board of the current record
  // for each new level.
  Manager().MapDataReset();
  BeginChain("episode");
  chainRunning_ = true;
  SendNewEpisode();
}

// Sends one game row and is called again by its reply, so the rows go out strictly one after
// another; when the count is reached the maps follow.
void MapToolTopMenu::SendNewEpisode() {
  if (newEpisodeSubLevelIndex >= PER_EPISODE) {
    SendNewEpisodeMap();
    return;
  }
  MapData level;
  level.target = GoalTarget::NotAssign;
  // With MaxEpisode 3 and 45 levels per episode, the new levels run from 136 to 180.
  // SendNewEpisodeMap uses the same sum, so MaxEpisode must not change while the chain runs.
  level.gid = newEpisodeSubLevelIndex + PER_EPISODE * MapData::MaxEpisode + 1;
  ReqPacketSaveGameData req(level);
  req.type = "IN";
  InChain(req);
  platform::Ref<MapToolTopMenu> self(this);
  NetRequestSaveGameData::Request(
      req,
      [self](const ResPacketSaveGameData&) {
        if (!self) return;
        ++self->newEpisodeSubLevelIndex;
        self->SendNewEpisode();
      },
      [self, gid = level.gid](const plumvale::NetFailure& f) {
        if (self) self->ChainFailed("save_game of level " + std::to_string(gid), f);
      });
}

void MapToolTopMenu::SendNewEpisodeMap() {
  // All maps are in: the chain is released before the manager is asked to load the data again,
  // which brings the new levels into the lists.
  if (newEpisodeSubMapIndex >= PER_EPISODE) {
    chainRunning_ = false;
    UIManager::Instance().HideLoading();
    Manager().WaitLoadData();
    return;
  }
  const int gid = newEpisodeSubMapIndex + PER_EPISODE * MapData::MaxEpisode + 1;
  // Map id 0 sends the board as new, as each of these levels has no map yet.
  ReqPacketSaveMapData req(gid, 0, GoalTarget::NotAssign, Level().listBoardData[0]);
  InChain(req);
  // The end mark belongs to the whole episode, not to each level: with 45 levels it sits on step
  // 90, after 45 game rows and 45 maps.
  if (newEpisodeSubMapIndex == PER_EPISODE - 1) req.chain_end = 1;
  platform::Ref<MapToolTopMenu> self(this);
  NetRequestSaveMapData::Request(
      req,
      [self](const ResPacketSaveMapData&) {
        if (!self) return;
        ++self->newEpisodeSubMapIndex;
        self->SendNewEpisodeMap();
      },
      [self, gid](const plumvale::NetFailure& f) {
        if (self) self->ChainFailed("save_map of level " + std::to_string(gid), f);
      });
}

// ---- Test play ----

void MapToolTopMenu::OnPressButtonGamePlay() {
  plumvale::SoundSFX::Play(plumvale::SFXIndex::ButtonClick);
  // Checked before anything is prepared, so a refused level leaves the editor as it was, with only
  // the popup shown.
  if (!CheckTestPlay()) return;
  Manager().InitTestGamePlay();
  plumvale::SceneControlManager::Instance().LoadScene(
      plumvale::SceneType::Game, plumvale::SceneChangeEffect::Color, platform::Color{0, 0, 0, 0});
}

// Only Glimmerway levels are checked: each board needs at least one cell with a rockCandyTile
// above 0, and the first board without one stops the test play. Other goals pass at once.
bool MapToolTopMenu::CheckTestPlay() {
  const MapData& level = Level();
  if (level.target != GoalTarget::Glimmerway) return true;
  for (const auto& board : level.listBoardData) {
    bool backTile = false;
    // Bounded by the board's size and by the array's, so a board stating a larger size is not read
    // past the array. Both loops stop at the first tile found.
    for (int x = 0; x < board.width && x < MapData::MaxWidth && !backTile; ++x)
      for (int y = 0; y < board.height && y < MapData::MaxHeight && !backTile; ++y)
        backTile = board.rockCandyTile[x][y] > 0;
    if (!backTile) {
      PopupManager::Instance().OpenCommonPopup(PopupType::PopupCommonAlarm, "Error", "0 BackTile");
      return false;
    }
  }
  return true;
}

}  // namespace quillon::gw::maptool
