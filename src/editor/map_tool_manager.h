#pragma once
// The editor's controller, one per editor scene: the cell models of the board view and their
// sprite registry, the tab shown, the message line, the load chain from the level server, the
// rebuild of the view from the current sub-board, the numbered-chocolate order, and the test play
// (the level record kept before a play and put back after it).

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/di/scene_singleton.h"
#include "editor/map_tool_main_menu.h"
#include "editor/map_tool_slot.h"
#include "level/board_position.h"
#include "level/chip_type.h"
#include "level/i_block_type.h"
#include "level/map_data.h"
#include "level/res_packet_load_game_data.h"
#include "level/res_packet_load_map_data.h"
#include "platform/render/color.h"
#include "platform/runtime/object.h"

namespace platform {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace platform

namespace plumvale {
struct NetFailure;
}

namespace quillon::gw::maptool {

class MapToolTopMenu;
class MapToolOptionMenu;
class MapToolGeneratorMenu;
class MapToolGeneratorSpecialMenu;
class MapToolSelectObjectObstacle;
class MapToolMainMenuDrop;
class MapToolMainMenuMode;
class MapToolMainMenuCollect;
class MapToolMainMenuSlotSubMenuMoving;
class MapToolMainMenuSlotSubMenuRotation;
class MapToolMovingButton;
class MapToolRotationButton;

class MapToolManager : public plumvale::SceneSingleton<MapToolManager> {
 public:
  static constexpr int BOARD_MAX_ROW = plumvale::MapData::MaxHeight;
  static constexpr int BOARD_MAX_COL = plumvale::MapData::MaxWidth;

  // A palette key's picture and the picture's own name (the ribbon and yarn rules read it).
  struct SpriteEntry {
    std::shared_ptr<platform::Sprite> sprite;
    std::string name;
    // Layers drawn from the plain tile (jelly, milk) are told apart by their colour.
    platform::Color tint{1, 1, 1, 1};
  };

  // ---- Scene references ----
  platform::Ref<platform::GameObject> ObjParentRescueGingerMan;
  platform::Ref<platform::GameObject> ObjSelectedItemInfo;
  platform::Ref<platform::GameObject> ObjGroupLayerMenu;
  platform::Ref<platform::Text> TextMessageLog;
  platform::Ref<MapToolTopMenu> topMenu;
  platform::Ref<MapToolOptionMenu> optionMenu;
  platform::Ref<MapToolMainMenu> mainMenu;
  platform::Ref<platform::Image> ImageSelectedItemInfo;
  platform::Ref<MapToolGeneratorMenu> generatorMenu;
  platform::Ref<MapToolGeneratorSpecialMenu> generatorSpecialMenu;
  platform::Ref<MapToolSelectObjectObstacle> obsMenu;
  platform::Ref<MapToolMainMenuDrop> menuDrop;
  platform::Ref<MapToolMainMenuMode> menuMode;
  platform::Ref<MapToolMainMenuCollect> menuCollect;

  // ---- Registries ----
  std::map<std::string, SpriteEntry> dicSpriteBlockList;
  std::map<std::string, std::string> dicTemplateRescueGingerMan;  // "RB" + w + h -> template
  std::vector<MapToolSlot*> listGeneratorSlot;
  std::vector<MapToolSlot*> listGeneratorSpecialSlot;
  // One model per cell, index x + y * 9.
  std::vector<std::unique_ptr<MapToolSlot>> SlotsInfo;

  // ---- Selection and input ----
  MapToolMainMenu::MenuType SelectedMenuType = MapToolMainMenu::MenuType::Drop;
  std::string SelectedSpriteKey;
  platform::Ref<platform::GameObject> prevInputDownSlot;
  platform::Ref<platform::GameObject> objCurrentMainMenuTab;
  bool isReadyNextRail = false;
  plumvale::BoardPosition selectedRailPosition;
  int selectedDropListGeneratorNo = 0;
  int selectedDropListGeneratorSpecialNo = 0;

  // ---- Level choice to restore after a full load ----
  int CurrentSelectEpisodeIndex = 0;
  int CurrentSelectLevelIndex = 0;

  // ---- Message line ----
  platform::Color tweenMessageColor{1, 1, 1, 1};
  float tweenMessageTime = -1;

  MapToolSlot* Slot(int x, int y) const;

  void WaitLoadData();
  void ChangeLevel() { Reset(); }
  void Reset();
  void MapDataReset();
  void SetMessageLog(const std::string& text);
  void OnSelectMainMenuTab(platform::GameObject* panel);
  void ChangeSubMap() {}

  // ---- Board view ----
  void ResetCurrentBoardData();
  const SpriteEntry* GetBlockSprite(const std::string& key) const;
  const SpriteEntry* GetBlockSprite(plumvale::ChipType chipType, int chipID) const;
  const SpriteEntry* GetBlockSprite(plumvale::IBlockType blockType) const;
  // The picture of a goal key: the goal panel's own icon where the game has one, else the
  // palette's picture of that key; no sprite when neither exists.
  SpriteEntry GetGoalSprite(const std::string& key) const;

  // ---- Numbered chocolates, on the current sub-board's order grid ----
  int FindMaxInOrder() const;
  int AddNumberChocolateInOrder(plumvale::BoardPosition cell);
  void DeleteNumberChocolateInOrder(plumvale::BoardPosition cell);
  void RefreshNumberChocolateInOrder(int deleted);

  // ---- Generator cell lists (numbers are 1-based) ----
  int AddGeneratorList(MapToolSlot* slot);
  void RemoveGeneratorList(int generatorIndex);
  int AddGeneratorSpecialList(MapToolSlot* slot);
  void RemoveGeneratorSpecialList(int generatorIndex);
  void RefreshGeneratorList();
  void RefreshGeneratorSpecialList();
  MapToolSlot* GetSlotFromGeneratorNo(int number) const;
  MapToolSlot* GetSlotFromGeneratorSpecialNo(int number) const;
  void OnSelectGeneratorDropListToHighlight(int number);

  // ---- Palettes and painting ----
  void OnSelectItem(MapToolMainMenu::MenuType menu, const std::string& key);
  void OnSelectItem(MapToolMainMenu::MenuType menu, platform::GameObject* item);
  // A pointer press on a cell object, or the pointer entering one while pressed (0 left, 1 right).
  void OnSelectSlot(platform::GameObject* cell, int button);
  void ToggleShowDirectionLayer(bool on);
  void ToggleShowRescueBearLayer(bool on);
  void OnPressOptionAllBackTile();
  // The block-usage search page for an item name ("obs", "drop" or "collect").
  static std::string BlockSearchURL(const std::string& searchType, const std::string& itemName);
  static void OpenBlockSearchPage(const std::string& searchType, const std::string& itemName);

  // ---- Moving and rotating sections (anchor buttons over the board) ----
  platform::Ref<platform::GameObject> BoardMovingInfoInCell;
  platform::Ref<platform::GameObject> BoardRotationInfoInCell;
  platform::Ref<platform::GameObject> BoardRotationInfoInGrid;
  platform::Ref<platform::GameObject> GroupMovingPoint;
  platform::Ref<platform::GameObject> GroupRotationPoint;
  platform::Ref<MapToolMainMenuSlotSubMenuMoving> subMenuMoving;
  platform::Ref<MapToolMainMenuSlotSubMenuRotation> subMenuRotation;
  std::map<plumvale::BoardPosition, platform::Ref<MapToolMovingButton>> dicCellMovingButton;
  std::map<plumvale::BoardPosition, platform::Ref<MapToolRotationButton>> dicCellRotationButton;
  std::map<plumvale::BoardPosition, platform::Ref<MapToolRotationButton>> dicGridRotationButton;
  void InitMovingButton();
  void InitRotationButton();
  void HideMovingButton();
  void HideRotationButton();
  void ToggleShowMovingLayer(bool on);
  void ToggleShowRotationLayer(bool on);
  void ShowEnableMovingButton();
  void ShowEnableRotationButton();
  void OnSelectMovingSlot(MapToolMovingButton* button);
  void OnSelectRotationSlot(MapToolRotationButton* button);
  void DeselectAllSectionButtons();
  void SelectSectionButtonsFromBoard(const plumvale::MapBoardData& board);
  void RefreshOpenSectionMenus();
  // Whether the anchor's button is offered (its image shows).
  bool IsMovingButtonShown(int x, int y) const;
  bool IsRotationButtonShown(bool grid, int x, int y) const;

  // ---- Test play ----
  // Keeps a deep copy of the whole level record (and the five grids of every sub-board).
  void InitTestGamePlay();
  // The one entry of every way back from a test play: the level record becomes again what it
  // was before the play. Safe to call when no play was started (it then does nothing).
  static void EndTestGamePlay();
  static bool HasTestPlaySnapshot() { return testPlaySnapshot_.has_value(); }

  // A command of a chain failed: the overlay goes, the error shows; the editor stays usable.
  void ShowCommandFailure(const std::string& step, const plumvale::NetFailure& failure);

  // Whether the level tables have arrived from the server at least once.
  bool LevelsLoaded() const { return levelsLoaded_; }

  // The revision a level had on the server when this editor last loaded it (0: no editor had
  // saved it), which its next save is made over; nothing while the server keeps no revisions.
  std::optional<int> LoadedRevision(int gid) const;
  // The revisions of a load_game reply: every level's (the full load) or those it brought.
  void TakeRevisions(const ResPacketLoadGameData& reply, bool whole);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void RecvGameData(const ResPacketLoadGameData& reply);
  void RecvMapData(const ResPacketLoadMapData& reply);
  void SetSelectedItemColour(platform::Color colour);
  void ClearSlot(MapToolSlot& slot, plumvale::MapBoardData& board);
  void ShowKeptCellData(MapToolSlot& slot, const plumvale::MapBoardData& board);
  void PaintSlotTab(MapToolSlot& slot, plumvale::MapBoardData& board, const std::string& key);
  void PaintDirectionTab(MapToolSlot& slot, plumvale::MapBoardData& board, const std::string& key);
  void PaintRail(MapToolSlot& slot, plumvale::MapBoardData& board);
  void PaintBlockTab(MapToolSlot& slot, plumvale::MapBoardData& board, const std::string& key);
  void PaintObstacleTab(MapToolSlot& slot, plumvale::MapBoardData& board, const std::string& key);
  void PaintCollectTab(MapToolSlot& slot, plumvale::MapBoardData& board, const std::string& key);

  // Cells of placed sections: moving ones at their start, both ends of each move, rotating ones.
  struct Occupied {
    std::array<std::array<bool, BOARD_MAX_ROW>, BOARD_MAX_COL> moving{}, movingEnds{}, rotation{};
  };
  Occupied SectionCells() const;

  bool levelsLoaded_ = false;
  bool serverKeepsRevisions_ = false;
  std::map<int, int> loadedRevisions_;
  static inline std::optional<plumvale::MapData> testPlaySnapshot_;
};

}  // namespace quillon::gw::maptool
