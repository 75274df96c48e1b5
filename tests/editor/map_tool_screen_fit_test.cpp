// The editor on a small and a tall phone, upright and lying: its top bar, message line, tabs,
// palettes and panels lie inside the screen with nothing over their controls, each tab opens
// under the pointer, and a palette item painted on a cell reaches the level. The frames are kept
// in the tests' output folder, screens/<size>/Editor.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "board/board_geometry.h"
#include "editor/map_tool_main_menu.h"
#include "editor/map_tool_select_object.h"
#include "editor/map_tool_widgets.h"
#include "editor_session.h"
#include "platform/input/input.h"
#include "platform/input/input_event.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/presentation.h"
#include "platform/render/render_world.h"
#include "platform/render/screen.h"
#include "platform/render/sdl_render_backend.h"
#include "platform/render/sprite_registry.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/toggle.h"
#include "support/screen_audit.h"
#include "support/test_output.h"

namespace editortest {
namespace {

using platform::GameObject;
using platform::InputEvent;
using plumvale::MapData;
using plumvale::test::ScreenAudit;
using MenuType = quillon::gw::maptool::MapToolMainMenu::MenuType;

// Runs the editor once per screen size on an offscreen renderer and audits its layout as a pointer
// would meet it. The fixture sets the size, renderer and sprite scale before it starts the editor
// session, swaps in a blank level 46 and waits until the tabs can be hit. The test then taps
// through the tabs, auditing the canvas under each, checks that the board fits, paints one cell
// through real taps and saves a picture. Input, Screen and Graphics are shared by the whole
// process, so teardown has to put them back for the next test.
struct Size {
  int width, height;
  // Gives "540x960" for {540, 960}. The same text is the test's suffix, the prefix of failure
  // messages and the picture's folder, so it must keep to characters that gtest accepts in
  // parameter names: letters, digits and underscores.
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

class MapToolScreenFit : public EditorTest, public ::testing::WithParamInterface<Size> {
 protected:
  void SetUp() override {
    platform::Input::Reset();
    platform::Screen::SetSize(GetParam().width, GetParam().height);
    offscreen_ = platform::SdlRenderBackend::CreateOffscreen(GetParam().width, GetParam().height);
    ASSERT_TRUE(offscreen_);
    // Graphics gets a plain pointer while offscreen_ keeps the ownership, so the renderer has to
    // outlive its use there.
    platform::Graphics::SetBackend(offscreen_.get());
    platform::Graphics::Sprites().SetRoot(std::string(PLUMVALE_SOURCE_DIR) + "/assets/sprites");
    platform::Graphics::Sprites().SetScale(
        platform::SpriteRegistry::ScaleForScreen(GetParam().width, GetParam().height));
    // The base set-up comes after the size, renderer and sprite scale, so that the editor starts
    // on the screen under test. run_ is used only from here on.
    EditorTest::SetUp();
    platform::Presentation::Install(run_->App().Engine(), nullptr);
    ASSERT_TRUE(Loaded());
    // A new level replaces the loaded one, so each size begins with the same board; the reset
    // below makes the editor take it up.
    MapData::main = std::make_shared<MapData>();
    MapData::main->gid = 46;
    Manager().ResetCurrentBoardData();
    // The loading overlay fades out before the editor takes the pointer.
    GameObject* firstTab = Manager().mainMenu->tabToggles[0]->GetGameObject();
    ASSERT_TRUE(run_->StepUntil([&] {
      // The topmost hit may be a child of the tab, so the test looks for the main menu among its
      // parents. No hit, or a hit on something else such as the overlay, steps another frame.
      GameObject* top = platform::EventSystem::RaycastTop(plumvale::test::BoxOf(firstTab).Centre());
      return top != nullptr &&
             top->GetComponentInParent<quillon::gw::maptool::MapToolMainMenu>() != nullptr;
    }));
  }
  // The order matters: the session ends while its renderer still exists, Graphics shuts down and
  // drops its pointer, and only then is the renderer destroyed. The last lines clear leftover
  // input and return the screen to 540 by 960.
  void TearDown() override {
    EditorTest::TearDown();
    platform::Graphics::Shutdown();
    platform::Graphics::SetBackend(nullptr);
    offscreen_.reset();
    platform::Input::Reset();
    platform::Screen::SetSize(540, 960);
  }

  // Press and release are fed in separate frames, so the editor sees the button held for one frame
  // before it comes up. On return the click has had its frame.
  void Tap(platform::Vec2 p) {
    platform::Input::Feed(InputEvent::MouseMove(p.x, p.y));
    platform::Input::Feed(InputEvent::MouseDown(p.x, p.y));
    run_->App().StepFrames(1);
    platform::Input::Feed(InputEvent::MouseUp(p.x, p.y));
    run_->App().StepFrames(1);
  }
  void Tap(GameObject* go) { Tap(plumvale::test::BoxOf(go).Centre()); }
  GameObject* Canvas() { return GameObject::Find("SceneMapTool/MapToolCanvas"); }
  // Draws the current state into the offscreen target and reads it back. The folder is made first,
  // and each size has its own, so the runs don't overwrite each other's picture.
  void Shoot() {
    platform::RenderWorld::Get().Render(*offscreen_);
    const std::string file = "screens/" + GetParam().Name() + "/Editor.png";
    std::filesystem::create_directories(plumvale::test::OutputPath(file).parent_path());
    EXPECT_TRUE(offscreen_->ReadPixels().WritePng(plumvale::test::OutputPath(file).string()));
  }

  std::unique_ptr<platform::SdlRenderBackend> offscreen_;
};

TEST_P(MapToolScreenFit, EveryTabLiesInsideTheScreenAndPaintsTheBoard) {
  const ScreenAudit audit(GetParam().width, GetParam().height);
  ASSERT_NE(Canvas(), nullptr);
  for (int tab = 0; tab < quillon::gw::maptool::MapToolMainMenu::MENU_COUNT; ++tab) {
    platform::Toggle* toggle = Manager().mainMenu->tabToggles[tab].Get();
    // A tab that is already on is left alone; the check below still requires its panel to be the
    // current one. Toggles and panels are matched by index.
    if (!toggle->isOn()) Tap(toggle->GetGameObject());
    ASSERT_EQ(Manager().objCurrentMainMenuTab.Get(), Manager().mainMenu->tabPanels[tab].Get())
        << GetParam().Name() << " tab " << tab;
    // Faults are added as non-fatal failures, so one run reports them for all tabs, where a wrong
    // panel above ends the test at once.
    for (const std::string& fault : audit.Controls(Canvas()))
      ADD_FAILURE() << GetParam().Name() << " tab " << tab << ": " << fault;
    for (const std::string& fault : audit.Art(Canvas()))
      ADD_FAILURE() << GetParam().Name() << " tab " << tab << ": " << fault;
  }

  // The board is whole on the screen, and jelly painted from the Slot tab lands on the cell.
  const platform::Vec3 cell = platform::Camera::main()->WorldToScreenPoint(
      Manager().Slot(4, 4)->objParent()->GetTransform().Position());
  platform::Camera* camera = platform::Camera::main();
  // Slot positions are centres, so half a slot is taken off at (0, 0) and added at (8, 8) to reach
  // the outer corners of the 9 by 9 board.
  const float half = plumvale::BoardGeometry::SLOT_OFFSET / 2.0f;
  const platform::Vec3 low = camera->WorldToScreenPoint(
      Manager().Slot(0, 0)->objParent()->GetTransform().Position() - platform::Vec3{half, half, 0});
  const platform::Vec3 high = camera->WorldToScreenPoint(
      Manager().Slot(8, 8)->objParent()->GetTransform().Position() + platform::Vec3{half, half, 0});
  EXPECT_TRUE(audit.Inside({low.x, low.y, high.x, high.y})) << GetParam().Name();
  // The loop above ends on the last tab, so the Slot tab is opened again before its palette is
  // searched.
  Tap(Manager().mainMenu->tabToggles[static_cast<int>(MenuType::Slot)]->GetGameObject());
  GameObject* jelly = nullptr;
  for (auto* trigger : Manager()
                           .objCurrentMainMenuTab
                           ->GetComponentsInChildren<quillon::gw::maptool::MapToolPointerTrigger>())
    if (trigger->GetGameObject()->GetName() == "J") jelly = trigger->GetGameObject();
  ASSERT_NE(jelly, nullptr);
  Tap(jelly);
  // The first tap picked the item and this one paints at the screen point of slot (4, 4), which is
  // why jellyTile[4][4] is the entry checked.
  Tap(platform::Vec2{cell.x, cell.y});
  EXPECT_TRUE(MapData::main->CurrentMapBoardData().jellyTile[4][4]) << GetParam().Name();
  Shoot();
}

// Both orientations of 540 by 960 are covered, then a larger lying screen and a tall one, where
// 2400 / 1080 is about 2.2 against 1.8 for the first.
INSTANTIATE_TEST_SUITE_P(Sizes, MapToolScreenFit,
                         ::testing::Values(Size{540, 960}, Size{960, 540}, Size{1280, 720},
                                           Size{1080, 2400}),
                         [](const auto& info) { return info.param.Name(); });

}  // namespace
}  // namespace editortest
