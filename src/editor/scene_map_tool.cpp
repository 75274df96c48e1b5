/*
 * Builds the map editor screen from code: camera, board cells, panels and their listeners, under
 * one root object. BuildMapToolSceneObjects runs the helpers in a fixed order, and they meet in
 * MapToolManager, which receives the sprites, slots and menu pointers. The layout is written for
 * an upright window, in canvas units around the centre, and ArrangeLying moves the finished groups
 * by name when the window is wider than high. Camera and canvas share one unit, which keeps
 * overlays and board cells aligned.
 */
#include "editor/scene_map_tool.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/board_geometry.h"
#include "core/scenes/scene_control_manager.h"
#include "editor/debug_console.h"
#include "editor/map_tool_main_menu.h"
#include "editor/map_tool_main_menu_slot_sub_menu_moving.h"
#include "editor/map_tool_main_menu_slot_sub_menu_rotation.h"
#include "editor/map_tool_manager.h"
#include "editor/map_tool_option_menu.h"
#include "editor/map_tool_palettes_scene.h"
#include "editor/map_tool_panels_scene.h"
#include "editor/map_tool_select_object.h"
#include "editor/map_tool_top_menu.h"
#include "editor/map_tool_widgets.h"
#include "level/map_data.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "play/scene_game.h"
#include "ui/ui_manager.h"

namespace quillon::gw::maptool {

using platform::GameObject;

void SceneMapTool::Awake() {
  plumvale::SceneClass::Awake();
  plumvale::SceneControlManager::Instance().SetFirstMapToolSet(this);
}

void SceneMapTool::Start() {
  MapToolManager& manager = MapToolManager::Instance();
  // The manager exists before BuildTopBar gives it a top menu, so the pointer is tested.
  if (manager.topMenu) manager.topMenu->RefreshSaveAndPlayButtonInteractive();
  plumvale::UIManager::Instance().HideLoading();
}

namespace {

// The board's centre, a little below the screen's.
constexpr float BOARD_Y = -40.0f;
// The upright layout is 720 units across; the lying one 720 units high.
constexpr float UPRIGHT_WIDTH = 720.0f;
constexpr float LYING_HEIGHT = 720.0f;
const platform::Color PANEL_COLOUR{0.2f, 0.16f, 0.3f, 0.92f};
// Palette keys and the pictures they show.
void FillSpriteRegistry(MapToolManager& manager) {
  platform::SpriteRegistry& sprites = platform::Graphics::Sprites();
  // Stores one palette entry and replaces an earlier one under the same key. A missing picture
  // still gets an entry, with a null sprite, so code that draws from the list has to test the
  // sprite. The name is the part after the last slash, "Crow" for "Block/Crow"; without a slash
  // find_last_of gives npos, npos + 1 wraps to 0 and the whole path is kept.
  auto add = [&](const std::string& key, const std::string& path) {
    MapToolManager::SpriteEntry entry;
    if (!path.empty() && sprites.Exists(path)) entry.sprite = sprites.Get(path);
    entry.name = path.substr(path.find_last_of('/') + 1);
    manager.dicSpriteBlockList[key] = std::move(entry);
  };
  static const char* const COLOURS[] = {"Red", "Orange", "Yellow", "Green", "Blue", "Purple"};
  static const platform::Color TINTS[] = {{1, 0.45f, 0.45f, 1}, {1, 0.7f, 0.35f, 1},
                                          {1, 0.95f, 0.4f, 1},  {0.5f, 0.95f, 0.5f, 1},
                                          {0.5f, 0.7f, 1, 1},   {0.8f, 0.55f, 1, 1}};
  // Colour numbers in the keys start at 1 and the arrays at 0. For c = 3 this adds N3 with
  // Chip/Yellow, O3.3 with Block/JamFactoryYellow and O11.3.H1 to O11.3.H3 with Block/DrinkYellow1
  // to Block/DrinkYellow3.
  for (int c = 1; c <= 6; ++c) {
    const std::string n = "N" + std::to_string(c);
    add(n, std::string("Chip/") + COLOURS[c - 1]);
    // The three special chips have to be added before the tint loop below, because add overwrites
    // the whole entry and would drop a tint set earlier.
    add(n + "B", "Chip/Bomb");
    add(n + "H", "Chip/LineH");
    add(n + "V", "Chip/LineV");
    // The special chips share their pictures; the colour tells them apart.
    for (const char* kind : {"B", "H", "V"})
      manager.dicSpriteBlockList[n + kind].tint = TINTS[c - 1];
    add("O3." + std::to_string(c), std::string("Block/JamFactory") + COLOURS[c - 1]);
    for (int h = 1; h <= 3; ++h) {
      add("O11." + std::to_string(c) + ".H" + std::to_string(h),
          std::string("Block/Drink") + COLOURS[c - 1] + std::to_string(h));
    }
  }
  add("N0W", "Chip/Rainbow");
  add("N0D", "Chip/BringDownBag");
  add("N0L", "Chip/SmallCandy");
  add("N0O", "Chip/Cracker");
  add("N0R", "Board/ChameleonIdle");
  add("E", "UI/ButtonClose");
  add("O1", "Block/ChocolateJail");
  for (int h = 1; h <= 3; ++h) {
    add("O2." + std::to_string(h), "Block/CrackerLv" + std::to_string(h));
    add("B" + std::to_string(h), "Block/RockCandyLv" + std::to_string(h));
    add("CBTN." + std::to_string(h), "Block/ClothButtonLv" + std::to_string(h));
  }
  // The key counts from 0 and the picture from 1: O13.0 shows NumberChocolate1 and O13.6 shows
  // NumberChocolate7.
  for (int n = 0; n < 7; ++n)
    add("O13." + std::to_string(n), "Block/NumberChocolate" + std::to_string(n + 1));
  add("O4", "Block/Crow");
  add("O5", "Block/GingermanFriend");
  add("O6", "Block/PastryBag");
  add("O7", "Block/MagicalCrow");
  add("O9", "Block/SlimeParent");
  add("O10", "Block/MilkCarton");
  add("O12", "Block/Pocket");
  // Jelly and milk lie over the whole cell, drawn as in play.
  add("J", "Board/JellyWash");
  add("MK", "Board/MilkWash");
  add("G", "UI/BoosterBadge");
  add("GS", "UI/Sparkle");
  add("BDS", "Board/BringDownEntry");
  add("BDE", "Board/BringDownExit");
  add("Tutorial", "UI/Star");
  add("Safe", "UI/Check");
  add("GateEnter", "Board/GlimmerwayGate");
  add("GateExit", "Board/GlimmerwayGate");
  add("WH", "Board/WallH");
  add("WV", "Board/WallV");
  add("Rail", "Board/DropWall");
  add("YARN", "Block/YarnLine");
  // The four directions share one arrow picture and no angle is stored with it, so whoever draws
  // the entry has to turn it.
  for (int d = 0; d < 4; ++d) add("Direction" + std::to_string(d), "Board/StrawArrow");
}

// One picture per figure size, hung from the top-left corner of its first cell and spread over
// its cells: over the chips so it can be seen, under the blockers that cover it in play.
void RegisterRescueFigureTemplates(MapToolManager& manager) {
  // Pairs are width, then height, in cells. Both orientations of a figure are listed, and in each
  // pair one side is twice the other, which lets one tall picture serve them all.
  const std::pair<int, int> sizes[] = {{1, 2}, {2, 1}, {2, 4}, {4, 2},
                                       {3, 6}, {6, 3}, {4, 8}, {8, 4}};
  for (const auto& size : sizes) {
    // Plain copies: a lambda may not capture the names of a structured binding everywhere.
    const int w = size.first, h = size.second;
    // The size 2 by 4 gives the key RB24 and the template name MapToolRescueFigure24; substr(2)
    // cuts off the RB.
    const std::string key = "RB" + std::to_string(w) + std::to_string(h);
    const std::string name = "MapToolRescueFigure" + key.substr(2);
    manager.dicTemplateRescueGingerMan[key] = name;
    // The key goes into the manager before this test, because a newly built manager needs its map
    // filled even when an earlier build has already registered the template.
    if (platform::Templates::Has(name)) continue;
    // The factory can run long after this loop has ended, so it captures name, w and h by value.
    platform::Templates::Register(name, [name, w, h] {
      GameObject* figure = GameObject::Create(name);
      GameObject* art = GameObject::Create("Art", figure);
      // The figure's own origin stays at the corner, and the art's origin goes to the middle of
      // the covered area. A 2 by 4 figure has its art one slot to the right and two slots down.
      art->GetTransform().SetLocalPosition({w * plumvale::BoardGeometry::SLOT_OFFSET / 2,
                                            -h * plumvale::BoardGeometry::SLOT_OFFSET / 2, 0});
      auto* renderer = art->AddComponent<platform::SpriteRenderer>();
      renderer->sortingOrder = 119;
      renderer->color = {1, 1, 1, 0.9f};
      platform::SpriteRegistry& sprites = platform::Graphics::Sprites();
      if (sprites.Exists("Block/GingermanFriend"))
        renderer->sprite = sprites.Get("Block/GingermanFriend");
      // Drawn upright as in play: a wide figure is the tall picture turned.
      const bool wide = h < w;
      // Without a sprite the size counts as 1, so the scale below is still computed; the tests
      // there also keep a sprite of zero size from dividing by zero.
      const float across = renderer->sprite ? renderer->sprite->WorldWidth() : 1.0f;
      const float up = renderer->sprite ? renderer->sprite->WorldHeight() : 1.0f;
      // The size before turning, short side across. A 4 by 2 figure is scaled to 2 slots across
      // and 4 up, and the turn by 90 degrees then makes it cover 4 across and 2 up. Using w and h
      // directly for a wide figure would stretch the picture the wrong way.
      const float tallW = static_cast<float>(wide ? h : w),
                  tallH = static_cast<float>(wide ? w : h);
      art->GetTransform().SetLocalScale(
          {tallW * plumvale::BoardGeometry::SLOT_OFFSET / (across > 0 ? across : 1),
           tallH * plumvale::BoardGeometry::SLOT_OFFSET / (up > 0 ? up : 1), 1});
      if (wide) art->GetTransform().SetLocalRotation(90);
      return figure;
    });
  }
}

// Under the scene's root, so the board goes out of sight with the editor during a test play.
void BuildBoard(MapToolManager& manager, GameObject* root) {
  GameObject* board = GameObject::Create("MapToolBoard", root);
  board->GetTransform().SetLocalPosition({0, BOARD_Y, 0});
  // The parent for figures hangs under the board, so that figures shift with the cells when
  // ArrangeLying moves the board.
  manager.ObjParentRescueGingerMan = GameObject::Create("RescueFigures", board);
  RegisterRescueFigureTemplates(manager);
  platform::SpriteRegistry& sprites = platform::Graphics::Sprites();
  // A missing tile picture leaves a null sprite. The cell and its slot are still made, so the
  // board stays usable without its background.
  std::shared_ptr<platform::Sprite> tile[2] = {
      sprites.Exists("Board/Tile") ? sprites.Get("Board/Tile") : nullptr,
      sprites.Exists("Board/TileAlt") ? sprites.Get("Board/TileAlt") : nullptr};
  // Clearing first destroys the slots of an earlier build; resize then makes empty places, which
  // the loops fill by index.
  manager.SlotsInfo.clear();
  manager.SlotsInfo.resize(MapToolManager::BOARD_MAX_ROW * MapToolManager::BOARD_MAX_COL);
  for (int y = 0; y < MapToolManager::BOARD_MAX_ROW; ++y) {
    for (int x = 0; x < MapToolManager::BOARD_MAX_COL; ++x) {
      // Named by its y, the letter x and its x: the painting handler reads the cell from it.
      GameObject* cell = GameObject::Create(std::to_string(y) + "x" + std::to_string(x), board);
      // 4 is the middle index of nine, so cell (4, 4) lies on the board's origin. Cell (0, 8) lies
      // four slots to the left and four up: row 0 is the bottom row.
      cell->GetTransform().SetLocalPosition({(x - 4) * plumvale::BoardGeometry::SLOT_OFFSET,
                                             (y - 4) * plumvale::BoardGeometry::SLOT_OFFSET, 0});
      // Child images are placed in cell units of 100.
      cell->GetTransform().SetLocalScale({plumvale::BoardGeometry::SLOT_OFFSET / 100.0f,
                                          plumvale::BoardGeometry::SLOT_OFFSET / 100.0f, 1});
      // The tile is a child so that its own fitting scale does not touch the cell, whose other
      // children count on the 100-unit space.
      GameObject* tileObject = GameObject::Create("Tile", cell);
      auto* renderer = tileObject->AddComponent<platform::SpriteRenderer>();
      // The parity of x + y makes the checkerboard: (0, 0) and (1, 1) take Tile, (1, 0) and (0, 1)
      // take TileAlt.
      renderer->sprite = tile[(x + y) % 2];
      renderer->sortingOrder = 90;
      if (renderer->sprite) {
        // The longer side is fitted to 100 cell units, which keeps the picture's proportions. The
        // cell's scale of SLOT_OFFSET / 100 then brings that side to exactly one slot.
        const float across =
            std::max(renderer->sprite->WorldWidth(), renderer->sprite->WorldHeight());
        if (across > 0) tileObject->GetTransform().SetLocalScale({100 / across, 100 / across, 1});
      }
      // Slots are stored row by row. With nine columns, cell (3, 2) has index 3 + 2 * 9 = 21, and
      // code that looks up a slot must use the same formula.
      manager.SlotsInfo[x + y * MapToolManager::BOARD_MAX_COL] =
          std::make_unique<MapToolSlot>(plumvale::BoardPosition(x, y), cell, renderer);
    }
  }
}

// A square window counts as upright, since width has to be greater than height.
bool Lying() { return platform::Screen::width() > platform::Screen::height(); }

// The canvas's height in its own units: the panels lie over the board cells, so one world unit
// of the camera is one canvas unit.
float CanvasHeight() {
  // A screen that reports no size counts as one pixel, which avoids a division by zero.
  const float w = static_cast<float>(std::max(platform::Screen::width(), 1));
  const float h = static_cast<float>(std::max(platform::Screen::height(), 1));
  // Upright, the width is fixed and the height follows: a 1080 by 1920 window gives 720 * 1920 /
  // 1080 = 1280 units. Lying, the height is 720 at whatever width.
  return Lying() ? LYING_HEIGHT : UPRIGHT_WIDTH * h / w;
}

void BuildCamera(GameObject* root) {
  auto* camera = GameObject::Create("MapToolCamera", root)->AddComponent<platform::Camera>();
  camera->GetGameObject()->GetTransform().SetLocalPosition({0, 0, -10});
  // The orthographic size is half the visible height, so 1280 canvas units become 640. It is
  // computed once during the build; nothing here follows a later change of window size.
  camera->orthographicSize = CanvasHeight() / 2.0f;
  camera->clearFlags = platform::CameraClearFlags::SolidColor;
  camera->backgroundColor = {0.13f, 0.1f, 0.2f, 1};
  camera->isMainCamera = true;
}

GameObject* BuildCanvas(GameObject* root) {
  GameObject* canvas = GameObject::Create("MapToolCanvas", root);
  canvas->AddComponent<platform::Canvas>()->renderMode = platform::RenderMode::ScreenSpaceOverlay;
  auto* scaler = canvas->AddComponent<platform::CanvasScaler>();
  scaler->referenceResolution = {UPRIGHT_WIDTH, 1280};
  if (Lying()) {
    scaler->referenceResolution = {1280, LYING_HEIGHT};
    // Matching by height makes a lying canvas 720 units high at whatever width, the same figure
    // CanvasHeight gives the camera. If the two differed, panels laid over the board would drift
    // off its cells.
    scaler->matchWidthOrHeight = 1.0f;
  }
  // An event system that is already current is kept, for instance when the editor is built into a
  // scene that has one, so that input is not handled twice.
  if (platform::EventSystem::current() == nullptr)
    GameObject::Create("EventSystem", root)->AddComponent<platform::EventSystem>();
  return canvas;
}

// Builds the top bar and connects its controls. Box takes width, height and the centre's position
// relative to the parent: 250 units high and centred at 515, the bar reaches from 390 to 640. The
// controls are made first and the listeners added last, since the listeners are attached through
// the fields filled above them.
void BuildTopBar(MapToolManager& manager, GameObject* canvas) {
  GameObject* top = Box("TopMenu", canvas, 720, 250, 0, 515);
  Fill(top, PANEL_COLOUR);
  auto* topMenu = top->AddComponent<MapToolTopMenu>();
  manager.topMenu = topMenu;
  topMenu->DropDownEpisode =
      MakeDropdown("DropDownEpisode", top, 200, -240, 90, {}, TOP_BAR_CONTROLS);
  topMenu->DropDownLevel = MakeDropdown("DropDownLevel", top, 170, -40, 90, {}, TOP_BAR_CONTROLS);
  platform::Button* prev =
      MakeButton("ButtonPrevLevel", top, "<", 44, 40, 75, 90, TOP_BAR_CONTROLS);
  platform::Button* next =
      MakeButton("ButtonNextLevel", top, ">", 44, 40, 125, 90, TOP_BAR_CONTROLS);
  topMenu->DropDownGameMode =
      MakeDropdown("DropDownGameMode", top, 200, -240, 40, {}, TOP_BAR_CONTROLS);
  topMenu->DropDownMoveCount =
      MakeDropdown("DropDownMoveCount", top, 170, -40, 40, {}, TOP_BAR_CONTROLS);
  Label(Box("ScoreTitle", top, 120, 40, -280, -10), "Stars", 20, {1, 1, 1, 1});
  for (int i = 0; i < 3; ++i)
    topMenu->InputTextScore[i] = MakeField("InputTextScore" + std::to_string(i + 1), top, 110,
                                           -170 + 120.0f * i, -10, TOP_BAR_CONTROLS);
  topMenu->ButtonSaveMobile =
      MakeButton("ButtonSaveMobile", top, "Save", 110, 44, -280, -65, TOP_BAR_CONTROLS);
  topMenu->ButtonPlay = MakeButton("ButtonPlay", top, "Play", 110, 44, -160, -65, TOP_BAR_CONTROLS);
  topMenu->ButtonNewEpisode =
      MakeButton("ButtonNewEpisode", top, "New episode", 160, 44, -15, -65, TOP_BAR_CONTROLS);
  for (int i = 0; i < 4; ++i) {
    // Four places in a two by two grid: i % 2 picks the column and the integer division i / 2 the
    // row. Place 0 is at (180, 60), place 1 at (260, 60), place 2 at (180, -20) and place 3 at
    // (260, -20).
    GameObject* info = Box("CollectInfo" + std::to_string(i + 1), top, 70, 70,
                           180 + 80.0f * (i % 2), 60 - 80.0f * (i / 2));
    topMenu->ObjCollectInfos[i] = info;
    auto* icon = Box("Icon", info, 56, 56, 0, 6)->AddComponent<platform::Image>();
    icon->preserveAspect = true;
    // The icon is only a picture, so it takes no part in pointer hits.
    icon->raycastTarget = false;
    topMenu->ImageCollectBlock[i] = icon;
    topMenu->TextCollectCount[i] = Label(Box("Count", info, 70, 24, 0, -28), "", 18, {1, 1, 1, 1});
  }
  topMenu->TextEditorLogPrev =
      Label(Box("LogPrev", top, 400, 24, -100, -100), "", 16, {0.8f, 0.8f, 0.9f, 1});
  topMenu->TextEditorLogLast =
      Label(Box("LogLast", top, 400, 24, 120, -100), "", 16, {0.8f, 0.8f, 0.9f, 1});

  // The listeners hold this Ref by value and test it before use, so a late event does nothing once
  // the menu is gone. A captured raw pointer would dangle there.
  platform::Ref<MapToolTopMenu> menu(topMenu);
  topMenu->DropDownEpisode->onValueChanged.AddListener([menu](int v) {
    if (menu) menu->OnSelectDropDownEpisode(v);
  });
  topMenu->DropDownLevel->onValueChanged.AddListener([menu](int v) {
    if (menu) menu->OnSelectDropDownLevel(v);
  });
  topMenu->DropDownGameMode->onValueChanged.AddListener([menu](int v) {
    if (menu) menu->OnSelectDropDownGameMode(v);
  });
  topMenu->DropDownMoveCount->onValueChanged.AddListener([menu](int v) {
    if (menu) menu->OnSelectDropDownMoveCount(v);
  });
  for (int i = 0; i < 3; ++i) {
    // The handler is told which field changed but not the new text, so it has to read the field
    // itself. The index is captured by value because the loop variable is gone when the event
    // arrives.
    topMenu->InputTextScore[i]->onValueChanged.AddListener([menu, i](const std::string&) {
      if (menu) menu->OnValueChangedInputScore(i);
    });
  }
  prev->onClick.AddListener([menu] {
    if (menu) menu->OnPressButtonPrevLevel();
  });
  next->onClick.AddListener([menu] {
    if (menu) menu->OnPressButtonNextLevel();
  });
  topMenu->ButtonSaveMobile->onClick.AddListener([menu] {
    if (menu) menu->OnPressButtonSaveMobile();
  });
  topMenu->ButtonPlay->onClick.AddListener([menu] {
    if (menu) menu->OnPressButtonGamePlay();
  });
  topMenu->ButtonNewEpisode->onClick.AddListener([menu] {
    if (menu) menu->OnPressButtonNewEpisode();
  });
}

void BuildMessageLine(MapToolManager& manager, GameObject* canvas) {
  // The colour's alpha is 0, so the line starts out invisible and a message needs its alpha raised
  // to be seen. Centred at 372 and 32 high, it lies just under the top bar's lower edge at 390.
  manager.TextMessageLog =
      Label(Box("TextMessageLog", canvas, 700, 32, 0, 372), "", 22, {1, 1, 1, 0});
}

void BuildOptionPanel(MapToolManager& manager, GameObject* canvas) {
  // The box shares the message line's height on the screen, but its controls hang 40 units lower,
  // below the message text. It gets no fill and so covers nothing.
  GameObject* option = Box("OptionMenu", canvas, 300, 44, 200, 372);
  auto* optionMenu = option->AddComponent<MapToolOptionMenu>();
  manager.optionMenu = optionMenu;
  optionMenu->TextBuildNumber =
      Label(Box("TextBuildNumber", option, 120, 30, -100, -40), "", 16, {0.8f, 0.8f, 0.9f, 1});
  platform::Button* copy =
      MakeButton("ButtonLevelCopy", option, "Copy", 80, 36, 20, -40, TOP_BAR_CONTROLS);
  optionMenu->ButtonLevelPaste =
      MakeButton("ButtonLevelPaste", option, "Paste", 80, 36, 110, -40, TOP_BAR_CONTROLS);
  // As in the top bar, the listeners go through a tested Ref instead of the raw pointer.
  platform::Ref<MapToolOptionMenu> options(optionMenu);
  copy->onClick.AddListener([options] {
    if (options) options->OnPressLevelCopy();
  });
  optionMenu->ButtonLevelPaste->onClick.AddListener([options] {
    if (options) options->OnPressLevelPaste();
  });
}

// The tab bar; each tab's panel holds the palettes of that tab.
MapToolMainMenu* BuildTabBar(MapToolManager& manager, GameObject* canvas) {
  GameObject* tabs = Box("MainMenu", canvas, 720, 150, 0, -505);
  Fill(tabs, PANEL_COLOUR);
  auto* mainMenu = tabs->AddComponent<MapToolMainMenu>();
  manager.mainMenu = mainMenu;
  auto* group = tabs->AddComponent<platform::ToggleGroup>();
  // The index doubles as the MenuType value, and toggles and panels are stored under it, so
  // tabToggles[i] and tabPanels[i] belong together. Tabs stand 102 units apart and are 96 wide:
  // tab 0 is centred at -306, tab 3 at 0.
  for (int i = 0; i < MapToolMainMenu::MENU_COUNT; ++i) {
    const auto type = static_cast<MapToolMainMenu::MenuType>(i);
    GameObject* tab = Box(std::string("Tab") + MapToolMainMenu::MenuName(type), tabs, 96, 40,
                          -306 + 102.0f * i, 50);
    Fill(tab, {0.4f, 0.3f, 0.55f, 1});
    auto* toggle = tab->AddComponent<platform::Toggle>();
    GameObject* mark = Box("Mark", tab, 96, 4, 0, -18);
    // The strip along the tab's lower edge is the toggle's graphic, which marks the tab that is
    // on.
    toggle->graphic = Fill(mark, {1, 0.85f, 0.4f, 1});
    Label(Box("Text", tab, 96, 40, 0, 0), MapToolMainMenu::MenuName(type), 18, INK);
    // The shared group ties the tabs together, so that choosing one switches the previous one off.
    toggle->SetGroup(group);
    mainMenu->tabToggles[i] = toggle;
    GameObject* panel =
        Box(std::string("Panel") + MapToolMainMenu::MenuName(type), tabs, 700, 90, 0, -15);
    Label(Box("Title", panel, 680, 30, 0, 25),
          std::string(MapToolMainMenu::MenuName(type)) + " palette", 18, {0.85f, 0.85f, 0.95f, 1},
          platform::TextAnchor::MiddleLeft);
    mainMenu->tabPanels[i] = panel;
    // Panels start hidden, and are still hidden when the palettes are put into them. Searches for
    // components inside them therefore have to include inactive objects.
    panel->SetActive(false);
  }
  mainMenu->firstOnTabMenu = mainMenu->tabToggles[0];
  // Has to follow the loop, since the palettes go into the panels stored in mainMenu.
  BuildMapToolPalettes(manager, *mainMenu, canvas);
  return mainMenu;
}

void BuildDebugConsole(GameObject* canvas) {
  GameObject* consoleObject = Box("DebugConsole", canvas, 720, 110, 0, -380);
  auto* console = consoleObject->AddComponent<DebugConsole>();
  // Anchored at the lower left, the text keeps its last line at the bottom of the box; wrapping
  // keeps long lines within its 700 units.
  console->TextLines = Label(Box("Lines", consoleObject, 700, 106, 0, 0), "", 13,
                             {0.85f, 0.9f, 0.85f, 1}, platform::TextAnchor::LowerLeft);
  console->TextLines->horizontalOverflow = platform::HorizontalWrapMode::Wrap;
}

// The Drop, Mode and Collect tabs, and the section overlays over the board.
void BuildTabPanelsAndSections(MapToolManager& manager, MapToolMainMenu& mainMenu,
                               GameObject* canvas) {
  std::array<GameObject*, MapToolMainMenu::MENU_COUNT> panels{};
  // Reads the panels that BuildTabBar stored, so it must run after that.
  for (int i = 0; i < MapToolMainMenu::MENU_COUNT; ++i) panels[i] = mainMenu.tabPanels[i].Get();
  // The board's height and slot size are passed on so that the section overlays on the canvas can
  // line up with cells drawn by the camera.
  BuildMapToolPanels(manager, canvas, BOARD_Y, plumvale::BoardGeometry::SLOT_OFFSET, panels);

  // The Slot palette's Rotation and Moving items open the section sub-menus.
  if (GameObject* slotPanel = panels[static_cast<int>(MapToolMainMenu::MenuType::Slot)]) {
    // The argument true includes inactive objects; the Slot panel is still hidden here and the
    // palette would otherwise not be found. A sub-menu the manager lacks leaves the palette's
    // field as it was.
    if (auto* palette = slotPanel->GetComponentInChildren<MapToolSelectObjectTabSlot>(true)) {
      if (manager.subMenuRotation)
        palette->ObjSubMenuPanelRotation = manager.subMenuRotation->GetGameObject();
      if (manager.subMenuMoving)
        palette->ObjSubMenuPanelMoving = manager.subMenuMoving->GetGameObject();
    }
  }
}

// Lying, the board takes the left half and the panels, a little smaller, the right one: the top
// bar and the message line at the top of the column, the tab bar with its console at the bottom,
// each group keeping its own inner layout.
void ArrangeLying(GameObject* root, GameObject* canvas) {
  // The column is laid out in its own units before scaling. Its half height is 720 / 0.88 / 2,
  // about 409, which becomes 360 on the canvas, half the window's height.
  constexpr float COLUMN_SCALE = 0.88f;
  constexpr float HALF_COLUMN = LYING_HEIGHT / COLUMN_SCALE / 2.0f;
  // The upright layout's top group reaches 640 up, its bottom group 580 down.
  constexpr float TOP_SHIFT = HALF_COLUMN - 640.0f;
  // Rounded, the top group moves by 409 - 640 = -231 and the bottom group by 580 - 409 = 171. The
  // top bar's upper edge goes from 640 to 409 and the tab bar's lower edge from -580 to -409, the
  // two ends of the column.
  constexpr float BOTTOM_SHIFT = 580.0f - HALF_COLUMN;
  // Half the canvas width. In a 1920 by 1080 window it is 640, the column is 633.6 wide and
  // centred at 317.2, which leaves 6 units at the right edge. Its left edge is then at 0.4, and
  // the board is centred between -640 and 0.4, at -319.8.
  const float half = LYING_HEIGHT * static_cast<float>(platform::Screen::width()) /
                     static_cast<float>(std::max(platform::Screen::height(), 1)) / 2.0f;
  const float columnWidth = UPRIGHT_WIDTH * COLUMN_SCALE;
  const float columnX = half - columnWidth / 2.0f - 6.0f;
  const float boardX = (-half + columnX - columnWidth / 2.0f) / 2.0f;

  if (platform::Transform* board = root->GetTransform().Find("MapToolBoard"))
    board->SetLocalPosition({boardX, BOARD_Y, 0});
  // The box keeps the upright width of 720, so the groups can keep their x positions inside it;
  // the scale then shrinks column and groups together.
  GameObject* column = Box("LyingPanels", canvas, UPRIGHT_WIDTH, 2.0f * HALF_COLUMN, columnX, 0);
  column->GetTransform().SetLocalScale({COLUMN_SCALE, COLUMN_SCALE, 1});
  struct Move {
    const char* name;
    bool toColumn;
    float shift;
  };
  // The first two groups lie over the board, so they stay on the canvas at full scale and follow
  // the board sideways. The others go into the column with their group's shift. Entries are found
  // by object name, so renaming a box means changing it here too.
  static const Move MOVES[] = {
      {"GroupMovingPoint", false, 0},       {"GroupRotationPoint", false, 0},
      {"TopMenu", true, TOP_SHIFT},         {"TextMessageLog", true, TOP_SHIFT},
      {"OptionMenu", true, TOP_SHIFT},      {"SelectedItemInfo", true, TOP_SHIFT},
      {"GroupLayerMenu", true, TOP_SHIFT},  {"MainMenu", true, BOTTOM_SHIFT},
      {"DebugConsole", true, BOTTOM_SHIFT}, {"ObjListSelectCollectBlock", true, BOTTOM_SHIFT},
  };
  for (const Move& m : MOVES) {
    platform::Transform* t = canvas->GetTransform().Find(m.name);
    // A group that was not built is passed over.
    if (t == nullptr) continue;
    platform::RectTransform* rt = platform::RectOf(t->GetGameObject());
    // Read before the change of parent, so the new position is worked out from the upright layout.
    const platform::Vec2 at = rt->anchoredPosition();
    if (!m.toColumn) {
      rt->SetAnchoredPosition({at.x + boardX, at.y});
      continue;
    }
    // With false the local values are kept instead of the place on the screen, which lets the
    // column's scale take effect on the group.
    t->SetParent(&column->GetTransform(), false);
    rt->SetAnchoredPosition({at.x, at.y + m.shift});
  }
}

}  // namespace

// The order matters. The manager comes before the helpers that write to it, and the sprite list is
// filled before the palettes are built. The tab bar comes before the panels that go into it, and
// ArrangeLying runs last because it looks up finished objects by name. Everything hangs under the
// root, so hiding or removing the root takes the whole editor with it.
void BuildMapToolSceneObjects() {
  // The root first: it registers the scene before the panels start their load.
  GameObject* root = GameObject::Create("SceneMapTool");
  root->AddComponent<SceneMapTool>();
  BuildCamera(root);
  MapToolManager& manager =
      *GameObject::Create("MapToolManager", root)->AddComponent<MapToolManager>();
  FillSpriteRegistry(manager);
  BuildBoard(manager, root);
  GameObject* canvas = BuildCanvas(root);
  BuildTopBar(manager, canvas);
  BuildMessageLine(manager, canvas);
  BuildOptionPanel(manager, canvas);
  MapToolMainMenu* mainMenu = BuildTabBar(manager, canvas);
  BuildDebugConsole(canvas);
  BuildTabPanelsAndSections(manager, *mainMenu, canvas);
  if (Lying()) ArrangeLying(root, canvas);
}

}  // namespace quillon::gw::maptool
