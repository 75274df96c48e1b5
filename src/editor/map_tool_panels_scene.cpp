/*
 * Builds the widgets of three editor tabs and the two 9 by 9 overlays for moving and rotating
 * sections, then wires them to handlers. BuildMapToolPanels is the entry: each Build function adds
 * its component, stores it in the manager, fills the component's widget handles and attaches
 * listeners that capture a Ref and test it before calling. The manager's topMenu must be set
 * beforehand, because the Mode and Collect tabs take it over while being built. The manager's Init
 * calls for the section anchors run at the very end, when anchors and sub-menus exist.
 */
#include "editor/map_tool_panels_scene.h"

#include <string>
#include <vector>

#include "editor/map_tool_main_menu_collect.h"
#include "editor/map_tool_main_menu_drop.h"
#include "editor/map_tool_main_menu_mode.h"
#include "editor/map_tool_main_menu_slot_sub_menu_moving.h"
#include "editor/map_tool_main_menu_slot_sub_menu_rotation.h"
#include "editor/map_tool_manager.h"
#include "editor/map_tool_moving_button.h"
#include "editor/map_tool_rotation_button.h"
#include "editor/map_tool_top_menu.h"
#include "editor/map_tool_widgets.h"
#include "level/map_data.h"
#include "platform/render/graphics.h"
#include "platform/render/sprite_registry.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace quillon::gw::maptool {

using platform::GameObject;

namespace {

using plumvale::ui_layout::WHITE;
const platform::Color SUB_PANEL_COLOUR{0.16f, 0.12f, 0.26f, 0.96f};
// Bar segments, one colour per refill colour (and per bring-down kind).
const platform::Color SEGMENT_COLOURS[] = {{0.9f, 0.2f, 0.2f, 1}, {1, 0.55f, 0.1f, 1},
                                           {1, 0.9f, 0.2f, 1},    {0.3f, 0.8f, 0.3f, 1},
                                           {0.25f, 0.5f, 1, 1},   {0.65f, 0.35f, 0.9f, 1}};

// The track is the object itself and the coloured child becomes its fillRect, so the slider sizes
// the child from its value; that is why the child starts with zero size. Whole numbers are
// switched on because the sliders made here stand for cell counts, though their listeners still
// receive a float.
platform::Slider* MakeSlider(const std::string& name, GameObject* parent, float w, float x, float y,
                             float low, float high) {
  GameObject* go = Box(name, parent, w, 14, x, y);
  Fill(go, {0.35f, 0.3f, 0.45f, 1});
  GameObject* fill = Box("Fill", go, 0, 0, 0, 0);
  Fill(fill, {0.75f, 0.6f, 1, 1}, false);
  auto* slider = go->AddComponent<platform::Slider>();
  slider->fillRect = platform::RectOf(fill);
  slider->minValue = low;
  slider->maxValue = high;
  slider->wholeNumbers = true;
  return slider;
}

// The on-state mark is a strip 4 units high along the lower edge: with h = 28 it sits at y = -12
// and covers -14 to -10. An empty text leaves the label out, and a null group leaves the toggle
// independent of the others.
platform::Toggle* MakeToggle(const std::string& name, GameObject* parent, const std::string& text,
                             float w, float h, float x, float y, platform::ToggleGroup* group) {
  GameObject* go = Box(name, parent, w, h, x, y);
  Fill(go, {0.4f, 0.3f, 0.55f, 1});
  auto* toggle = go->AddComponent<platform::Toggle>();
  toggle->graphic = Fill(Box("Mark", go, w, 4, 0, -h / 2 + 2), {1, 0.85f, 0.4f, 1}, false);
  if (!text.empty()) Label(Box("Text", go, w, h, 0, 0), text, 15, INK);
  if (group != nullptr) toggle->SetGroup(group);
  return toggle;
}

// A stacked bar of `count` segments: every segment fills from the left edge, the first drawn last
// so each shows its own share on top of the ones after it.
void MakeBar(GameObject* parent, float w, float x, float y, int count,
             platform::Ref<platform::Image>* segments, platform::Ref<platform::CanvasGroup>& group,
             platform::Ref<platform::Text>& total) {
  // The caller's `segments` must have room for `count` handles, and `count` may not exceed the six
  // entries of SEGMENT_COLOURS, since both are indexed without a check.
  GameObject* bar = Box("Graph", parent, w, 14, x, y);
  Fill(bar, {0.1f, 0.08f, 0.15f, 1}, false);
  group = bar->AddComponent<platform::CanvasGroup>();
  // The loop runs backwards because later siblings are drawn over earlier ones. Segments share one
  // rectangle, so for the colours to show side by side the fill of segment i has to be a running
  // total: shares of 20% and 30% need fills of 0.2 and 0.5.
  for (int i = count - 1; i >= 0; --i) {
    auto* segment =
        Fill(Box("Segment" + std::to_string(i), bar, w, 14, 0, 0), SEGMENT_COLOURS[i], false);
    segment->type = platform::Image::Type::Filled;
    segment->fillMethod = platform::Image::FillMethod::Horizontal;
    segments[i] = segment;
  }
  // The total stands just past the bar's right end. For the Drop bar, w = 360 and x = 60 put the
  // end at 240 and the label's centre at 280; being 70 wide, the label starts at 245.
  total = Label(Box("TextTotalProb", parent, 70, 24, x + w / 2 + 40, y), "0%", 18, WHITE);
}

// ---- Drop tab ----

void BuildDrop(MapToolManager& manager, GameObject* panel) {
  // The component sits on the tab panel itself, and the manager gets its handle before the widgets
  // are filled in. The fixed arrays limit COLOR_COUNT to six: COLOURS here and SEGMENT_COLOURS in
  // MakeBar are both read up to that count.
  auto* drop = panel->AddComponent<MapToolMainMenuDrop>();
  manager.menuDrop = drop;
  platform::Ref<MapToolMainMenuDrop> self(drop);
  static const char* const COLOURS[] = {"Red", "Orange", "Yellow", "Green", "Blue", "Purple"};
  for (int i = 0; i < MapToolMainMenuDrop::COLOR_COUNT; ++i) {
    // Columns are 116 units apart and centred on the panel: column 0 is at -290 and column 5 at
    // 290. Within column 0 the icon is at -330, minus at -306, the field at -274 and plus at -242,
    // which leaves 4 units before the icon of column 1.
    const float x = -290 + 116.0f * i;
    drop->ImageBlocks[i] = Icon(Box("ImageBlock" + std::to_string(i), panel, 28, 28, x - 40, -12),
                                SpriteOr(std::string("Chip/") + COLOURS[i]));
    platform::Button* minus = MakeButton(std::to_string(i) + "L", panel, "-", 20, 28, x - 16, -12);
    drop->InputBlockProb[i] =
        MakeField("InputBlockProb" + std::to_string(i), panel, 40, x + 16, -12);
    platform::Button* plus = MakeButton(std::to_string(i) + "R", panel, "+", 20, 28, x + 48, -12);
    // Both buttons share one handler that receives nothing but the object name, so the name has to
    // carry the column and the side: "2L" is minus in column 2 and "2R" is plus. Renaming the
    // buttons changes what the handler is told. The name is captured by value because the local is
    // gone when the click comes.
    for (platform::Button* b : {minus, plus}) {
      const std::string name = b->GetGameObject()->GetName();
      b->onClick.AddListener([self, name] {
        if (self) self->OnPressControlProbButton(name);
      });
    }
    // The typed text is dropped and just the column index is passed on, so the handler has to go
    // back to InputBlockProb[i] for the value. The index matches the array slot filled above.
    drop->InputBlockProb[i]->onEndEdit.AddListener([self, i](const std::string&) {
      if (self) self->OnChangedInputText(i);
    });
  }
  // The bar writes straight into the component's ImageGraphs, so that array must hold at least
  // COLOR_COUNT handles.
  MakeBar(panel, 360, 60, 24, MapToolMainMenuDrop::COLOR_COUNT, drop->ImageGraphs.data(),
          drop->groupGraph, drop->TextTotalProb);
}

// ---- Mode tab: one group per level kind; the top bar shows the group of the level's goal ----

// The bring-down goal: the weight of each bring-down kind, how many stay on the board, the bar.
GameObject* BuildModeBringDown(MapToolMainMenuMode* mode, GameObject* panel) {
  // The group has the same size and place as the other three goal groups, and BuildMode hides them
  // together once they are built. The button names "0L", "0R" and so on repeat those of the Drop
  // tab; they do not clash, because the listeners here go to the Mode component.
  platform::Ref<MapToolMainMenuMode> self(mode);
  GameObject* bringDown = Box("ModeBringDown", panel, 700, 90, 0, 0);
  for (int i = 0; i < MapToolMainMenuMode::BRING_DOWN_KINDS; ++i) {
    const float x = -290 + 116.0f * i;
    mode->ImageBringDownObjs[i] =
        Icon(Box("ImageBringDown" + std::to_string(i), bringDown, 28, 28, x - 40, -12),
             SpriteOr("Chip/BringDownBag"));
    platform::Button* minus =
        MakeButton(std::to_string(i) + "L", bringDown, "-", 20, 28, x - 16, -12);
    mode->InputBringDownProb[i] =
        MakeField("InputBringDownProb" + std::to_string(i), bringDown, 40, x + 16, -12);
    platform::Button* plus =
        MakeButton(std::to_string(i) + "R", bringDown, "+", 20, 28, x + 48, -12);
    for (platform::Button* b : {minus, plus}) {
      const std::string name = b->GetGameObject()->GetName();
      b->onClick.AddListener([self, name] {
        if (self) self->OnPressControlProbButton(name);
      });
    }
    mode->InputBringDownProb[i]->onEndEdit.AddListener([self, i](const std::string&) {
      if (self) self->OnChangedInputText(i);
    });
  }
  Label(Box("KeepTitle", bringDown, 120, 28, 160, -12), "Keep on board", 15, WHITE);
  mode->InputFieldBringDownKeepShowObject =
      MakeField("InputFieldBringDownKeepShowObject", bringDown, 50, 260, -12);
  // Unlike the weight fields, this one hands the typed text itself to the handler, as there is a
  // single field and no index to look it up by.
  mode->InputFieldBringDownKeepShowObject->onEndEdit.AddListener([self](const std::string& text) {
    if (self) self->OnValueChangeBringDownKeepShowObject(text);
  });
  MakeBar(bringDown, 300, 30, 24, MapToolMainMenuMode::BRING_DOWN_KINDS, mode->ImageGraphs.data(),
          mode->groupGraph, mode->TextTotalProb);
  return bringDown;
}

// The rescue-versus goal: the weight of each block the boss throws.
GameObject* BuildModeRescueVS(MapToolManager& manager, MapToolMainMenuMode* mode,
                              GameObject* panel) {
  // The manager must already know its block sprites, because the icons are looked up while
  // building and are not refreshed here. bossThrowObsLists needs at least MaxBossThrowBlockCount
  // entries.
  platform::Ref<MapToolMainMenuMode> self(mode);
  GameObject* boss = Box("ModeRescueVS", panel, 700, 90, 0, 0);
  for (int i = 0; i < MapToolMainMenuMode::MaxBossThrowBlockCount; ++i) {
    const float x = -290 + 116.0f * i;
    const MapToolManager::SpriteEntry* entry =
        manager.GetBlockSprite(plumvale::MapData::bossThrowObsLists[i]);
    // The lookup may give no entry, or an entry without a sprite; either way a plain white square
    // takes the place of the icon, so the weight field still has something beside it.
    mode->ImageBossThrowObsBlocks[i] =
        Icon(Box("ImageBossThrow" + std::to_string(i), boss, 28, 28, x - 30, -12),
             entry && entry->sprite ? entry->sprite : platform::Graphics::Sprites().White());
    mode->InputBossThrowObsProb[i] =
        MakeField("InputBossThrowObsProb" + std::to_string(i), boss, 44, x + 12, -12);
    mode->InputBossThrowObsProb[i]->onEndEdit.AddListener([self, i](const std::string&) {
      if (self) self->OnChangedBossThrowProbInputText(i);
    });
  }
  return boss;
}

// A sub-level list with its buttons; `digging` picks the digging handlers.
platform::Dropdown* SubLevelList(MapToolMainMenuMode* mode, GameObject* group, bool digging) {
  // The road and digging goals use the same layout but different handlers, and `digging` is fixed
  // when the list is built. The dropdown starts without options, so they have to be supplied later
  // through the returned handle.
  platform::Ref<MapToolMainMenuMode> self(mode);
  platform::Dropdown* list = MakeDropdown(digging ? "DropDownSubLevelDigging" : "DropDownSubLevel",
                                          group, 120, 80, -12, {});
  list->onValueChanged.AddListener([self, digging](int v) {
    if (!self) return;
    if (digging)
      self->OnSelectDropDownSubLevelDiggingMode(v);
    else
      self->OnSelectDropDownSubLevel(v);
  });
  // One row per button, with a member function for each goal. A new button needs both handlers,
  // since the loop below picks one of them without testing for null.
  struct Entry {
    const char* name;
    const char* text;
    float x;
    void (MapToolMainMenuMode::*road)();
    void (MapToolMainMenuMode::*dig)();
  };
  const Entry entries[] = {
      {"ButtonPrevSubLevel", "<", 0, &MapToolMainMenuMode::OnPressButtonPrevSubLevel,
       &MapToolMainMenuMode::OnPressButtonPrevSubLevelDiggingMode},
      {"ButtonNextSubLevel", ">", 160, &MapToolMainMenuMode::OnPressButtonNextSubLevel,
       &MapToolMainMenuMode::OnPressButtonNextSubLevelDiggingMode},
      {"ButtonNewSubLevel", "New", 220, &MapToolMainMenuMode::OnPressButtonNewSubLevel,
       &MapToolMainMenuMode::OnPressButtonNewSubLevelDiggingMode},
      {"ButtonRemoveSubLevel", "Remove", 300, &MapToolMainMenuMode::OnPressButtonRemoveSubLevel,
       &MapToolMainMenuMode::OnPressButtonRemoveSubLevelDiggingMode},
  };
  for (const Entry& e : entries) {
    // The width is chosen by position: the arrows at 0 and 160 are 30 wide and flank the list,
    // which spans 20 to 140, while New and Remove are 70 wide. Moving an arrow to another x
    // without changing this test would widen it to 70.
    platform::Button* b =
        MakeButton(e.name, group, e.text, e.x == 0 || e.x == 160 ? 30 : 70, 28, e.x, -12);
    // The member pointer is copied into the listener, because `entries` lives only as long as this
    // call. It is called through the raw pointer from self.Get() once the Ref has been tested.
    auto handler = digging ? e.dig : e.road;
    b->onClick.AddListener([self, handler] {
      if (self) (self.Get()->*handler)();
    });
  }
  return list;
}

// The road goal: its sub-boards.
GameObject* BuildModeGlimmerway(MapToolMainMenuMode* mode, GameObject* panel) {
  GameObject* road = Box("ModeGlimmerway", panel, 700, 90, 0, 0);
  Label(Box("Title", road, 120, 28, -120, -12), "Sub-boards", 15, WHITE);
  mode->DropDownSubLevel = SubLevelList(mode, road, false);
  return road;
}

// The digging goal: its sub-levels and the direction the board digs in.
GameObject* BuildModeDigging(MapToolMainMenuMode* mode, GameObject* panel) {
  platform::Ref<MapToolMainMenuMode> self(mode);
  GameObject* dig = Box("ModeDigging", panel, 700, 90, 0, 0);
  mode->DropDownSubLevelDigging = SubLevelList(mode, dig, true);
  // The group component makes the four direction toggles exclusive. It lives on the digging box,
  // so it exists as long as they do.
  auto* directions = dig->AddComponent<platform::ToggleGroup>();
  static const char* const DIRECTION_NAMES[] = {"1", "2", "3", "4"};
  for (int i = 0; i < 4; ++i) {
    mode->ToggleDiggingDirections[i] =
        MakeToggle("ToggleDiggingDirection" + std::to_string(i + 1), dig, DIRECTION_NAMES[i], 34,
                   28, -310 + 40.0f * i, -12, directions);
    // Directions count from 1 while the array counts from 0: the toggle in slot 0 is named
    // ToggleDiggingDirection1 and reports 1. The new on/off state is not passed on, so the handler
    // has to read the toggle if it needs to tell the two apart.
    const int index = i + 1;
    mode->ToggleDiggingDirections[i]->onValueChanged.AddListener([self, index](bool) {
      if (self) self->OnValueChangedDiggingDirection(index);
    });
  }
  return dig;
}

void BuildMode(MapToolManager& manager, GameObject* panel) {
  // The four goal groups lie on top of each other in this panel, so at most one should be active
  // at a time. They are built active and then hidden together, which leaves the choice to the top
  // menu that receives their handles.
  auto* mode = panel->AddComponent<MapToolMainMenuMode>();
  manager.menuMode = mode;
  MapToolTopMenu* top = manager.topMenu.Get();
  GameObject* bringDown = BuildModeBringDown(mode, panel);
  GameObject* boss = BuildModeRescueVS(manager, mode, panel);
  GameObject* road = BuildModeGlimmerway(mode, panel);
  GameObject* dig = BuildModeDigging(mode, panel);
  for (GameObject* group : {bringDown, boss, road, dig}) group->SetActive(false);
  // Without a top menu the groups stay hidden, as nothing else here keeps a handle to them. The
  // pointer is read when this function runs, so a top menu assigned to the manager later would not
  // receive them.
  if (top != nullptr) {
    top->ModeSubMenuBringDown = bringDown;
    top->ModeSubMenuRescueVS = boss;
    top->ModeSubMenuGlimmerway = road;
    top->ModeSubMenuDigging = dig;
  }
}

// ---- Collect tab ----

void BuildCollect(MapToolManager& manager, GameObject* canvas, GameObject* panel) {
  // The top menu handle is copied from the manager at this moment, so it has to be set there
  // first. Goal columns are 175 units apart, starting at -260.
  auto* collect = panel->AddComponent<MapToolMainMenuCollect>();
  manager.menuCollect = collect;
  collect->topMenu = manager.topMenu;
  platform::Ref<MapToolMainMenuCollect> self(collect);
  for (int i = 0; i < MapToolMainMenuCollect::GOAL_COUNT; ++i) {
    const float x = -260 + 175.0f * i;
    // No group is passed, so several goals can be switched on at once, and the empty text leaves
    // room for the icon.
    platform::Toggle* toggle = MakeToggle("ToggleCollectBlock" + std::to_string(i), panel, "", 40,
                                          40, x - 50, -10, nullptr);
    // MakeToggle has just painted the background purple; white replaces it so that the goal icon
    // stands on a neutral square. The Image is present because Fill added it, which is why the
    // lookup is not tested.
    toggle->GetGameObject()->GetComponent<platform::Image>()->color = WHITE;
    collect->ToggleCollectBlocks[i] = toggle;
    collect->ImageBlocks[i] = Icon(Box("ImageBlock", toggle->GetGameObject(), 34, 34, 0, 0), "");
    toggle->onValueChanged.AddListener([self, i](bool) {
      if (self) self->OnChangedToggleBlocks(i);
    });
    platform::Button* minus = MakeButton(std::to_string(i) + "L", panel, "-", 20, 28, x - 16, -10);
    collect->InputCollectCount[i] =
        MakeField("InputCollectCount" + std::to_string(i), panel, 48, x + 20, -10);
    platform::Button* plus = MakeButton(std::to_string(i) + "R", panel, "+", 20, 28, x + 56, -10);
    for (platform::Button* b : {minus, plus}) {
      const std::string name = b->GetGameObject()->GetName();
      b->onClick.AddListener([self, name] {
        if (self) self->OnPressControlCountButton(name);
      });
    }
    collect->InputCollectCount[i]->onEndEdit.AddListener([self, i](const std::string&) {
      if (self) self->OnChangedInputText(i);
    });
    platform::Button* autoSet =
        MakeButton("ButtonCollectAutoSet" + std::to_string(i), panel, "Auto", 60, 22, x + 20, -40);
    // The index is enough here, because each goal has a single Auto button; the minus and plus
    // pair above needs the side as well and so passes its name.
    autoSet->onClick.AddListener([self, i] {
      if (self) self->OnPressCollectAutoSet(i);
    });
  }
  // The goal keys, opened above the tab bar while a goal is being edited.
  static const char* const KEYS[] = {"N1",  "N2",  "N3",  "N4",  "N5", "N6",  "RB",  "N0D", "B1",
                                     "O4",  "O5",  "O2",  "O1",  "J",  "N0R", "O6",  "O7",  "N0B",
                                     "N0H", "N0V", "N0L", "N0W", "O8", "N0O", "O11", "X"};
  constexpr int PER_ROW = 13;
  // The list hangs on the canvas and not on the tab panel, so hiding the Collect panel does not
  // hide it. Its visibility has to be handled through ObjListSelectCollectBlock.
  GameObject* list = Box("ObjListSelectCollectBlock", canvas, 700, 110, 0, -375);
  Fill(list, SUB_PANEL_COLOUR);
  int n = 0;
  for (const char* key : KEYS) {
    // Keys fill rows of 13 from the left, and the 26 keys make exactly two rows. For n = 14 the
    // column is 1 and the row 1, giving x = -250 and y = -25. The row relies on integer division;
    // a 27th key would start a third row at y = -75, outside the 110-high panel.
    const float x = -300 + 50.0f * (n % PER_ROW);
    const float y = 25 - 50.0f * (n / PER_ROW);
    ++n;
    // The object is named after its key, so the key can be read back from the object, and the
    // order in KEYS affects just the layout.
    GameObject* go = Box(key, list, 44, 44, x, y);
    auto* image = go->AddComponent<platform::Image>();
    const MapToolManager::SpriteEntry icon = manager.GetGoalSprite(key);
    image->sprite = icon.sprite ? icon.sprite : platform::Graphics::Sprites().White();
    image->color = icon.tint;
    image->preserveAspect = true;
    // No colour change on press: it would replace the key's own tint.
    go->AddComponent<platform::Button>()->transition = platform::Selectable::Transition::None;
    // A key without a sprite shows as a tinted white square, so its name is written on it to keep
    // it recognisable.
    if (!icon.sprite) Label(Box("Text", go, 44, 44, 0, 0), key, 14, INK);
  }
  collect->ObjListSelectCollectBlock = list;
}

// ---- Moving and rotating sections ----

// The centre of board cell (x, y) on the section overlays.
platform::Vec2 CellPoint(float cell, float x, float y) {
  // Cell (4, 4) is the middle of the 9 by 9 board and maps to the origin; y grows upwards. With
  // cell = 50, cell (8, 0) lies at (200, -200). Fractions are allowed and give the points between
  // cells: x = 0.5 lies at -175.
  return platform::Vec2{(x - 4) * cell, (y - 4) * cell};
}

// The anchors a moving section can start from: one per cell.
void BuildMovingPoints(MapToolManager& manager, GameObject* canvas, float boardCentreY,
                       float cell) {
  // The overlay covers 9 cells each way and is centred on the board, so the anchors line up with
  // the cells only if `boardCentreY` and `cell` match the board view.
  GameObject* moving = Box("GroupMovingPoint", canvas, 9 * cell, 9 * cell, 0, boardCentreY);
  manager.GroupMovingPoint = moving;
  GameObject* movingCells = Box("BoardMovingInfoInCell", moving, 9 * cell, 9 * cell, 0, 0);
  manager.BoardMovingInfoInCell = movingCells;
  for (int i = 0; i < 81; ++i) {
    // Index i runs along the rows from the lower left: 0 is cell (0, 0), 10 is cell (1, 1) and 40
    // is the centre cell (4, 4). The number also ends up in the button's name.
    const platform::Vec2 at = CellPoint(cell, static_cast<float>(i % 9), static_cast<float>(i / 9));
    GameObject* go =
        Box("MovingButton" + std::to_string(i), movingCells, cell * 0.5f, cell * 0.5f, at.x, at.y);
    Fill(go, {1, 1, 1, 0.45f});
    auto* button = go->AddComponent<MapToolMovingButton>();
    button->cellSize = cell;
    GameObject* selected = Box("SelectedGroup", go, cell, cell, 0, 0);
    button->RectTSelectedGroup = selected;
    GameObject* back = Box("SelectedBackPanel", selected, cell, cell, -cell / 2, cell / 2);
    // The pivot moves to the upper left corner, and the position is set again because it places
    // the pivot. With cell = 50 that corner is at (-25, 25), the anchor cell's own corner, so a
    // larger size extends the panel to the right and down from the anchor cell.
    platform::RectOf(back)->pivot = {0, 1};
    platform::RectOf(back)->SetAnchoredPosition({-cell / 2, cell / 2});
    button->SelectedBackPanel = Fill(back, {0.25f, 0.6f, 1, 0.35f}, false);
    GameObject* arrows = Box("DirectionGroup", selected, cell, cell, 0, 0);
    button->RectTDirectionGroup = arrows;
    // Right, Up, Left, Down: each grows from the anchor cell's centre along its own direction.
    const platform::Vec2 pivots[] = {{0, 0.5f}, {0.5f, 0}, {1, 0.5f}, {0.5f, 1}};
    for (int d = 0; d < 4; ++d) {
      const bool across = d == 0 || d == 2;
      GameObject* arrow = Box("Arrow" + std::to_string(d), arrows, across ? cell * 0.6f : 8,
                              across ? 8 : cell * 0.6f, 0, 0);
      platform::RectOf(arrow)->pivot = pivots[d];
      platform::RectOf(arrow)->SetAnchoredPosition({0, 0});
      button->ImageDirection[d] = Fill(arrow, {1, 0.85f, 0.2f, 0.9f}, false);
    }
    // The frame, back panel and arrows hang under this object, so hiding it hides the whole
    // selection while the anchor itself stays clickable.
    selected->SetActive(false);
    platform::Ref<MapToolMovingButton> ref(button);
    // The anchor keeps its see-through colour: no tint on press.
    auto* press = go->AddComponent<platform::Button>();
    press->transition = platform::Selectable::Transition::None;
    press->onClick.AddListener([ref] {
      if (ref) ref->OnClickButton();
    });
  }
}

// The anchors a rotating section turns about, from first to last on both axes; shift moves them
// from the cell centres to the corners between cells.
GameObject* RotationAnchors(GameObject* rotation, const char* name, int first, int last,
                            float shift, float cell) {
  // `last` is inclusive. Names put the row first: RotationButton2x5 is y = 2, x = 5. Both overlays
  // use the same names, so a name identifies an anchor only together with its parent.
  GameObject* parent = Box(name, rotation, 9 * cell, 9 * cell, 0, 0);
  for (int y = first; y <= last; ++y) {
    for (int x = first; x <= last; ++x) {
      const platform::Vec2 at =
          CellPoint(cell, static_cast<float>(x) - shift, static_cast<float>(y) - shift);
      GameObject* go =
          Box(std::string("RotationButton") + std::to_string(y) + "x" + std::to_string(x), parent,
              cell * 0.36f, cell * 0.36f, at.x, at.y);
      // The shift doubles as the kind of anchor: corners are orange and cell centres white, which
      // keeps the two overlays apart when they are seen together.
      Fill(go, shift > 0 ? platform::Color{1, 0.6f, 0.3f, 0.6f} : platform::Color{1, 1, 1, 0.5f});
      auto* button = go->AddComponent<MapToolRotationButton>();
      button->cellSize = cell;
      GameObject* selected = Box("SelectedGroup", go, cell, cell, 0, 0);
      Fill(selected, {1, 0.55f, 0.2f, 0.3f}, false);
      button->RectTSelectedGroup = selected;
      button->ImageRotation = Icon(Box("ImageRotation", selected, cell * 0.6f, cell * 0.6f, 0, 0),
                                   SpriteOr("Effect/MixSwirl"));
      // Slot 0 is the clockwise picture and slot 1 the other. They are the same sprite here,
      // because MapToolRotationButton::Select mirrors the image for the second direction.
      button->SpriteRotation = {SpriteOr("Effect/MixSwirl"), SpriteOr("Effect/MixSwirl")};
      selected->SetActive(false);
      platform::Ref<MapToolRotationButton> ref(button);
      auto* press = go->AddComponent<platform::Button>();
      press->transition = platform::Selectable::Transition::None;
      press->onClick.AddListener([ref] {
        if (ref) ref->OnClickButton();
      });
    }
  }
  return parent;
}

void BuildRotationPoints(MapToolManager& manager, GameObject* canvas, float boardCentreY,
                         float cell) {
  // Odd sizes turn about cells 1 to 7, as a 3 by 3 section centred on cell 0 would leave the
  // board. Even sizes turn about corners 1 to 8, which the half-cell shift puts at 0.5 to 7.5:
  // corner 1 lies between cells 0 and 1, just enough for a 2 by 2 section.
  GameObject* rotation = Box("GroupRotationPoint", canvas, 9 * cell, 9 * cell, 0, boardCentreY);
  manager.GroupRotationPoint = rotation;
  manager.BoardRotationInfoInCell =
      RotationAnchors(rotation, "BoardRotationInfoInCell", 1, 7, 0, cell);
  manager.BoardRotationInfoInGrid =
      RotationAnchors(rotation, "BoardRotationInfoInGrid", 1, 8, 0.5f, cell);
}

void BuildMovingSubMenu(MapToolManager& manager, GameObject* parent) {
  // Options run from 1 to 9, so the first option, at index 0, is size 1; the rotation menu starts
  // at 2, and its first option is size 2. The dropdown and slider for one size are separate
  // widgets, and keeping them in step is left to the handlers.
  std::vector<std::string> sizes;
  for (int i = 1; i <= 9; ++i) sizes.push_back(std::to_string(i));
  GameObject* movingMenu = Box("ObjSubMenuPanelMoving", parent, 700, 96, 0, 140);
  Fill(movingMenu, SUB_PANEL_COLOUR);
  auto* moveMenu = movingMenu->AddComponent<MapToolMainMenuSlotSubMenuMoving>();
  manager.subMenuMoving = moveMenu;
  platform::Ref<MapToolMainMenuSlotSubMenuMoving> m(moveMenu);
  auto* directionGroup = movingMenu->AddComponent<platform::ToggleGroup>();
  static const char* const DIRECTIONS[] = {"Right", "Up", "Left", "Down"};
  for (int d = 0; d < 4; ++d) {
    moveMenu->ToggleDirection[d] =
        MakeToggle(std::string("ToggleDirection") + DIRECTIONS[d], movingMenu, DIRECTIONS[d], 64,
                   28, -305 + 70.0f * d, 24, directionGroup);
    // Right starts switched on. The silent setter keeps this from counting as a user's change, so
    // no handler runs while the menu is half built.
    moveMenu->ToggleDirection[d]->SetIsOnWithoutNotify(d == 0);
    moveMenu->ToggleDirection[d]->onValueChanged.AddListener([m, d](bool) {
      if (m) m->OnChangedDirection(d);
    });
  }
  Label(Box("WidthTitle", movingMenu, 40, 28, -320, -20), "W", 16, WHITE);
  moveMenu->DropdownSizeWidth = MakeDropdown("DropdownSizeWidth", movingMenu, 50, -280, -20, sizes);
  moveMenu->SliderSizeWidth = MakeSlider("SliderSizeWidth", movingMenu, 90, -200, -20, 1, 9);
  Label(Box("HeightTitle", movingMenu, 40, 28, -130, -20), "H", 16, WHITE);
  moveMenu->DropdownSizeHeight =
      MakeDropdown("DropdownSizeHeight", movingMenu, 50, -90, -20, sizes);
  moveMenu->SliderSizeHeight = MakeSlider("SliderSizeHeight", movingMenu, 90, -10, -20, 1, 9);
  Label(Box("CountTitle", movingMenu, 70, 28, 75, -20), "Distance", 16, WHITE);
  // The distance ends at 8 because that already takes a cell from one edge of the 9-cell board to
  // the other.
  moveMenu->SliderMovingCount = MakeSlider("SliderMovingCount", movingMenu, 120, 180, -20, 1, 8);
  moveMenu->TextMovingCount =
      Label(Box("TextMovingCount", movingMenu, 40, 28, 265, -20), "", 18, WHITE);
  moveMenu->DropdownSizeWidth->onValueChanged.AddListener([m](int v) {
    if (m) m->OnChangedDropdownSizeWidth(v);
  });
  moveMenu->DropdownSizeHeight->onValueChanged.AddListener([m](int v) {
    if (m) m->OnChangedDropdownSizeHeight(v);
  });
  moveMenu->SliderSizeWidth->onValueChanged.AddListener([m](float v) {
    if (m) m->OnSliderSizeWidth(v);
  });
  moveMenu->SliderSizeHeight->onValueChanged.AddListener([m](float v) {
    if (m) m->OnSliderSizeHeight(v);
  });
  moveMenu->SliderMovingCount->onValueChanged.AddListener([m](float v) {
    if (m) m->OnSliderMovingCount(v);
  });
  movingMenu->SetActive(false);
}

void BuildRotationSubMenu(MapToolManager& manager, GameObject* parent) {
  // This menu has the same size and place as the moving one, so the two must not be open together;
  // both start hidden.
  GameObject* rotationMenu = Box("ObjSubMenuPanelRotation", parent, 700, 96, 0, 140);
  Fill(rotationMenu, SUB_PANEL_COLOUR);
  auto* rotMenu = rotationMenu->AddComponent<MapToolMainMenuSlotSubMenuRotation>();
  manager.subMenuRotation = rotMenu;
  platform::Ref<MapToolMainMenuSlotSubMenuRotation> r(rotMenu);
  // A single toggle outside any group covers both directions: on is clockwise, off the other way.
  // It starts on, which agrees with IsClockwise in MapToolRotationButton. The handler gets no
  // argument and has to read the toggle.
  rotMenu->ToggleClockwise =
      MakeToggle("ToggleClockwise", rotationMenu, "Clockwise", 110, 28, -270, 0, nullptr);
  rotMenu->ToggleClockwise->SetIsOnWithoutNotify(true);
  rotMenu->ToggleClockwise->onValueChanged.AddListener([r](bool) {
    if (r) r->OnChangedDirection();
  });
  std::vector<std::string> squares;
  for (int i = 2; i <= 9; ++i) squares.push_back(std::to_string(i));
  Label(Box("SizeTitle", rotationMenu, 50, 28, -150, 0), "Size", 16, WHITE);
  rotMenu->DropdownSizeWidth = MakeDropdown("DropdownSizeWidth", rotationMenu, 50, -95, 0, squares);
  // A rotating section is square, so one size serves width and height. The range 2 to 9 matches
  // the dropdown's options; change both together.
  rotMenu->SliderSizeWidth = MakeSlider("SliderSizeWidth", rotationMenu, 140, 30, 0, 2, 9);
  rotMenu->DropdownSizeWidth->onValueChanged.AddListener([r](int v) {
    if (r) r->OnChangedDropdownSizeWidth(v);
  });
  rotMenu->SliderSizeWidth->onValueChanged.AddListener([r](float v) {
    if (r) r->OnSliderSizeWidth(v);
  });
  rotationMenu->SetActive(false);
}

void BuildSections(MapToolManager& manager, GameObject* canvas, float boardCentreY, float cell,
                   GameObject* slotPanel) {
  // Without a Slot panel the sub-menus go onto the canvas, so the manager's handles to them are
  // filled either way.
  BuildMovingPoints(manager, canvas, boardCentreY, cell);
  BuildRotationPoints(manager, canvas, boardCentreY, cell);
  // The sub-menus open above the tab bar from the Slot tab.
  GameObject* parent = slotPanel != nullptr ? slotPanel : canvas;
  BuildMovingSubMenu(manager, parent);
  BuildRotationSubMenu(manager, parent);
  // These come last because the manager's handles to the overlays and sub-menus are set by the
  // four calls above; run earlier, they would find those handles unfilled.
  manager.InitMovingButton();
  manager.InitRotationButton();
}

}  // namespace

void BuildMapToolPanels(MapToolManager& manager, GameObject* canvas, float boardCentreY, float cell,
                        const std::array<GameObject*, MapToolMainMenu::MENU_COUNT>& tabPanels) {
  // The enum value is used directly as the array index, so the order of `tabPanels` must follow
  // MenuType.
  auto panel = [&](MapToolMainMenu::MenuType type) { return tabPanels[static_cast<int>(type)]; };
  // A tab whose panel is null is skipped, and its handle in the manager is left as it was. The
  // section overlays are built regardless, since they belong to the board and not to a tab.
  if (GameObject* drop = panel(MapToolMainMenu::MenuType::Drop)) BuildDrop(manager, drop);
  if (GameObject* mode = panel(MapToolMainMenu::MenuType::Mode)) BuildMode(manager, mode);
  if (GameObject* collect = panel(MapToolMainMenu::MenuType::Collect))
    BuildCollect(manager, canvas, collect);
  BuildSections(manager, canvas, boardCentreY, cell, panel(MapToolMainMenu::MenuType::Slot));
}

}  // namespace quillon::gw::maptool
