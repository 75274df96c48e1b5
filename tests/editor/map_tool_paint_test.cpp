// Painting the editor's board from its palettes with scripted pointer and key events: what each
// key does to a cell in the sub-board and in the view, drags, the right-button clear, rail links,
// the tutorial limit, and the generator panels (numbering, highlight, entries and weights).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "editor/map_tool_generator_menu.h"
#include "editor/map_tool_select_object.h"
#include "editor/map_tool_widgets.h"
#include "editor_input.h"
#include "editor_session.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/null_render_backend.h"
#include "platform/render/presentation.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/runtime/game_object.h"
#include "platform/services/platform_services.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"

namespace editortest {
namespace {

using platform::GameObject;
using platform::InputEvent;
using plumvale::BoardPosition;
using plumvale::ChipType;
using plumvale::DropDirection;
using plumvale::MapBoardData;
using plumvale::MapData;
using quillon::gw::maptool::MapToolMainMenu;
using quillon::gw::maptool::MapToolSlot;
using MenuType = MapToolMainMenu::MenuType;
using Keys = std::vector<std::string>;

// Fixture that drives the editor only through fed input events and stepped frames, then compares
// two records of the result: Board(), the sub-board's data, and Cell(), the view of one grid cell.
// Each test starts on an empty level with the loading overlay gone. A test that changes the data
// directly has to call ResetCurrentBoardData before it looks at the view or clicks.
class MapToolPaintTest : public EditorTest {
 protected:
  // The input state, screen size and render backend are global and are set before the base class
  // builds the game run and the editor scene. Presentation comes after it, because it needs the
  // engine of run_.
  void SetUp() override {
    // A portrait screen, so that interface objects sit where the pointer lands.
    platform::Input::Reset();
    platform::Screen::SetSize(720, 1280);
    platform::Graphics::SetBackend(&backend_);
    EditorTest::SetUp();
    platform::Presentation::Install(run_->App().Engine(), &backend_);
    // The first load has to be over before the level is swapped for an empty one; the rebuild
    // below then makes the view match the new data.
    ASSERT_TRUE(Loaded());
    MapData::main = std::make_shared<MapData>();
    MapData::main->gid = 46;
    Manager().ResetCurrentBoardData();
    // The loading overlay fades out before the editor takes the pointer.
    GameObject* firstTab = Manager().mainMenu->tabToggles[0]->GetGameObject();
    // Steps until the topmost object under the first tab belongs to the main menu; a click made
    // earlier would land on whatever still covers it.
    ASSERT_TRUE(run_->StepUntil([&] {
      GameObject* top = platform::EventSystem::RaycastTop(CentreOf(firstTab));
      return top != nullptr && top->GetComponentInParent<MapToolMainMenu>() != nullptr;
    }));
  }
  // The base class destroys the game run first, while the backend it draws with still exists. Only
  // then is the global backend pointer cleared, since backend_ ends with the fixture, and the
  // input reset, so that no held button or key reaches the next test.
  void TearDown() override {
    EditorTest::TearDown();
    platform::Graphics::SetBackend(nullptr);
    platform::Input::Reset();
  }
  // Same size as the screen set in SetUp. As a member of the derived class it is destroyed before
  // the base class's run_, which is why run_ must already be gone after TearDown.
  platform::NullRenderBackend backend_{720, 1280};
  MapBoardData& Board() { return MapData::main->CurrentMapBoardData(); }
  MapToolSlot& Cell(int x, int y) { return *Manager().Slot(x, y); }

  // Corners 0 and 2 lie opposite each other, so their average is the middle of the rectangle. The
  // result serves as a pointer position without any conversion, unlike that of CellPoint.
  static platform::Vec2 CentreOf(GameObject* go) {
    platform::Vec3 c[4];
    platform::RectOf(go)->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  // Board cells stand in the camera's world and not in the interface, so their position has to be
  // projected to the screen before a pointer event can use it.
  platform::Vec2 CellPoint(int x, int y) {
    const platform::Vec3 s = platform::Camera::main()->WorldToScreenPoint(
        Cell(x, y).objParent()->GetTransform().Position());
    return {s.x, s.y};
  }
  // The move is fed before the button goes down, so the pointer is already at the target when the
  // press is handled in the same frame.
  void Press(platform::Vec2 p, int button = 0) {
    platform::Input::Feed(InputEvent::MouseMove(p.x, p.y));
    platform::Input::Feed(InputEvent::MouseDown(p.x, p.y, button));
    run_->App().StepFrames(1);
  }
  // Feeds no button event: between Press and Release the button stays held, which turns the move
  // into a drag.
  void Move(platform::Vec2 p) {
    platform::Input::Feed(InputEvent::MouseMove(p.x, p.y));
    run_->App().StepFrames(1);
  }
  void Release(platform::Vec2 p, int button = 0) {
    platform::Input::Feed(InputEvent::MouseUp(p.x, p.y, button));
    run_->App().StepFrames(1);
  }
  // Press and release fall into two separate frames; the test of the quick tap feeds both into
  // one.
  void Tap(platform::Vec2 p, int button = 0) {
    Press(p, button);
    Release(p, button);
  }
  void TapCell(int x, int y, int button = 0) { Tap(CellPoint(x, y), button); }
  // Down and up get a frame each, so the key is seen as held for one frame and is up again when
  // the next event comes.
  void Key(platform::KeyCode key) {
    platform::Input::Feed(InputEvent::Key(key, true));
    run_->App().StepFrames(1);
    platform::Input::Feed(InputEvent::Key(key, false));
    run_->App().StepFrames(1);
  }

  // The tab's toggle, clicked.
  void OpenTab(MenuType type) {
    // A tab that is already on is not clicked again; either way its panel must end up as the
    // current one, because Choose searches only there.
    platform::Toggle* toggle = Manager().mainMenu->tabToggles[static_cast<int>(type)].Get();
    if (!toggle->isOn()) Tap(CentreOf(toggle->GetGameObject()));
    ASSERT_EQ(Manager().objCurrentMainMenuTab.Get(),
              Manager().mainMenu->tabPanels[static_cast<int>(type)].Get());
  }
  // Opens a sub-palette of the Direction tab by its item unless it is open already.
  void OpenSub(const std::string& item, const std::string& list) {
    // A list that cannot be found counts as closed, just like an inactive one.
    GameObject* panel = GameObject::Find(list);
    if (panel == nullptr || !panel->ActiveSelf()) Choose(item);
  }
  // The palette item of that name in the visible tab (sub-palettes included), clicked.
  void Choose(const std::string& key) {
    // The search stays inside the current tab's panel, so OpenTab has to come first. If several
    // triggers carry the name, the last one found is clicked.
    GameObject* found = nullptr;
    GameObject* panel = Manager().objCurrentMainMenuTab.Get();
    ASSERT_NE(panel, nullptr);
    for (auto* trigger :
         panel->GetComponentsInChildren<quillon::gw::maptool::MapToolPointerTrigger>())
      if (trigger->GetGameObject()->GetName() == key) found = trigger->GetGameObject();
    ASSERT_NE(found, nullptr) << key << " in " << panel->GetName();
    Tap(CentreOf(found));
  }
  // Selects the tab and the key again for each stroke, so painting the same key twice means
  // choosing it twice and tapping the cell twice.
  void Paint(MenuType tab, const std::string& key, int x, int y) {
    OpenTab(tab);
    // This key only opens the yarn sub-palette; the cell is not tapped, so the stroke leaves the
    // board as it is and the next one can choose an item from the list.
    if (key == "ImgYarn") return OpenSub(key, "ListYarn");
    Choose(key);
    TapCell(x, y);
  }
  // An untouched cell shows the default arrow "Direction0"; without it the list is empty for such
  // a cell. Other directions stay in the list.
  Keys Shown(int x, int y) {
    Keys keys = Cell(x, y).StackedKeys();
    std::erase(keys, std::string("Direction0"));
    return keys;
  }
};

// What each key does to a cell, in the sub-board and in the view.
TEST_F(MapToolPaintTest, EachKeyOnEachCellStateGivesItsDataAndView) {
  // One palette key and the tab it is found on.
  struct Stroke {
    MenuType tab;
    std::string key;
  };
  // The strokes go onto the same cell in order; afterwards the predicate checks the sub-board and
  // the key list checks the images, in stacking order.
  struct Case {
    const char* name;
    std::vector<Stroke> strokes;
    std::function<bool(const MapBoardData&)> data;
    Keys view;
  };
  const int x = 4, y = 4;
  // Three rules show up here for a second stroke on a cell. The same key again takes the item off
  // (B2 twice leaves 0), another back tile replaces the first (B1 then B2 leaves 2), and another
  // block only removes the old one (O1 then O4 leaves no block).
  const Case cases[] = {
      {"exit over entry",
       {{MenuType::Direction, "BDS"}, {MenuType::Direction, "BDE"}},
       [&](const MapBoardData& b) { return !b.bringDownGenerator[x][y] && b.bringDownGoal[x][y]; },
       {"BDE"}},
      {"entry twice",
       {{MenuType::Direction, "BDS"}, {MenuType::Direction, "BDS"}},
       [&](const MapBoardData& b) { return !b.bringDownGenerator[x][y] && !b.bringDownGoal[x][y]; },
       {}},
      {"wall twice",
       {{MenuType::Obstacle, "WH"}, {MenuType::Obstacle, "WH"}},
       [&](const MapBoardData& b) { return !b.wallsH[x][y]; },
       {}},
      {"wall once",
       {{MenuType::Obstacle, "WV"}},
       [&](const MapBoardData& b) { return b.wallsV[x][y] && !b.wallsH[x][y]; },
       {"WV"}},
      {"cloth button without yarn",
       {{MenuType::Direction, "ImgYarn"}, {MenuType::Direction, "CBTN.2"}},
       [&](const MapBoardData& b) { return b.clothButton[x][y] == 0 && !b.yarn[x][y]; },
       {}},
      {"cloth button on yarn",
       {{MenuType::Direction, "ImgYarn"},
        {MenuType::Direction, "YARN"},
        {MenuType::Direction, "CBTN.2"}},
       [&](const MapBoardData& b) { return b.clothButton[x][y] == 2 && b.yarn[x][y]; },
       {"YARN", "CBTN.2"}},
      {"jelly",
       {{MenuType::Slot, "J"}},
       [&](const MapBoardData& b) { return b.jellyTile[x][y]; },
       {"J"}},
      {"back tile 2 twice",
       {{MenuType::Slot, "B2"}, {MenuType::Slot, "B2"}},
       [&](const MapBoardData& b) { return b.rockCandyTile[x][y] == 0; },
       {}},
      {"back tile 1 then 2",
       {{MenuType::Slot, "B1"}, {MenuType::Slot, "B2"}},
       [&](const MapBoardData& b) { return b.rockCandyTile[x][y] == 2; },
       {"B2"}},
      {"chip then jail keeps the chip",
       {{MenuType::Block, "N3"}, {MenuType::Obstacle, "O1"}},
       [&](const MapBoardData& b) {
         // A jail lies over a chip, so both remain: colour 3 in the data and N3 below O1 in the
         // view.
         return b.chips[x][y] == 3 && b.blocks[x][y] == plumvale::IBlockType::ChocolateJail;
       },
       {"N3", "O1"}},
      {"other block first removes the old",
       {{MenuType::Obstacle, "O1"}, {MenuType::Obstacle, "O4"}},
       [&](const MapBoardData& b) { return b.blocks[x][y] == plumvale::IBlockType::None; },
       {}},
      {"no slot takes nothing",
       {{MenuType::Slot, "SLOT"}, {MenuType::Slot, "J"}, {MenuType::Block, "N2"}},
       [&](const MapBoardData& b) {
         // Chip value 0 is what a fresh board holds, so it proves that "N2" was not stored on the
         // missing slot.
         return !b.slots[x][y] && !b.jellyTile[x][y] && b.chips[x][y] == 0;
       },
       {}},
      {"slot back",
       {{MenuType::Slot, "SLOT"}, {MenuType::Slot, "SLOT"}},
       [&](const MapBoardData& b) { return b.slots[x][y]; },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh sub-board, and the view is rebuilt from it; otherwise the items of
    // the previous case would be toggled instead of placed.
    MapData::main->listBoardData[0] = MapBoardData();
    Manager().ResetCurrentBoardData();
    for (const Stroke& s : c.strokes) Paint(s.tab, s.key, x, y);
    EXPECT_TRUE(c.data(Board()));
    EXPECT_EQ(Shown(x, y), c.view);
  }
}

TEST_F(MapToolPaintTest, ALockedDropDirectionIsStoredAndItsArrowTurnsRed) {
  OpenTab(MenuType::Direction);
  // The lock is a toggle inside the direction's own group, so it is reached through the group and
  // not by a palette key.
  GameObject* lock = GameObject::Find("GroupDirection1")
                         ->GetComponentInChildren<platform::Toggle>()
                         ->GetGameObject();
  Tap(CentreOf(lock));  // the lock of "DR" on
  Choose("DR");
  // The lock adds an "L" to the chosen key, and a tap then stores direction and lock together.
  EXPECT_EQ(Manager().SelectedSpriteKey, "DRL");
  // A green part of 0 tells the red tint from white, whose green part is 1.
  EXPECT_EQ(Manager().ImageSelectedItemInfo->color.g, 0.0f);
  TapCell(2, 5);
  EXPECT_EQ(Board().dropDirection[2][5], DropDirection::Right);
  EXPECT_TRUE(Board().dropLock[2][5]);
  auto* arrow = Cell(2, 5).objDropDirection->GetComponent<platform::SpriteRenderer>();
  EXPECT_EQ(arrow->color.r, 1.0f);
  EXPECT_EQ(arrow->color.g, 0.0f);
  // The lock off while "DR" is the chosen item: the key loses its lock.
  Tap(CentreOf(lock));
  // The key changes at once with the toggle; "DR" is not chosen again before the next tap.
  EXPECT_EQ(Manager().SelectedSpriteKey, "DR");
  TapCell(2, 5);
  EXPECT_FALSE(Board().dropLock[2][5]);
}

TEST_F(MapToolPaintTest, ADragPaintsEachCellItEntersOnceAndBackAgain) {
  OpenTab(MenuType::Slot);
  Choose("J");
  // The press already paints (1, 2), so the moves start with column 2.
  Press(CellPoint(1, 2));
  for (int x = 2; x <= 5; ++x) {
    Move(CellPoint(x, 2));
    Move(CellPoint(x, 2));  // staying on a cell paints it no second time
  }
  for (int x = 1; x <= 5; ++x) EXPECT_TRUE(Board().jellyTile[x][2]) << x;
  EXPECT_FALSE(Board().jellyTile[6][2]);
  // Back over them, still pressed: each toggles again.
  for (int x = 4; x >= 1; --x) Move(CellPoint(x, 2));
  Release(CellPoint(1, 2));
  for (int x = 1; x <= 4; ++x) EXPECT_FALSE(Board().jellyTile[x][2]) << x;
  // The pointer was still on column 5 when it turned back, so that cell was entered once and keeps
  // its jelly, while columns 1 to 4 were entered twice and lost it.
  EXPECT_TRUE(Board().jellyTile[5][2]);
  EXPECT_EQ(Shown(5, 2), Keys{"J"});
  EXPECT_TRUE(Shown(3, 2).empty());
}

// A fast drag: the pointer jumps several cells between two frames. Every cell its path crosses
// is painted once, none beside the path.
TEST_F(MapToolPaintTest, AFastDragPaintsEveryCellThePointerCrossesBetweenTwoFrames) {
  // The jelly key toggles, so a cell painted twice in one drag would be off again and missing from
  // the result, just like a cell that was skipped.
  struct Case {
    const char* name;
    // The first point is the press and each later one a single move with one frame, so {0, 2} to
    // {8, 2} jumps eight columns at once.
    std::vector<std::pair<int, int>> points;  // the pointer's cell in each frame, pressed
    std::vector<std::pair<int, int>> painted;
  };
  const Case cases[] = {
      {"along a row in one frame",
       {{0, 2}, {8, 2}},
       {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}}},
      {"down a column, two frames",
       {{6, 8}, {6, 4}, {6, 0}},
       {{6, 8}, {6, 7}, {6, 6}, {6, 5}, {6, 4}, {6, 3}, {6, 2}, {6, 1}, {6, 0}}},
      {"corner to corner through the cells' corners",
       {{0, 0}, {4, 4}},
       {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}},
      {"at a slant", {{1, 1}, {5, 3}}, {{1, 1}, {2, 1}, {2, 2}, {3, 2}, {4, 2}, {4, 3}, {5, 3}}},
  };
  OpenTab(MenuType::Slot);
  Choose("J");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapData::main->listBoardData[0] = MapBoardData();
    Manager().ResetCurrentBoardData();
    // The press begins a new stroke for each case, and the release at the last point ends it
    // before the next board is set up.
    Press(CellPoint(c.points.front().first, c.points.front().second));
    for (std::size_t i = 1; i < c.points.size(); ++i)
      Move(CellPoint(c.points[i].first, c.points[i].second));
    Release(CellPoint(c.points.back().first, c.points.back().second));
    // The scan collects cells row by row, so the expected list is sorted by y and then x to match.
    // This checks which cells were painted; the order of entry is not compared.
    std::vector<std::pair<int, int>> painted;
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x)
        if (Board().jellyTile[x][y]) painted.emplace_back(x, y);
    auto expected = c.painted;
    std::sort(expected.begin(), expected.end(), [](auto a, auto b) {
      return std::tie(a.second, a.first) < std::tie(b.second, b.first);
    });
    EXPECT_EQ(painted, expected);
    for (const auto& [x, y] : c.painted) EXPECT_EQ(Shown(x, y), Keys{"J"}) << x << "," << y;
  }
  // Off the board and back in one frame: the cells on the board between are painted, nothing
  // else happens.
  MapData::main->listBoardData[0] = MapBoardData();
  Manager().ResetCurrentBoardData();
  const platform::Vec2 left = CellPoint(0, 6), right = CellPoint(8, 6);
  // The centres of columns 0 and 8 are eight cells apart, so a quarter of that puts this point two
  // cells left of column 0. The check below makes sure that no object there takes the pointer.
  const platform::Vec2 outside{left.x - (right.x - left.x) / 4, left.y};
  ASSERT_EQ(platform::EventSystem::RaycastTop(outside), nullptr);
  Press(left);
  // The stroke starts on column 0, leaves the board and returns across that same cell. Column 0
  // must still be painted at the end, so coming back must not toggle it off.
  Move(outside);
  Move(right);
  Release(right);
  for (int x = 0; x < 9; ++x) EXPECT_TRUE(Board().jellyTile[x][6]) << x;
}

TEST_F(MapToolPaintTest, AQuickTapPressedAndReleasedInOneFramePaintsOnce) {
  OpenTab(MenuType::Slot);
  Choose("J");
  auto quickTap = [&] {
    const platform::Vec2 p = CellPoint(3, 3);
    // All three events wait for the same frame, so the button is up again when that frame ends and
    // the stroke must be taken from the events themselves.
    platform::Input::Feed(InputEvent::MouseMove(p.x, p.y));
    platform::Input::Feed(InputEvent::MouseDown(p.x, p.y));
    platform::Input::Feed(InputEvent::MouseUp(p.x, p.y));
    run_->App().StepFrames(2);
  };
  // Jelly toggles, so true after the first tap and false after the second means that each tap
  // painted exactly once.
  quickTap();
  EXPECT_TRUE(Board().jellyTile[3][3]);
  quickTap();  // a new stroke on the same cell
  EXPECT_FALSE(Board().jellyTile[3][3]);
}

TEST_F(MapToolPaintTest, ARightClickClearsTheCellAndShowsWhatTheDataKeeps) {
  // The two generators are numbered in the order they are placed: (3, 8) gets 1 and (5, 8) gets 2.
  // All later strokes stack more items on the first one.
  Paint(MenuType::Direction, "G", 3, 8);
  Paint(MenuType::Direction, "G", 5, 8);
  Paint(MenuType::Block, "N2", 3, 8);
  Paint(MenuType::Slot, "J", 3, 8);
  Paint(MenuType::Slot, "MK", 3, 8);
  Paint(MenuType::Obstacle, "WH", 3, 8);
  Paint(MenuType::Direction, "Safe", 3, 8);
  Paint(MenuType::Direction, "DL", 3, 8);
  ASSERT_EQ(Cell(5, 8).GeneratorIndex(), 2);
  // Button 1 is the right button; the selected key "DL" plays no part in what it clears.
  TapCell(3, 8, 1);
  const MapBoardData& b = Board();
  EXPECT_FALSE(b.dicGeneratorDropBlock.contains(BoardPosition(3, 8)));
  // The chip goes back to 0, the value of a fresh cell, and not to -1, which stands for no chip.
  EXPECT_EQ(b.chips[3][8], 0);
  EXPECT_FALSE(b.jellyTile[3][8]);
  EXPECT_FALSE(b.wallsH[3][8]);
  // Kept by the clear, and shown: milk, the safe mark, the drop direction.
  EXPECT_TRUE(b.milkTile[3][8]);
  EXPECT_TRUE(b.safeObsSlot[3][8]);
  EXPECT_EQ(Cell(3, 8).StackedKeys(), (Keys{"MK", "Direction2", "Safe"}));
  // The other generator moved down to number 1, on its cell and its row.
  EXPECT_EQ(Cell(5, 8).GeneratorIndex(), 1);
  // The slot list and the rows of the generator panel must shrink together, or a row would point
  // to a generator that is gone.
  ASSERT_EQ(Manager().listGeneratorSlot.size(), 1u);
  ASSERT_EQ(Manager().generatorMenu->listGeneratorDropList.size(), 1u);
  EXPECT_EQ(Manager().generatorMenu->listGeneratorDropList[0]->GeneratorNo(), 1);
  // A rebuild shows the same.
  Manager().ResetCurrentBoardData();
  EXPECT_EQ(Cell(3, 8).StackedKeys(), (Keys{"MK", "Direction2", "Safe"}));
}

TEST_F(MapToolPaintTest, AThirdTutorialCellIsRefusedUntilOneIsFreed) {
  OpenTab(MenuType::Direction);
  Choose("Tutorial");
  // The sub-board has room for two tutorial positions, filled in the order of the taps; the third
  // tap changes neither of them.
  TapCell(1, 1);
  TapCell(2, 1);
  TapCell(3, 1);
  EXPECT_EQ(std::make_pair(Board().tutorial1X, Board().tutorial1Y), std::make_pair(1, 1));
  EXPECT_EQ(std::make_pair(Board().tutorial2X, Board().tutorial2Y), std::make_pair(2, 1));
  EXPECT_TRUE(Shown(3, 1).empty());
  TapCell(1, 1);  // frees position 1
  // A coordinate of -1 marks a free position.
  EXPECT_EQ(Board().tutorial1X, -1);
  TapCell(3, 1);
  // The new cell takes the freed position 1, although position 2 was set before it.
  EXPECT_EQ(std::make_pair(Board().tutorial1X, Board().tutorial1Y), std::make_pair(3, 1));
  EXPECT_EQ(Shown(3, 1), Keys{"Tutorial"});
}

TEST_F(MapToolPaintTest, ARailLeadsFromTheFirstCellToTheSecond) {
  OpenTab(MenuType::Direction);
  OpenSub("ImgRail", "ListRail");
  Choose("Rail");
  // The first tap only remembers where the link starts; the second one names its target and
  // completes it.
  TapCell(2, 2);
  EXPECT_TRUE(Manager().isReadyNextRail);
  EXPECT_EQ(Manager().ImageSelectedItemInfo->color.g, 0.0f);  // red while a link is pending
  EXPECT_FALSE(Board().rail[2][2]);                           // stored once it has a next cell
  TapCell(3, 2);
  EXPECT_FALSE(Manager().isReadyNextRail);
  EXPECT_TRUE(Board().rail[2][2]);
  // The link is stored under its first cell. The second cell is only its target and becomes no
  // rail by that.
  EXPECT_EQ(Board().dicRailNextPosition.at(BoardPosition(2, 2)), BoardPosition(3, 2));
  EXPECT_FALSE(Board().rail[3][2]);
  EXPECT_TRUE(Shown(3, 2).empty());
  EXPECT_TRUE(Cell(2, 2).objRailNextPosition);
}

TEST_F(MapToolPaintTest, AShiftClickOpensTheSearchPageAndSelectsNothing) {
  std::vector<std::string> opened;
  // The opener records the address instead of starting a browser, and returns true to report
  // success.
  plumvale::AppServices::Get()->DeviceServices().SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  OpenTab(MenuType::Obstacle);
  // Shift is fed without a step of its own, so it goes down in the same frame as the press in
  // Choose and is released only after the whole tap.
  platform::Input::Feed(InputEvent::Key(platform::KeyCode::LeftShift, true));
  Choose("O2.1");
  platform::Input::Feed(InputEvent::Key(platform::KeyCode::LeftShift, false));
  run_->App().StepFrames(1);
  ASSERT_EQ(opened.size(), 1u);
  // The port differs from run to run, so the start and the rest of the address are checked
  // separately around it.
  EXPECT_EQ(opened[0].rfind("http://127.0.0.1:", 0), 0u) << opened[0];
  // The query carries the block's type only: the key "O2.1" is searched for as "O2".
  EXPECT_NE(opened[0].find("/Publish/Glimmerway/MapToolSearcher/blockTypeSearch.php?"
                           "searchType=obs&blockType=O2&isMobile=1"),
            std::string::npos);
  EXPECT_TRUE(Manager().SelectedSpriteKey.empty());
  // The query is encoded.
  EXPECT_NE(Manager().BlockSearchURL("drop", "a b&c").find("blockType=a%20b%26c"),
            std::string::npos);
}

TEST_F(MapToolPaintTest, AllBackTilesGoOnEveryCellWithASlot) {
  // The slot is taken away in the data, so the rebuild is needed before the editor's cell knows of
  // it.
  Board().slots[0][0] = false;
  Manager().ResetCurrentBoardData();
  // Puts level 2 tiles on the whole sub-board in one step; the cell without a slot keeps 0.
  Manager().OnPressOptionAllBackTile();
  EXPECT_EQ(Board().rockCandyTile[0][0], 0);
  EXPECT_EQ(Board().rockCandyTile[8][8], 2);
  EXPECT_EQ(Shown(8, 8), Keys{"B2"});
}

TEST_F(MapToolPaintTest, ARescueFigureHangsFromItsFirstCellOverItsSize) {
  Paint(MenuType::Collect, "RB24", 2, 6);
  EXPECT_EQ(Board().rescueGinerManSize[2][6], plumvale::RescueGingerManSize::Size2x4);
  // Returns null when the cell holds no figure, so the test can assert on the picture before it
  // reads its position.
  auto art = [&](int x, int y) -> GameObject* {
    GameObject* figure = Cell(x, y).objRescueGingerMan.Get();
    return figure != nullptr ? Child(figure, "Art") : nullptr;
  };
  auto at = [&](int x, int y) { return Cell(x, y).objParent()->GetTransform().Position(); };
  // The first pass checks the figure made by the stroke, the second the one rebuilt from the
  // stored size; both must hang in the same place.
  for (bool rebuilt : {false, true}) {
    SCOPED_TRACE(rebuilt ? "after a rebuild" : "painted");
    if (rebuilt) Manager().ResetCurrentBoardData();
    ASSERT_NE(art(2, 6), nullptr);
    // Its middle is the middle of the 2 by 4 cells going right and down from (2, 6).
    const platform::Vec3 middle = art(2, 6)->GetTransform().Position();
    // Two columns right from 2 end at 3, and four rows down from 6 end at 3, so (2, 6) and (3, 3)
    // are opposite corner cells and their average is the middle.
    const platform::Vec3 expected = (at(2, 6) + at(3, 3)) * 0.5f;
    EXPECT_NEAR(middle.x, expected.x, 0.01f);
    EXPECT_NEAR(middle.y, expected.y, 0.01f);
  }
  Paint(MenuType::Collect, "Eraser", 2, 6);
  EXPECT_EQ(Board().rescueGinerManSize[2][6], plumvale::RescueGingerManSize::Null);
  EXPECT_FALSE(Cell(2, 6).objRescueGingerMan);
}

// ---- Generators ----

TEST_F(MapToolPaintTest, RemovingAGeneratorRenumbersTheLaterOnesAndTheHighlight) {
  // Placed from left to right, the generators at columns 1, 4 and 7 get the numbers 1, 2 and 3.
  for (int x : {1, 4, 7}) Paint(MenuType::Direction, "G", x, 8);
  auto& menu = *Manager().generatorMenu;
  ASSERT_EQ(menu.listGeneratorDropList.size(), 3u);
  // Entry 3 of generator 3 clicked: its cell label turns red.
  Tap(CentreOf(menu.listGeneratorDropList[2]->ImageDropFrames[3]->GetGameObject()));
  EXPECT_EQ(Manager().selectedDropListGeneratorNo, 3);
  EXPECT_EQ(Cell(7, 8).TextGeneratorIndex->color.g, 0.0f);
  TapCell(4, 8);  // "G" again on number 2: off
  EXPECT_EQ(Cell(7, 8).GeneratorIndex(), 2);
  EXPECT_EQ(Cell(7, 8).TextGeneratorIndex->text, "2");
  ASSERT_EQ(menu.listGeneratorDropList.size(), 2u);
  EXPECT_EQ(menu.listGeneratorDropList[1]->GeneratorNo(), 2);
  EXPECT_EQ(menu.listGeneratorDropList[1]->TextGeneratorIndex->text, "2");
  // The highlight belongs to the generator and not to its number: when 3 becomes 2, the selected
  // number follows it, so later edits still reach the cell at column 7.
  EXPECT_EQ(Manager().selectedDropListGeneratorNo, 2);
  EXPECT_EQ(Manager().GetSlotFromGeneratorNo(2), &Cell(7, 8));
  EXPECT_EQ(Manager().GetSlotFromGeneratorNo(3), nullptr);
  // A digit key sets the selected entry to that plain chip.
  Key(platform::KeyCode::Alpha4);
  // Index 3 is the entry whose frame was clicked before the renumbering, so the selected entry has
  // survived it too.
  const auto& entry = Board().dicGeneratorDropBlock.at(BoardPosition(7, 8)).dropBlocks[3];
  EXPECT_EQ(MapData::GetChipJsonFormat(entry.chipType, entry.chipColor), "N4");
  EXPECT_TRUE(menu.listGeneratorDropList[1]->ImageDropBlocks[3]->GetGameObject()->ActiveSelf());
  // "RA" hides the picture and stores a random plain chip.
  Tap(CentreOf(menu.ObjBlockListContent->GetTransform().GetChild(0)->GetGameObject()));
  const auto& random = Board().dicGeneratorDropBlock.at(BoardPosition(7, 8)).dropBlocks[3];
  // A random plain chip is stored as type None with colour 0, so there is no picture to show for
  // it.
  EXPECT_EQ(random.chipType, ChipType::None);
  EXPECT_EQ(random.chipColor, 0);
  EXPECT_FALSE(menu.listGeneratorDropList[1]->ImageDropBlocks[3]->GetGameObject()->ActiveSelf());
  // Removing the highlighted one clears the highlight.
  TapCell(7, 8);
  // Number 0 means that no generator is selected. The tap removes the generator because "G" is
  // still the chosen palette key after the digit and the block list were used.
  EXPECT_EQ(Manager().selectedDropListGeneratorNo, 0);
  EXPECT_EQ(menu.SelectedGeneratorDropList.Get(), nullptr);
}

TEST_F(MapToolPaintTest, ARebuildNumbersGeneratorsByColumnThenRow) {
  // Added in the reverse order, to show that the numbers come from the position and not from the
  // order of adding.
  Board().AddGeneratorDropList(BoardPosition(2, 8));
  Board().AddGeneratorDropList(BoardPosition(0, 8));
  Manager().ResetCurrentBoardData();
  EXPECT_EQ(Cell(0, 8).GeneratorIndex(), 1);
  EXPECT_EQ(Cell(2, 8).GeneratorIndex(), 2);
  // Position of a key among a special generator's entries; -1 means that the key has no entry
  // there.
  EXPECT_EQ(quillon::gw::maptool::MapToolGeneratorSpecialMenu::GetGeneratorSpecialBlockIndex("N4V"),
            15);
  EXPECT_EQ(quillon::gw::maptool::MapToolGeneratorSpecialMenu::GetGeneratorSpecialBlockIndex("N0D"),
            -1);
}

TEST_F(MapToolPaintTest, TypedWeightsAreStoredWithinRangeAndTheSumIsWhiteAtExactly100) {
  Paint(MenuType::Direction, "GS", 6, 8);
  auto& menu = *Manager().generatorSpecialMenu;
  ASSERT_EQ(menu.listGeneratorSpecialDropList.size(), 1u);
  run_->App().StepFrames(1);
  auto* row = menu.listGeneratorSpecialDropList[0].Get();
  // Empties the field without a notification, so the old digits do not mix with the typed ones and
  // the clearing itself stores no weight. The tap gives the field the focus, and Return ends the
  // input.
  auto type = [&](const std::string& key, const std::string& text) {
    GameObject* item = row->dicItems.at(key)->GetGameObject();
    row->dicItems.at(key)->inputField->SetTextWithoutNotify("");
    Tap(CentreOf(item));
    InputEvent typed;
    typed.type = InputEvent::Type::Text;
    typed.text = text;
    platform::Input::Feed(typed);
    run_->App().StepFrames(1);
    Key(platform::KeyCode::Return);
  };
  // The cases share one row, so each types all three weights and overwrites the earlier ones. 50 +
  // 30 + 0 gives 80 in red; 250 is cut to 100, and with two zeros the sum is exactly 100 and
  // white.
  struct Case {
    Keys keys;
    std::vector<std::string> texts;
    std::string total;
    bool white;
  } cases[] = {
      {{"N1", "N4V", "N0W"}, {"50", "30", "20"}, "100", true},
      {{"N1", "N4V", "N0W"}, {"50", "30", "0"}, "80", false},
      {{"N1", "N4V", "N0W"}, {"250", "0", "0"}, "100", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    for (std::size_t i = 0; i < c.keys.size(); ++i) type(c.keys[i], c.texts[i]);
    EXPECT_EQ(row->TextTotalProb->text, c.total);
    EXPECT_EQ(row->TextTotalProb->color.g, c.white ? 1.0f : 0.0f);
  }
  // The typed 250 is stored (and shown) as 100.
  const auto& drop = Board().dicGeneratorSpecialDropBlock.at(BoardPosition(6, 8));
  // Entry 0 belongs to "N1" and entry 15 to "N4V", whose last typed weight was 0.
  EXPECT_EQ(drop.dropBlocks[0].prob, 100);
  EXPECT_EQ(row->dicItems.at("N1")->inputField->text(), "100");
  EXPECT_EQ(drop.dropBlocks[15].prob, 0);
  // A rebuild fills the row from the sub-board.
  Board().SetGeneratorSpecialDropBlock(BoardPosition(6, 8), 15, "N4V", 30);
  Manager().ResetCurrentBoardData();
  run_->App().StepFrames(1);
  ASSERT_EQ(menu.listGeneratorSpecialDropList.size(), 1u);
  auto* rebuilt = menu.listGeneratorSpecialDropList[0].Get();
  EXPECT_EQ(rebuilt->dicItems.at("N4V")->inputField->text(), "30");
  // 100 from "N1" and 30 from "N4V": each weight is limited to 100, but the sum is shown as it is.
  EXPECT_EQ(rebuilt->TextTotalProb->text, "130");
}

TEST_F(MapToolPaintTest, TheGeneratorListsScrollToTheRowsBelowTheirWindow) {
  auto& fixed = *Manager().generatorMenu;
  auto& special = *Manager().generatorSpecialMenu;
  struct Case {
    std::string key;
    int count;
    platform::Component* menu;
    std::string window;
    // For "G" a step is 30 + 2 = 32, and the rows take 8 * 30 + 7 * 2 = 254, which is 26 more than
    // the window. For "GS" a step is 60 + 3 = 63, and 5 * 60 + 4 * 3 = 312 is 122 more than its
    // window.
    float step, most;  // one wheel step; the rows' height less the window's
    // Two fewer "G" leave seven rows, 222 high in a window of 228; one fewer would still need
    // eight. Two fewer "GS" leave three rows, 186 high in a window of 190.
    int back;          // generators removed until the rest fit the window
  } cases[] = {
      // Eight rows of two at 30 with gaps of 2, in a window of 228.
      {"G", 16, &fixed, "GeneratorView", 32, 26, 2},
      // Five rows of 60 with gaps of 3, in a window of 190.
      {"GS", 5, &special, "GeneratorSpecialView", 63, 122, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    std::vector<std::pair<int, int>> cells;
    // Fills the top row from left to right and then the one below: number 0 goes to (0, 8) and
    // number 9 to (0, 7).
    for (int i = 0; i < c.count; ++i) cells.emplace_back(i % 9, 8 - i / 9);
    OpenTab(MenuType::Direction);
    Choose(c.key);
    for (auto [x, y] : cells) TapCell(x, y);
    run_->App().StepFrames(1);
    GameObject* window = Child(c.menu->GetGameObject(), c.window);
    ASSERT_NE(window, nullptr);
    auto* scroll = window->GetComponent<quillon::gw::maptool::MapToolScrollView>();
    // An item in the last row, used to find out whether the pointer can reach that row.
    GameObject* last =
        c.key == "G"
            ? fixed.listGeneratorDropList.back()->ImageDropFrames[0]->GetGameObject()
            : special.listGeneratorSpecialDropList.back()->dicItems.at("N1")->GetGameObject();
    // True when the topmost object at the item's centre belongs to the item; a clipped item is not
    // hit even though its rectangle still has a position.
    auto hitsLast = [&] {
      GameObject* top = platform::EventSystem::RaycastTop(CentreOf(last));
      return top != nullptr && top->GetTransform().IsChildOf(&last->GetTransform());
    };
    EXPECT_FALSE(hitsLast());  // below the window, clipped away
    // Places the pointer over the window first, since the wheel acts on the list under it.
    // Negative steps scroll towards the later rows.
    auto wheel = [&](float steps) {
      const platform::Vec2 p = CentreOf(window);
      platform::Input::Feed(InputEvent::MouseMove(p.x, p.y));
      InputEvent e;
      e.type = InputEvent::Type::Wheel;
      e.wheel = steps;
      platform::Input::Feed(e);
      run_->App().StepFrames(2);
    };
    // Half a step moves the list by half a row and its gap, 16 for "G" and 31.5 for "GS".
    wheel(-0.5f);
    EXPECT_FLOAT_EQ(scroll->Offset(), c.step / 2);
    // Five more steps would go far past the end, 160 for "G", so the offset stops at its limit and
    // the last row comes into view.
    wheel(-5);
    EXPECT_FLOAT_EQ(scroll->Offset(), c.most);
    EXPECT_TRUE(hitsLast());
    // Fewer generators: the list fits again and comes back to its top.
    for (int i = 0; i < c.back; ++i)
      TapCell(cells[c.count - 1 - i].first, cells[c.count - 1 - i].second);
    run_->App().StepFrames(2);
    EXPECT_FLOAT_EQ(scroll->Offset(), 0);
    // Scrolling up at the top must not take the offset below 0.
    wheel(3);
    EXPECT_FLOAT_EQ(scroll->Offset(), 0);
    // Taps off the generators that remain, because the next case places its own on the same cells.
    for (int i = 0; i < c.count - c.back; ++i) TapCell(cells[i].first, cells[i].second);
  }
}

}  // namespace
}  // namespace editortest
