/*
 * Builds the editor's item palettes in code, as game objects under the tab panels of the main
 * menu. BuildMapToolPalettes first completes the manager's sprite list, then fills the Slot,
 * Direction, Block, Obstacle and Collect tabs. Their palettes go through MakePalette, which turns
 * a list of keys into items; a key serves as object name, sprite lookup and source of the caption.
 * Panels that open on demand are built at the same time, left inactive and handed to the palette
 * or manager that uses them. Listeners hold Refs and test them before each use.
 */
#include "editor/map_tool_palettes_scene.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/map_tool_board_input.h"
#include "editor/map_tool_generator_menu.h"
#include "editor/map_tool_main_menu.h"
#include "editor/map_tool_manager.h"
#include "editor/map_tool_select_object.h"
#include "editor/map_tool_widgets.h"
#include "platform/render/graphics.h"
#include "platform/render/sprite_registry.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_mask.h"

namespace quillon::gw::maptool {

using platform::GameObject;
using MenuType = MapToolMainMenu::MenuType;
using Keys = std::vector<std::string>;

namespace {

// Side of a palette item in view units. The grid cells, the drop direction groups and the
// selection frame (4 larger) are sized from it.
constexpr float ITEM = 40;
const platform::Color PANEL{0.2f, 0.16f, 0.3f, 0.96f};
const platform::Color CAPTION{1, 0.95f, 0.6f, 1};  // light, over dark panels and art
// Every figure size the board can hold, width then height.
constexpr const char* RESCUE_FIGURES[] = {"RB12", "RB21", "RB24", "RB42",
                                          "RB36", "RB63", "RB48", "RB84"};

// Keys without art of their own show a picture that stands for them.
void RegisterExtraSprites(MapToolManager& manager) {
  platform::SpriteRegistry& sprites = platform::Graphics::Sprites();
  auto add = [&](const std::string& key, const std::string& path) {
    // A key that is already in the list keeps its entry, so these pictures only fill gaps.
    if (manager.dicSpriteBlockList.contains(key)) return;
    MapToolManager::SpriteEntry entry;
    // Absent art still makes an entry, with a null sprite; Item then falls back to an opener
    // picture or to the key as text.
    if (sprites.Exists(path)) entry.sprite = sprites.Get(path);
    // The name is what follows the last slash: "Block/Knot2" gives "Knot2". Without a slash,
    // find_last_of returns npos, and npos + 1 wraps to 0, so "H" stays whole.
    entry.name = path.substr(path.find_last_of('/') + 1);
    manager.dicSpriteBlockList[key] = std::move(entry);
  };
  add("SLOT", "Board/Tile");
  add("Eraser", "UI/ButtonClose");
  // The four directions share one arrow picture; BuildDirectionPalette turns it for each of them.
  for (const char* d : {"DD", "DR", "DL", "DU"}) add(d, "Board/StrawArrow");
  for (int n = 1; n <= 4; ++n) {
    add("RI" + std::to_string(n), "Board/DropWall");
    add("TN" + std::to_string(n), "Board/Frame");
    add("KNOT." + std::to_string(n), "Block/Knot" + std::to_string(n));
  }
  // The straight ribbons are drawn by the pictures the knot rule knows them by.
  add("RBN01", "H");
  add("RBN02", "V");
  for (int n = 3; n <= 6; ++n) add("RBN0" + std::to_string(n), "Block/Connection");
  for (int n = 0; n < 3; ++n)
    add("O8.H" + std::to_string(n + 1), "Block/CrackerLv" + std::to_string(n + 1));
  add("O8", "Block/CrackerLv1");
  add("O11", "Block/DrinkRed1");
  add("O13", "Block/NumberChocolate1");
  add("RB", "Block/GingermanFriend");
  // The figures share one picture, so their captions have to carry the size.
  for (const char* rb : RESCUE_FIGURES) add(rb, "Block/GingermanFriend");
  // The yarn's picture carries the name the cloth-button rule looks for.
  auto yarn = manager.dicSpriteBlockList.find("YARN");
  if (yarn != manager.dicSpriteBlockList.end()) yarn->second.name = "yarn";
  // Only the sprite is replaced. An entry made by add above keeps the name "H" or "V" that it took
  // from its path, while the palette shows the connection picture.
  auto h = manager.dicSpriteBlockList.find("RBN01");
  if (h != manager.dicSpriteBlockList.end() && sprites.Exists("Block/Connection"))
    h->second.sprite = sprites.Get("Block/Connection");
  auto v = manager.dicSpriteBlockList.find("RBN02");
  if (v != manager.dicSpriteBlockList.end() && sprites.Exists("Block/Connection"))
    v->second.sprite = sprites.Get("Block/Connection");
}

// The items that open a sub-palette or a sub-menu paint nothing themselves, so they are no
// sprite keys; their picture shows what they open.
std::shared_ptr<platform::Sprite> OpenerPicture(const std::string& key) {
  static const std::map<std::string, std::string> PICTURES = {
      {"ImgRail", "Board/DropWall"},         {"ImgTunnel", "Board/Frame"},
      {"ImgRibbon", "Block/RibbonStraight"}, {"ImgYarn", "Block/YarnLine"},
      {"Moving", "Board/StrawArrow"},        {"Rotation", "Effect/MixSwirl"}};
  auto it = PICTURES.find(key);
  platform::SpriteRegistry& sprites = platform::Graphics::Sprites();
  // Null covers both a key that opens nothing and art that is not there; Item then writes the key
  // as text.
  if (it == PICTURES.end() || !sprites.Exists(it->second)) return nullptr;
  return sprites.Get(it->second);
}

// One palette item: named by its key, its key's picture (or its name as text) and a trigger.
GameObject* Item(MapToolManager& manager, GameObject* parent, const std::string& key) {
  // The key becomes the object's name. CaptionSharedPictures and BuildSlotPalette find items by
  // that name, so changing it breaks both lookups.
  GameObject* go = Box(key, parent, ITEM, ITEM, 0, 0);
  platform::Image* image = Fill(go, {0.95f, 0.93f, 0.98f, 1});
  const MapToolManager::SpriteEntry* entry = manager.GetBlockSprite(key);
  if (entry != nullptr && entry->sprite) {
    image->sprite = entry->sprite;
    image->color = entry->tint;
    image->preserveAspect = true;
  } else if (auto picture = OpenerPicture(key)) {
    // The label below drops a leading "Img": "ImgRail" reads "Rail", while "Moving" has no such
    // prefix and is shown whole.
    image->sprite = picture;
    image->color = {1, 1, 1, 1};
    image->preserveAspect = true;
    // Opened, not painted: the name says which.
    Label(Box("Text", go, ITEM, 12, 0, -14), key.rfind("Img", 0) == 0 ? key.substr(3) : key, 10,
          CAPTION)
        ->raycastTarget = false;
  } else {
    // With no picture at all, the key fills the item so that it can still be recognised.
    Label(Box("Text", go, ITEM, ITEM, 0, 0), key, 11, INK);
  }
  go->AddComponent<MapToolPointerTrigger>();
  return go;
}

// The short text under an item that shares its picture with others: what tells them apart.
std::string Caption(const std::string& key) {
  // True when at least one character is left from the given position and all of them are digits,
  // so a bare "RB" or "TN" does not count as numbered. The lambda takes unsigned char because
  // isdigit is undefined for negative values.
  auto digits = [](const std::string& k, std::size_t from) {
    return from < k.size() && std::all_of(k.begin() + static_cast<long>(from), k.end(),
                                          [](unsigned char c) { return std::isdigit(c) != 0; });
  };
  // "RB24" becomes "2x4". The digit test keeps out four-letter keys that merely start with RB, and
  // the length test keeps the two index reads in range.
  if (key.size() == 4 && key.rfind("RB", 0) == 0 && digits(key, 2))
    return std::string(1, key[2]) + "x" + key[3];  // a rescue figure's size
  // Going through an integer drops the leading zero: "RBN03" becomes "3".
  if (key.rfind("RBN", 0) == 0 && digits(key, 3)) return std::to_string(std::stoi(key.substr(3)));
  // The K keeps knots apart from ribbons in the same palette: "KNOT.2" gives "K2" where "RBN02"
  // gives "2".
  if (key.rfind("KNOT.", 0) == 0 && digits(key, 5)) return "K" + key.substr(5);
  if (key.rfind("CBTN.", 0) == 0 && digits(key, 5)) return key.substr(5);
  if ((key.rfind("RI", 0) == 0 || key.rfind("TN", 0) == 0) && digits(key, 2)) return key.substr(2);
  if (key == "GateEnter") return "In";
  if (key == "GateExit") return "Out";
  // Keys that match no rule, such as "O13.4", are shown in full.
  return key;
}

// Items of one palette whose pictures are the same are captioned, so each can be told apart.
void CaptionSharedPictures(MapToolManager& manager, GameObject* layout, const Keys& keys) {
  // Pictures are told apart by their art's name: each lookup may hand out its own sprite object.
  auto pictureOf = [&](const std::string& key) -> std::string {
    const MapToolManager::SpriteEntry* entry = manager.GetBlockSprite(key);
    return entry != nullptr && entry->sprite ? entry->sprite->name : std::string();
  };
  // Pictures are counted over the whole palette before any caption is made, since the first item
  // of a shared picture needs one as well. If TN1 to TN4 show the same art, its count is 4 and
  // they are captioned 1 to 4.
  std::map<std::string, int> uses;
  for (const std::string& key : keys)
    if (const std::string picture = pictureOf(key); !picture.empty()) ++uses[picture];
  for (const std::string& key : keys) {
    const std::string picture = pictureOf(key);
    // Items whose key has no sprite are passed over; Item has already given them a label.
    if (picture.empty() || uses[picture] < 2) continue;
    // The search goes by object name, so the items must exist before this function runs.
    platform::Transform* found = layout->GetTransform().Find(key);
    if (found == nullptr) continue;
    // At the top: the message lines lie over the lower edge of the sub-palettes.
    Label(Box("Caption", found->GetGameObject(), ITEM, 14, 0, 13), Caption(key), 12, CAPTION)
        ->raycastTarget = false;
  }
}

// A palette: a row of items (wrapping to a second row) and its selection frame.
template <class Palette>
Palette* MakePalette(MapToolManager& manager, GameObject* host, MenuType type, const Keys& keys,
                     float y = 0, float height = 84) {
  // A line holds 16 items, since 16 * 40 + 15 * 3 = 685 fits in 690. The default height of 84
  // takes two lines, 2 * 40 + 3 = 83.
  GameObject* layout = Box("Items", host, 690, height, 0, y);
  auto* grid = layout->AddComponent<platform::GridLayoutGroup>();
  grid->cellSize = {ITEM, ITEM};
  grid->spacing = {3, 3};
  for (const std::string& key : keys) Item(manager, layout, key);
  CaptionSharedPictures(manager, layout, keys);
  // The component sits on the host, while the items are children of the layout object it points
  // to.
  auto* palette = host->AddComponent<Palette>();
  palette->layoutGroup = layout;
  palette->menuType = type;
  GameObject* frame = Box("SelectedFrame", layout, ITEM + 4, ITEM + 4, 0, 0);
  // The frame is a child of the grid so that it shares the items' coordinates, but it must not
  // take up a cell or it would shift the layout.
  frame->AddComponent<platform::LayoutElement>()->ignoreLayout = true;
  // It lies over the selected item, so it must let the pointer through to it.
  Fill(frame, {1, 0.85f, 0.3f, 0.45f})->raycastTarget = false;
  frame->SetActive(false);
  palette->ObjSelectedObject = frame;
  return palette;
}

// A sub-palette above the tab bar, hidden until its item opens it.
template <class Palette>
GameObject* SubPalette(MapToolManager& manager, GameObject* tabPanel, const std::string& name,
                       MenuType type, const Keys& keys) {
  GameObject* panel = Box(name, tabPanel, 700, 50, 0, 125);
  Fill(panel, PANEL);
  // A height of 44 leaves room for one line of 40-unit items.
  MakePalette<Palette>(manager, panel, type, keys, 0, 44);
  panel->SetActive(false);
  // The caller gets the panel and not the palette component, because hiding the palette has to
  // hide the background with it.
  return panel;
}

// Row factory for the generator menu, which receives it as rowTemplate. The row starts blank: its
// number is empty and its block pictures are hidden.
GeneratorDropList* MakeDropRow(GameObject* parent) {
  // The list content lays the rows out, two to a line.
  GameObject* row = Box("GeneratorDropList", parent, 232, 30, 0, 0);
  Fill(row, {0.3f, 0.25f, 0.4f, 1});
  auto* list = row->AddComponent<GeneratorDropList>();
  list->TextGeneratorIndex = Label(Box("No", row, 22, 28, -104, 0), "", 15, {1, 1, 1, 1});
  for (int e = 0; e < GeneratorDropList::ENTRY_COUNT; ++e) {
    // Frames are 28 wide and 29 apart, which leaves a gap of 1: entry 0 is centred at -76, entry 2
    // at -18.
    GameObject* frame = Box("Entry" + std::to_string(e), row, 28, 28, -76 + 29.0f * e, 0);
    list->ImageDropFrames[e] = Fill(frame, {1, 1, 1, 0.8f});
    auto* button = frame->AddComponent<platform::Button>();
    platform::Ref<GeneratorDropList> self(list);
    // The index is captured by value, as the loop variable is gone by the time of a click. The Ref
    // is tested because the listener must not call into a list that no longer exists.
    button->onClick.AddListener([self, e] {
      if (self) self->OnPressSelectDropBlockButton(e);
    });
    auto* image = Box("Block", frame, 24, 24, 0, 0)->AddComponent<platform::Image>();
    // The picture covers most of the button, so it must not catch clicks meant for the frame.
    image->raycastTarget = false;
    image->preserveAspect = true;
    // An inactive picture stands for an empty entry; the list gets a reference to it to fill
    // later.
    image->GetGameObject()->SetActive(false);
    list->ImageDropBlocks[e] = image;
  }
  return list;
}

// Row factory for the special generator menu: one number field per name in blockListNames, with a
// running number and a total at the left edge.
GeneratorSpecialDropList* MakeSpecialRow(GameObject* parent) {
  GameObject* row = Box("GeneratorSpecialDropList", parent, 700, 60, 0, 0);
  Fill(row, {0.3f, 0.25f, 0.4f, 1});
  auto* list = row->AddComponent<GeneratorSpecialDropList>();
  list->TextGeneratorIndex = Label(Box("No", row, 30, 30, -335, 12), "", 16, {1, 1, 1, 1});
  list->TextTotalProb = Label(Box("Total", row, 40, 30, -335, -14), "0", 16, {1, 0, 0, 1});
  const auto& names = MapToolGeneratorSpecialMenu::blockListNames;
  for (int i = 0; i < static_cast<int>(names.size()); ++i) {
    const std::string key(names[i]);
    // Fourteen fields go on a line. The remainder picks the column and the integer division the
    // line: field 0 is at (-290, 14), field 13 at (308, 14) and field 15 at (-244, -14).
    GameObject* item = Box(key, row, 44, 26, -290 + 46.0f * (i % 14), 14 - 28.0f * (i / 14));
    Fill(item, {0.95f, 0.93f, 0.98f, 1});
    auto* field = item->AddComponent<platform::InputField>();
    field->contentType = platform::InputField::ContentType::IntegerNumber;
    // Three characters hold weights up to 999.
    field->characterLimit = 3;
    // The chip the weight is for, beside the typed number.
    GameObject* pictureBox = Box("Chip", item, 18, 18, -12, 0);
    // A row factory is given only its parent, so the manager has to come from Instance().
    const MapToolManager::SpriteEntry* entry = MapToolManager::Instance().GetBlockSprite(key);
    if (entry != nullptr && entry->sprite) {
      platform::Image* picture = Icon(pictureBox, entry->sprite);
      picture->color = entry->tint;
      picture->raycastTarget = false;
    } else {
      Label(pictureBox, key, 7, INK)->raycastTarget = false;
    }
    field->textComponent = Label(Box("Text", item, 24, 24, 9, 0), "", 12, INK);
    auto* weight = item->AddComponent<GeneratorSpecialDropItems>();
    weight->inputField = field;
    platform::Ref<GeneratorSpecialDropItems> self(weight);
    // The weight is handed over when editing ends, not at each typed character.
    field->onEndEdit.AddListener([self](const std::string& text) {
      if (self) self->OnEndEdit(text);
    });
  }
  return list;
}

// The tab's panel; a palette takes the place of its caption.
GameObject* TabPanel(MapToolMainMenu& mainMenu, MenuType type) {
  // The tab type is the index into tabPanels, so the enum order and the array must agree. A null
  // panel is passed on and the caller skips that tab. Drop, Mode and Collect keep their title, as
  // no palette is laid over it.
  GameObject* panel = mainMenu.tabPanels[static_cast<int>(type)].Get();
  if (panel != nullptr && type != MenuType::Drop && type != MenuType::Mode &&
      type != MenuType::Collect)
    for (platform::Transform* child : panel->GetTransform().Children())
      if (child->GetGameObject()->GetName() == "Title") child->GetGameObject()->SetActive(false);
  return panel;
}

// Selected-item box and layer toggles, above the board on the left.
void BuildSelectedItemAndLayers(MapToolManager& manager, GameObject* canvas) {
  GameObject* info = Box("SelectedItemInfo", canvas, 56, 56, -320, 330);
  manager.ObjSelectedItemInfo = info;
  auto* shown = Fill(info, {1, 1, 1, 1});
  shown->preserveAspect = true;
  shown->raycastTarget = false;
  manager.ImageSelectedItemInfo = shown;
  // Nothing is selected at the start, so the box stays hidden; the manager keeps the object and
  // its image to show a choice.
  info->SetActive(false);
  GameObject* layers = Box("GroupLayerMenu", canvas, 240, 30, -160, 330);
  manager.ObjGroupLayerMenu = layers;
  platform::Ref<MapToolManager> self(&manager);
  const char* const LAYER_NAMES[] = {"Direction", "Rescue"};
  for (int i = 0; i < 2; ++i) {
    GameObject* go =
        Box(std::string("Layer") + LAYER_NAMES[i], layers, 110, 28, -60 + 120.0f * i, 0);
    Fill(go, {0.4f, 0.3f, 0.55f, 1});
    auto* toggle = go->AddComponent<platform::Toggle>();
    toggle->graphic = Fill(Box("Mark", go, 110, 4, 0, -12), {1, 0.85f, 0.4f, 1});
    Label(Box("Text", go, 110, 28, 0, 0), LAYER_NAMES[i], 15, INK);
    // Both layers start switched on, and the mark is set without running the handlers below.
    toggle->SetIsOnWithoutNotify(true);
    toggle->onValueChanged.AddListener([self, i](bool on) {
      if (!self) return;
      // The index follows LAYER_NAMES, 0 for Direction and 1 for Rescue; a change of order there
      // needs the same change in this test.
      if (i == 0)
        self->ToggleShowDirectionLayer(on);
      else
        self->ToggleShowRescueBearLayer(on);
    });
  }
}

void BuildSlotPalette(MapToolManager& manager, GameObject* panel) {
  platform::Ref<MapToolManager> self(&manager);
  auto* palette = MakePalette<MapToolSelectObjectTabSlot>(
      manager, panel, MenuType::Slot, {"SLOT", "B1", "B2", "J", "MK", "Rotation", "Moving"});
  // The two items that open sub-menus are picked out by name, because MakePalette returns the
  // palette and not its single items.
  for (platform::Transform* child : palette->layoutGroup->GetTransform().Children()) {
    GameObject* item = child->GetGameObject();
    if (item->GetName() == "Rotation") palette->ObjSubMenuItemRotation = item;
    if (item->GetName() == "Moving") palette->ObjSubMenuItemMoving = item;
  }
  platform::Button* all = MakeButton("ButtonAllBackTile", panel, "All B2", 120, 36, 280, -10);
  all->onClick.AddListener([self] {
    if (self) self->OnPressOptionAllBackTile();
  });
}

// The generator panels of the Direction tab, over the lower board while open.
void BuildGeneratorMenu(MapToolManager& manager, GameObject* panel,
                        MapToolSelectObjectTabDirection* palette) {
  GameObject* fixed = Box("GeneratorMenu", panel, 700, 240, 0, 220);
  Fill(fixed, PANEL);
  auto* generatorMenu = fixed->AddComponent<MapToolGeneratorMenu>();
  // Fourteen generators show at a time; the wheel brings the others into the window.
  GameObject* rowWindow = Box("GeneratorView", fixed, 472, 228, -110, 0);
  rowWindow->AddComponent<platform::RectMask2D>();
  // The fill is invisible, but it gives the window a surface for the pointer, so the wheel also
  // works between the rows.
  Fill(rowWindow, {0, 0, 0, 0});
  GameObject* rows = Box("GeneratorList", rowWindow, 472, 228, 0, 0);
  auto* rowGrid = rows->AddComponent<platform::GridLayoutGroup>();
  rowGrid->cellSize = {232, 30};
  rowGrid->spacing = {4, 2};
  rowGrid->constraint = platform::GridLayoutGroup::Constraint::FixedColumnCount;
  rowGrid->constraintCount = 2;
  auto* rowScroll = rowWindow->AddComponent<MapToolScrollView>();
  rowScroll->content = rows;
  // One wheel step is one line: a cell of 30 plus the spacing of 2. A change to the grid's cell
  // height or spacing has to be carried over to this number.
  rowScroll->step = 32;
  rowScroll->spacing = rowGrid->spacing.y;
  rowScroll->columns = 2;
  generatorMenu->ObjGeneratorListContent = rows;
  GameObject* chips = Box("BlockList", fixed, 216, 228, 240, 0);
  auto* grid = chips->AddComponent<platform::GridLayoutGroup>();
  grid->cellSize = {34, 34};
  grid->spacing = {2, 2};
  // The list comes to 28 chips: RA, four kinds for each of six numbers, and three N0 keys. Six
  // chips of 34 with gaps of 2 fit a width of 216, which makes five lines.
  Keys chipKeys = {"RA"};
  for (int c = 1; c <= 6; ++c)
    for (const char* kind : {"", "H", "V", "B"}) chipKeys.push_back("N" + std::to_string(c) + kind);
  for (const char* k : {"N0W", "N0L", "N0R"}) chipKeys.push_back(k);
  for (const std::string& key : chipKeys) {
    GameObject* item = Item(manager, chips, key);
    // A colour change on press would wash out the tint of the special chips.
    item->AddComponent<platform::Button>()->transition = platform::Selectable::Transition::None;
  }
  generatorMenu->ObjBlockListContent = chips;
  // No rows are made at this point; the menu gets the function to build them with.
  generatorMenu->rowTemplate = MakeDropRow;
  fixed->SetActive(false);
  // The manager gets the menu component, while the palette gets the GameObject that is switched on
  // and off.
  manager.generatorMenu = generatorMenu;
  palette->generatorMenu = fixed;
}

void BuildGeneratorSpecialMenu(MapToolManager& manager, GameObject* panel,
                               MapToolSelectObjectTabDirection* palette) {
  GameObject* special = Box("GeneratorSpecialMenu", panel, 720, 196, 0, 198);
  Fill(special, PANEL);
  auto* specialMenu = special->AddComponent<MapToolGeneratorSpecialMenu>();
  // Three rows show at a time; the wheel brings the others into the window.
  GameObject* window = Box("GeneratorSpecialView", special, 704, 190, 0, 0);
  window->AddComponent<platform::RectMask2D>();
  Fill(window, {0, 0, 0, 0});
  GameObject* specialRows = Box("GeneratorSpecialList", window, 704, 190, 0, 0);
  auto* specialGrid = specialRows->AddComponent<platform::VerticalLayoutGroup>();
  specialGrid->spacing = 3;
  auto* scroll = window->AddComponent<MapToolScrollView>();
  scroll->content = specialRows;
  // A row of 60 plus the spacing of 3 makes one step. Three rows need 3 * 60 + 2 * 3 = 186 of the
  // 190 units in the window.
  scroll->step = 63;
  scroll->spacing = specialGrid->spacing;
  specialMenu->ObjGeneratorListContent = specialRows;
  specialMenu->rowTemplate = MakeSpecialRow;
  special->SetActive(false);
  manager.generatorSpecialMenu = specialMenu;
  palette->generatorSpecialMenu = special;
}

void BuildDirectionPalette(MapToolManager& manager, GameObject* panel) {
  // The thirteen keys form the first cells of the grid; the four direction groups added below
  // follow them, so the seventeenth cell wraps to the second line.
  auto* palette = MakePalette<MapToolSelectObjectTabDirection>(
      manager, panel, MenuType::Direction,
      {"Eraser", "G", "GS", "GateEnter", "GateExit", "BDS", "BDE", "ImgRail", "ImgTunnel",
       "ImgRibbon", "ImgYarn", "Tutorial", "Safe"});
  // The drop directions, each in a group with its lock toggle.
  const char* const DIRS[] = {"DD", "DR", "DL", "DU"};
  for (int d = 0; d < 4; ++d) {
    // The group takes the grid cell in place of the item, so the arrow can be turned without
    // turning its lock. The groups come after MakePalette has made its captions, so the arrows get
    // none and are told apart by their angle.
    GameObject* group =
        Box("GroupDirection" + std::to_string(d), palette->layoutGroup.Get(), ITEM, ITEM, 0, 0);
    GameObject* item = Item(manager, group, DIRS[d]);
    // The picture is used unturned for DD; DR is turned by 90 degrees, DL by -90 and DU by 180.
    // The order has to match DIRS.
    item->GetTransform().SetLocalRotation(d == 0   ? 0.0f
                                          : d == 1 ? 90.0f
                                          : d == 2 ? -90.0f
                                                   : 180.0f);
    // Icons are appended in the order of DIRS, so the position in this list is the same d that the
    // lock listener passes on.
    palette->ImageDropIcons.emplace_back(item);
    GameObject* lockObject = Box("Lock", group, 14, 14, 14, -14);
    Fill(lockObject, {0.3f, 0.3f, 0.3f, 1});
    auto* lock = lockObject->AddComponent<platform::Toggle>();
    lock->graphic = Fill(Box("Mark", lockObject, 10, 10, 0, 0), {1, 0, 0, 1});
    lock->SetIsOnWithoutNotify(false);
    platform::Ref<MapToolSelectObjectTabDirection> dir(palette);
    // The new toggle state is ignored; the palette is told which direction changed.
    lock->onValueChanged.AddListener([dir, d](bool) {
      if (dir) dir->OnValueChangedDropLock(d);
    });
  }
  palette->ObjListRail = SubPalette<MapToolSelectObjectSubMenuRail>(
      manager, panel, "ListRail", MenuType::Direction, {"Rail", "RI1", "RI2", "RI3", "RI4"});
  palette->ObjListTunnel = SubPalette<MapToolSelectObjectSubMenuTunnel>(
      manager, panel, "ListTunnel", MenuType::Direction, {"TN1", "TN2", "TN3", "TN4"});
  palette->ObjListRibbon = SubPalette<MapToolSelectObjectSubMenuRibbon>(
      manager, panel, "ListRibbon", MenuType::Direction,
      {"RBN01", "RBN02", "RBN03", "RBN04", "RBN05", "RBN06", "KNOT.1", "KNOT.2", "KNOT.3"});
  // The yarn list runs on the same palette class as the ribbons, with other keys.
  palette->ObjListYarn = SubPalette<MapToolSelectObjectSubMenuRibbon>(
      manager, panel, "ListYarn", MenuType::Direction, {"YARN", "CBTN.1", "CBTN.2", "CBTN.3"});
  BuildGeneratorMenu(manager, panel, palette);
  BuildGeneratorSpecialMenu(manager, panel, palette);
}

void BuildBlockPalette(MapToolManager& manager, GameObject* panel) {
  Keys keys = {"Eraser"};
  // Each number gives four neighbouring keys: N1, N1H, N1V and N1B for the first. With the eraser
  // and the six keys after the loop that makes 31 items, which fill two lines of 16 and 15.
  for (int c = 1; c <= 6; ++c)
    for (const char* kind : {"", "H", "V", "B"}) keys.push_back("N" + std::to_string(c) + kind);
  for (const char* k : {"N0W", "N0D", "N0L", "N0O", "N0R", "E"}) keys.push_back(k);
  MakePalette<MapToolSelectObject>(manager, panel, MenuType::Block, keys);
}

void BuildObstaclePalette(MapToolManager& manager, GameObject* panel) {
  // The returned palette is kept because the parameter fields and the three sub-palettes below are
  // attached to it.
  auto* palette = MakePalette<MapToolSelectObjectObstacle>(
      manager, panel, MenuType::Obstacle,
      {"Eraser", "WH", "WV", "O1", "O2.1", "O2.2", "O2.3", "O3.1", "O4", "O5", "O6", "O7", "O8",
       "O9", "O10", "O11", "O12", "O13"});
  manager.obsMenu = palette;
  // This panel has the same place and size as the sub-palettes of the tab, so showing it together
  // with one of them would make them overlap.
  GameObject* params = Box("SubParamList", panel, 700, 50, 0, 125);
  Fill(params, PANEL);
  for (int i = 0; i < 2; ++i) {
    // Title and field are appended in the same pass, so the same index finds both in their lists.
    // Pair 0 is centred at -280 and -140, pair 1 at 20 and 160.
    palette->TextTitleParams.emplace_back(
        Label(Box("Title" + std::to_string(i), params, 120, 40, -280 + 300.0f * i, 0), "", 16,
              {1, 1, 1, 1}));
    GameObject* f = Box("Param" + std::to_string(i), params, 120, 36, -140 + 300.0f * i, 0);
    Fill(f, {0.95f, 0.93f, 0.98f, 1});
    auto* field = f->AddComponent<platform::InputField>();
    // The fields take whole numbers only.
    field->contentType = platform::InputField::ContentType::IntegerNumber;
    field->textComponent = Label(Box("Text", f, 110, 34, 0, 0), "", 16, INK);
    palette->InputFieldParams.emplace_back(field);
  }
  params->SetActive(false);
  palette->MapToolSubParamList = params;
  palette->ListCement = SubPalette<MapToolSelectObjectSubMenuCement>(
      manager, panel, "ListCement", MenuType::Obstacle, {"O8.H1", "O8.H2", "O8.H3"});
  Keys chocolates;
  // Seven keys counted from zero, O13.0 to O13.6.
  for (int n = 0; n < 7; ++n) chocolates.push_back("O13." + std::to_string(n));
  palette->ListNumberChocolate = SubPalette<MapToolSelectObjectSubMenuNumberChocolate>(
      manager, panel, "ListNumberChocolate", MenuType::Obstacle, chocolates);
  Keys drinks;
  // The outer number changes slowest, so the three H keys of one number stand together: O11.1.H1,
  // O11.1.H2, O11.1.H3, then O11.2.H1, and so on up to 18 keys.
  for (int c = 1; c <= 6; ++c)
    for (int h = 1; h <= 3; ++h)
      drinks.push_back("O11." + std::to_string(c) + ".H" + std::to_string(h));
  palette->ListSpriteDrink = SubPalette<MapToolSelectObjectSubMenuSpriteDrink>(
      manager, panel, "ListSpriteDrink", MenuType::Obstacle, drinks);
}

// The Collect tab's palette: the rescue figures.
void BuildCollectPalette(MapToolManager& manager, GameObject* panel) {
  // The palette gets a host of its own above the tab bar, because this tab keeps its title. Unlike
  // the sub-palettes it is not hidden, so it shows whenever its tab panel does.
  GameObject* host = Box("RescueFigures", panel, 700, 50, 0, 125);
  Fill(host, PANEL);
  Keys keys = {"Eraser"};
  // The eraser and the eight figures make nine items, which fit on one line.
  keys.insert(keys.end(), std::begin(RESCUE_FIGURES), std::end(RESCUE_FIGURES));
  MakePalette<MapToolSelectObjectRescueBear>(manager, host, MenuType::Collect, keys, 0, 44);
}

}  // namespace

void BuildMapToolPalettes(MapToolManager& manager, MapToolMainMenu& mainMenu, GameObject* canvas) {
  // This has to come before any palette: Item reads the sprite list while it builds, and a key
  // registered later would stay a text label.
  RegisterExtraSprites(manager);
  // The board is found by its object name; if there is none, the palettes are still built, but no
  // board input is attached.
  if (GameObject* board = GameObject::Find("MapToolBoard"))
    board->AddComponent<MapToolBoardInput>();
  BuildSelectedItemAndLayers(manager, canvas);
  // A tab without a panel is skipped, and the remaining tabs are still built.
  if (GameObject* panel = TabPanel(mainMenu, MenuType::Slot)) BuildSlotPalette(manager, panel);
  if (GameObject* panel = TabPanel(mainMenu, MenuType::Direction))
    BuildDirectionPalette(manager, panel);
  if (GameObject* panel = TabPanel(mainMenu, MenuType::Block)) BuildBlockPalette(manager, panel);
  if (GameObject* panel = TabPanel(mainMenu, MenuType::Obstacle))
    BuildObstaclePalette(manager, panel);
  if (GameObject* panel = TabPanel(mainMenu, MenuType::Collect))
    BuildCollectPalette(manager, panel);
}

}  // namespace quillon::gw::maptool
