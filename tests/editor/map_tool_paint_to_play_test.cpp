// A level made from nothing in the editor with scripted pointer and key events, saved to a real
// plumvale-server, fetched back by the game with its tables and played by itself: what a designer
// paints is what a player gets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/map_tool_main_menu_collect.h"
#include "editor/map_tool_main_menu_drop.h"
#include "editor/map_tool_select_object.h"
#include "editor_input.h"
#include "editor_session.h"
#include "platform/render/camera.h"
#include "platform/ui/toggle.h"
#include "support/self_play.h"
#include "ui/popup_manager.h"

namespace editortest {
namespace {

using platform::GameObject;
using platform::InputEvent;
using plumvale::GoalTarget;
using plumvale::MapBoardData;
using plumvale::MapData;
using quillon::gw::maptool::MapToolMainMenu;
using MenuType = MapToolMainMenu::MenuType;

class MapToolPaintToPlayTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    ASSERT_TRUE(Loaded());
    input_ = std::make_unique<EditorInput>(run_->App());
  }
  void TearDown() override {
    input_.reset();
    EditorTest::TearDown();
  }
  MapBoardData& Board() { return MapData::main->CurrentMapBoardData(); }

  platform::Vec2 CellPoint(int x, int y) {
    const platform::Vec3 s = platform::Camera::main()->WorldToScreenPoint(
        Manager().Slot(x, y)->objParent()->GetTransform().Position());
    return {s.x, s.y};
  }
  // One press at the first cell, moves over the others, the release at the last.
  void Stroke(const std::vector<std::pair<int, int>>& cells) {
    const platform::Vec2 first = CellPoint(cells.front().first, cells.front().second);
    platform::Input::Feed(InputEvent::MouseMove(first.x, first.y));
    platform::Input::Feed(InputEvent::MouseDown(first.x, first.y));
    run_->App().StepFrames(1);
    platform::Vec2 p = first;
    for (std::size_t i = 1; i < cells.size(); ++i) {
      p = CellPoint(cells[i].first, cells[i].second);
      platform::Input::Feed(InputEvent::MouseMove(p.x, p.y));
      run_->App().StepFrames(1);
    }
    platform::Input::Feed(InputEvent::MouseUp(p.x, p.y));
    run_->App().StepFrames(1);
  }
  static std::vector<std::pair<int, int>> Row(int y, int fromX, int toX) {
    std::vector<std::pair<int, int>> cells;
    for (int x = fromX; x <= toX; ++x) cells.emplace_back(x, y);
    return cells;
  }
  void OpenTab(MenuType type) {
    platform::Toggle* toggle = Manager().mainMenu->tabToggles[static_cast<int>(type)].Get();
    if (!toggle->isOn()) input_->Tap(toggle->GetGameObject());
    ASSERT_TRUE(Manager().mainMenu->tabPanels[static_cast<int>(type)]->ActiveInHierarchy());
  }
  // The palette item of that name in the open tab, clicked.
  void Choose(const std::string& key) {
    GameObject* panel = Manager().objCurrentMainMenuTab.Get();
    ASSERT_NE(panel, nullptr);
    GameObject* found = nullptr;
    for (auto* trigger :
         panel->GetComponentsInChildren<quillon::gw::maptool::MapToolPointerTrigger>())
      if (trigger->GetGameObject()->GetName() == key) found = trigger->GetGameObject();
    ASSERT_NE(found, nullptr) << key;
    input_->Tap(found);
  }
  GameObject* Panel(MenuType type) {
    return Manager().mainMenu->tabPanels[static_cast<int>(type)].Get();
  }

  std::unique_ptr<EditorInput> input_;
};

TEST_F(MapToolPaintToPlayTest, ALevelPaintedFromEmptyIsSavedLoadedByTheGameAndPlayed) {
  // Level 91 is not on the server: the editor opens it empty.
  Open(91);
  ASSERT_TRUE(MapData::main->isNewLevel);
  MapBoardData empty;
  empty.isNewMap = true;
  ASSERT_EQ(Board(), empty);

  // The board: no cells in the bottom corners, a generator over every column, a band of jelly
  // three rows deep, two crackers and a red chip.
  OpenTab(MenuType::Slot);
  Choose("SLOT");
  Stroke({{0, 0}});
  Stroke({{8, 0}});
  Choose("J");
  for (int y = 2; y <= 4; ++y) Stroke(Row(y, 2, 6));
  OpenTab(MenuType::Direction);
  Choose("G");
  Stroke(Row(8, 0, 8));
  OpenTab(MenuType::Obstacle);
  Choose("O2.1");
  Stroke({{3, 6}});
  Stroke({{5, 6}});
  OpenTab(MenuType::Block);
  Choose("N1");
  Stroke({{4, 0}});

  const MapBoardData& b = Board();
  EXPECT_FALSE(b.slots[0][0]);
  EXPECT_FALSE(b.slots[8][0]);
  EXPECT_EQ(Manager().listGeneratorSlot.size(), 9u);
  int jelly = 0;
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) jelly += b.jellyTile[x][y] ? 1 : 0;
  EXPECT_EQ(jelly, 15);
  EXPECT_EQ(b.chips[4][0], 1);

  // Five colours at 20 each.
  OpenTab(MenuType::Drop);
  auto& drop = *Manager().menuDrop;
  for (int i = 0; i < 6; ++i)
    input_->TypeInto(drop.InputBlockProb[i]->GetGameObject(), i < 5 ? "20" : "0");
  EXPECT_EQ(drop.TextTotalProb->text, "100%");

  // A jelly level of 25 moves.
  Top().DropDownGameMode->SetValue(static_cast<int>(GoalTarget::Jelly) + 1);
  Top().DropDownMoveCount->SetValue(24);
  const char* scores[] = {"9000", "18000", "27000"};
  for (int i = 0; i < 3; ++i) input_->TypeInto(Top().InputTextScore[i]->GetGameObject(), scores[i]);
  OpenTab(MenuType::Collect);
  auto& collect = *Manager().menuCollect;
  input_->Tap(collect.ToggleCollectBlocks[0]->GetGameObject());
  input_->Tap(Child(collect.ObjListSelectCollectBlock.Get(), "J"));
  input_->Tap(Child(Panel(MenuType::Collect), "ButtonCollectAutoSet0"));
  input_->Tap(collect.ToggleCollectBlocks[0]->GetGameObject());
  EXPECT_EQ(MapData::main->collectBlocks[0].blockType, "J");
  // Every cell the jelly can still spread to: 79 cells, 15 of them jelly already. Too many for
  // 25 moves, so the designer types a count of their own.
  EXPECT_EQ(MapData::main->collectBlocks[0].count, 64);
  input_->TypeInto(collect.InputCollectCount[0]->GetGameObject(), "20");
  EXPECT_EQ(MapData::main->collectBlocks[0].count, 20);

  // Save, and yes to the question.
  const std::string painted = Board().GetBoardJsonFormat(MapData::main->target);
  input_->Tap(Top().ButtonSaveMobile->GetGameObject());
  auto& popups = plumvale::PopupManager::Instance();
  ASSERT_TRUE(run_->StepUntil(
      [&] { return popups.CurrentPopupType() == plumvale::PopupType::PopupCommonYesNo; }));
  run_->App().StepFrames(30);  // the popup's opening tween
  input_->Tap(Child(popups.CurrentPopup()->GetGameObject(), "ButtonOK"));
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(Message(), "MapData Saved");
  const auto levelRows = real_->storage.LevelRows(91);
  ASSERT_EQ(levelRows.size(), 1u);
  EXPECT_EQ(levelRows[0].at("game_mode"), static_cast<int>(GoalTarget::Jelly));
  EXPECT_EQ(levelRows[0].at("move_count"), 25);
  EXPECT_EQ(levelRows[0].at("collect_data"), "J:20");
  EXPECT_EQ(levelRows[0].at("star_point_3"), 27000);
  const auto mapRows = real_->storage.MapRows(91);
  ASSERT_EQ(mapRows.size(), 1u);
  EXPECT_EQ(mapRows[0].at("board_data"), painted);
  EXPECT_EQ(mapRows[0].at("drop_block_prob"), "20,20,20,20,20,0");

  // The game's start fetches it with the tables.
  MapData::dicServerGameData.clear();
  MapData::dicArrayServerMapData.clear();
  ASSERT_TRUE(run_->CheckTables());
  auto level = std::make_shared<MapData>(91);
  ASSERT_TRUE(level->IsFound());
  ASSERT_EQ(level->SubMapCount(), 1);
  EXPECT_EQ(level->target, GoalTarget::Jelly);
  EXPECT_EQ(level->moveCount, 25);
  EXPECT_EQ(level->listBoardData[0].GetBoardJsonFormat(level->target), painted);

  // The editor and its server go; the level is played by itself as a player would play it.
  input_.reset();
  EditorTest::TearDown();
  int cleared = 0;
  for (uint32_t seed : plumvale::test::SELF_PLAY_SEEDS) {
    const auto played = plumvale::test::PlayLevelByItself(std::make_shared<MapData>(*level), seed);
    SCOPED_TRACE(played.line);
    EXPECT_EQ(played.line.find("outcome=playing"), std::string::npos);
    if (played.line.find("outcome=cleared") != std::string::npos) ++cleared;
  }
  EXPECT_GT(cleared, 0);
}

}  // namespace
}  // namespace editortest
