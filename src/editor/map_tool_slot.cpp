/*
 * Draws one board cell of the editor as a set of child objects under the cell object, one Ref
 * field per feature, and keeps the flags and numbers the painting rules read. Most setters end in
 * CreateChildObject, which replaces what the field held and then restacks the cell, while removals
 * go through DestroyImage. For many features the filled field is itself the state, so calling the
 * setter again takes the image away. Generator and chocolate numbers are handed out by
 * MapToolManager, so those features must be added and removed through their methods to keep its
 * lists in step. Apart from RemoveObs, which also clears the block in the level record, the
 * methods here leave level data to the caller.
 */
#include "editor/map_tool_slot.h"

#include <algorithm>
#include <cstdio>

#include "editor/map_tool_manager.h"
#include "level/map_data.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"

namespace quillon::gw::maptool {

using plumvale::ChipType;
using plumvale::DropDirection;
using plumvale::IBlockType;
using plumvale::MapData;

namespace {

// Cell images draw above the board frame; each stacking rank takes its own order.
constexpr int ORDER_BASE = 100;
// Full size is used for the chocolate order number; generator numbers and the next-rail text take
// 0.8 of it, 20.8.
constexpr float LABEL_SIZE = 26.0f;

// Null both for an empty field and for an object without a sprite, such as the next-rail text.
platform::SpriteRenderer* RendererOf(const platform::Ref<platform::GameObject>& image) {
  return image ? image->GetComponent<platform::SpriteRenderer>() : nullptr;
}

}  // namespace

// Reset builds the first arrow under objParent_, so the parent has to be set before the body runs.
// The next-rail position is set here because Reset does not touch it.
MapToolSlot::MapToolSlot(plumvale::BoardPosition position, platform::GameObject* cellObject,
                         platform::SpriteRenderer* image)
    : boardPosition(position), cellImage(image), objParent_(cellObject) {
  railNextX = -1;
  railNextY = -1;
  Reset();
}

// ---- Images ----

std::vector<platform::Ref<platform::GameObject>*> MapToolSlot::Stack() {
  // The position in this list is the drawing rank, so moving an entry changes what covers what.
  // objRescueGingerMan is absent because it does not hang under the cell; RemoveAllObject handles
  // it separately.
  return {&objRailImage,
          &objRailInfo,
          &objJellyTile,
          &objMilkTile,
          &objBackTile,
          &objChip,
          &objObstacle,
          &objTunnel,
          &objRibbon,
          &objKnot,
          &objYarn,
          &objClothButton,
          &objDropDirection,
          &objRailNextPosition,
          &objRoadEnterOrExit,
          &objGenerator,
          &objBringDownStartOrEnd,
          &objTutorial,
          &objSafeObs,
          &objWallH,
          &objWallV};
}

// The cast only reuses the list above; callers get pointers to const fields.
std::vector<const platform::Ref<platform::GameObject>*> MapToolSlot::Stack() const {
  auto refs = const_cast<MapToolSlot*>(this)->Stack();
  return {refs.begin(), refs.end()};
}

// Rank counts empty fields too, so a feature has the same order whatever else the cell shows. The
// step of 3 leaves room for labels: the obstacle has rank 7 and order 121, or 122 on layer 2, its
// label then takes 123, and the tunnel of rank 8 starts at 124.
void MapToolSlot::ResetSibling() {
  int rank = 0;
  for (auto* field : Stack()) {
    ++rank;
    if (!*field) continue;
    // An obstacle of layer 2 sits one step above those of layer 1 (the chip-holding blocks).
    int order = ORDER_BASE + rank * 3 + (field == &objObstacle && obsLayerNo == 2 ? 1 : 0);
    if (auto* r = RendererOf(*field)) r->sortingOrder = order;
    for (platform::Transform* child : (*field)->GetTransform().Children()) {
      if (auto* label = child->GetGameObject()->GetComponent<platform::TextMesh>())
        label->sortingOrder = order + 1;
    }
    // The next-rail text carries its TextMesh on the object itself rather than on a child, so it
    // takes the feature's own order.
    if (auto* label = (*field)->GetComponent<platform::TextMesh>()) label->sortingOrder = order;
  }
}

std::vector<std::string> MapToolSlot::StackedKeys() const {
  std::vector<std::string> keys;
  for (const auto* field : Stack()) {
    // Hidden images are left out, for instance the rail marker while a rail picture covers it. The
    // object name serves as key because CreateChildObject names the object after it.
    if (*field && (*field)->ActiveSelf()) keys.push_back((*field)->GetName());
  }
  return keys;
}

// Any image already in the field is destroyed first, so a setter can call this to replace a
// picture. The returned object is also the one held by the field.
platform::GameObject* MapToolSlot::CreateChildObject(const std::string& key,
                                                     platform::Ref<platform::GameObject>& field,
                                                     float localX, float localY, float size) {
  DestroyImage(field);
  platform::GameObject* go = platform::GameObject::Create(key, objParent_.Get());
  go->GetTransform().SetLocalPosition({localX, localY, 0});
  auto* renderer = go->AddComponent<platform::SpriteRenderer>();
  const MapToolManager::SpriteEntry* entry = MapToolManager::Instance().GetBlockSprite(key);
  if (key.rfind("Direction", 0) == 0) {
    // One arrow picture, turned to the side the chips leave by (Down, Right, Left, Up).
    static constexpr float TURN[] = {180, -90, 90, 0};
    // The last character picks the turn: "Direction2" gives index 2 and a turn of 90. The clamp
    // keeps an unexpected ending inside the table.
    const int dir = std::clamp(key.back() - '0', 0, 3);
    go->GetTransform().SetLocalRotation(TURN[dir]);
  }
  // Without a sprite the object is still made and stored, so a key with no picture toggles and
  // reports like the others.
  if (entry != nullptr && entry->sprite) {
    renderer->sprite = entry->sprite;
    renderer->color = entry->tint;
    // The longer side is fitted to `size` and the proportions stay: a sprite of 180 by 120 at size
    // 90 gets scale 0.5 and covers 90 by 60. A sprite without extent keeps scale 1, which avoids
    // dividing by zero.
    const float across = std::max(entry->sprite->WorldWidth(), entry->sprite->WorldHeight());
    const float scale = across > 0 ? size / across : 1.0f;
    go->GetTransform().SetLocalScale({scale, scale, 1});
  }
  // The field must be filled before ResetSibling, which finds images through the fields and would
  // otherwise leave the new one without its order.
  field = go;
  ResetSibling();
  return go;
}

// Does nothing to an empty field, so callers need not test first. The field is emptied at once,
// which lets a new image take it in the same frame.
void MapToolSlot::DestroyImage(platform::Ref<platform::GameObject>& field) {
  if (field) {
    // Gone from the view at once; the object itself goes at the end of the frame.
    field->SetActive(false);
    platform::Destroy(field.Get());
  }
  field.Reset();
}

// Only whether the field is filled counts, not which key it holds: painting a different key over
// an image removes the old one, and a second call places the new one. Returns true when an image
// was added.
bool MapToolSlot::ToggleImage(const std::string& key, platform::Ref<platform::GameObject>& field) {
  if (field) {
    DestroyImage(field);
    return false;
  }
  CreateChildObject(key, field);
  return true;
}

// The parent's scale must already be final, since the label divides by it. Under a parent of scale
// 0.5 an x of -32 becomes -64 locally, which is again -32 cell units from the parent's centre.
platform::TextMesh* MapToolSlot::MakeLabel(platform::GameObject* parent, float x, float y,
                                           float size) {
  platform::GameObject* go = platform::GameObject::Create("Label", parent);
  // The label keeps its size in cell units whatever the image's scale.
  const platform::Vec3 s = parent->GetTransform().LocalScale();
  go->GetTransform().SetLocalScale({s.x != 0 ? 1.0f / s.x : 1.0f, s.y != 0 ? 1.0f / s.y : 1.0f, 1});
  go->GetTransform().SetLocalPosition({s.x != 0 ? x / s.x : x, s.y != 0 ? y / s.y : y, 0});
  auto* label = go->AddComponent<platform::TextMesh>();
  label->characterSize = size;
  label->bold = true;
  label->outlineWidth = 2;
  // The parent was stacked before this label existed, so a second pass is needed to put the label
  // one order above it.
  ResetSibling();
  return label;
}

// ---- Numbers ----

void MapToolSlot::SetGeneratorIndex(int value) {
  // The number is stored even without a label. Plain and special generators share
  // TextGeneratorIndex, as both use the one marker field.
  generatorIndex_ = value;
  if (TextGeneratorIndex) TextGeneratorIndex->text = std::to_string(value);
}

void MapToolSlot::SetGeneratorSpecialIndex(int value) {
  generatorSpecialIndex_ = value;
  if (TextGeneratorIndex) TextGeneratorIndex->text = std::to_string(value);
}

void MapToolSlot::SetNumberChocolateIndex(int value) {
  numberChocolateIndex_ = value;
  if (TextNumberChocolateIndex) TextNumberChocolateIndex->text = std::to_string(value);
}

// ---- Operations ----

void MapToolSlot::Reset() {
  // The flags are dropped directly; unlike the toggles in SetGenerator, this does not call the
  // manager's generator lists.
  isDropLock = isGenerator = isGeneratorSpecial = isRail = false;
  isBringDownStart = isBringDownEnd = false;
  // The view only: the order numbers stay in the sub-board, so the flag goes before the images.
  isNumberChocolate = false;
  numberChocolateIndex_ = 0;
  dropDirection = DropDirection::Down;
  // Lifts the null state before the arrow is built below, so the arrow of a reset cell is visible.
  SetNull(false);
  chipType = ChipType::None;
  chipID = 0;
  obsBlock = IBlockType::None;
  RemoveAllObject();
  platform::GameObject* arrow = CreateChildObject("Direction0", objDropDirection, 0, 0, 44);
  if (auto* r = arrow->GetComponent<platform::SpriteRenderer>()) r->color = {1, 1, 1, 0.5f};
  arrow->SetActive(!IsNull);
}

// Turning null on strips the cell, including the arrow and the chocolate number. Turning it off
// brings back only the cell picture; the arrow returns with the next SetDirection or Reset.
void MapToolSlot::SetNull(bool on) {
  IsNull = on;
  if (cellImage) cellImage->color.a = on ? 0.0f : 1.0f;
  if (on) {
    chipType = ChipType::None;
    dropDirection = DropDirection::Down;
    RemoveAllObject();
    obsBlock = IBlockType::None;
  }
  if (objDropDirection) objDropDirection->SetActive(!IsNull);
}

// Labels are children of the images and go with them, so only their refs are dropped here. Of the
// feature flags only isNumberChocolate is cleared, through RemoveNumberChocolate; the others keep
// their values.
void MapToolSlot::RemoveAllObject() {
  for (auto* field : Stack()) DestroyImage(*field);
  DestroyImage(objRescueGingerMan);
  TextGeneratorIndex.Reset();
  TextNumberChocolateIndex.Reset();
  RemoveNumberChocolate();
}

void MapToolSlot::SetChip(ChipType type, int colour) {
  if (IsNull) return;
  if (type == chipType && colour == chipID) return;
  chipID = colour;
  // A simple chip of colour -1 is stored as Empty, which gets past the colour test in NewSetChip
  // and is drawn under its own key.
  chipType = (type == ChipType::SimpleChip && colour == -1) ? ChipType::Empty : type;
  NewSetChip();
}

// Redraws from chipType and chipID alone. The old image goes first, so None and a simple chip of
// colour 0 or -1 leave the cell without a chip picture.
void MapToolSlot::NewSetChip() {
  DestroyImage(objChip);
  if (chipType == ChipType::None) return;
  if (chipType == ChipType::SimpleChip && (chipID == 0 || chipID == -1)) return;
  CreateChildObject(MapData::GetChipJsonFormat(chipType, chipID), objChip);
}

void MapToolSlot::SetEraseChip() {
  chipType = ChipType::None;
  chipID = 0;
  NewSetChip();
}

// Adds a block only to a cell without one. A different block on an occupied cell just removes the
// present one, so a replacement takes two calls, and the same block changes nothing.
void MapToolSlot::SetObs(IBlockType block) {
  if (IsNull) return;
  if (!objObstacle) {
    // Set before the image is created, because the stacking done inside CreateChildObject reads
    // obsLayerNo.
    obsLayerNo = MapData::GetBlockLayerNo(block);
    obsBlock = block;
    platform::GameObject* image =
        CreateChildObject(MapData::GetBlockJsonFormat(block), objObstacle);
    // A layer 1 block takes the chip's place; other layers leave the chip under them.
    if (obsLayerNo == 1) SetEraseChip();
    if (MapData::IsNumberChocolate(block)) {
      // The label has to exist before the number is set, or the number would be stored but not
      // shown. The manager decides the number from its order list.
      TextNumberChocolateIndex = MakeLabel(image, -32, -32, LABEL_SIZE);
      SetNumberChocolateIndex(MapToolManager::Instance().AddNumberChocolateInOrder(boardPosition));
      isNumberChocolate = true;
    }
    ResetSibling();
    return;
  }
  if (obsBlock != block) RemoveObs();
}

// Besides the image this clears the block in the current board of the level record, then gives up
// the order number. A null cell or one without an obstacle returns before the record is touched.
void MapToolSlot::RemoveObs() {
  if (IsNull || !objObstacle) return;
  DestroyImage(objObstacle);
  TextNumberChocolateIndex.Reset();
  obsBlock = IBlockType::None;
  if (MapData::main) {
    MapData::main->CurrentMapBoardData().SetBlock(boardPosition.x, boardPosition.y,
                                                  IBlockType::None);
  }
  RemoveNumberChocolate();
}

void MapToolSlot::RemoveNumberChocolate() {
  // The flag lets RemoveObs and RemoveAllObject both call this freely: the manager is told once,
  // and later calls return here.
  if (!isNumberChocolate) return;
  isNumberChocolate = false;
  MapToolManager::Instance().DeleteNumberChocolateInOrder(boardPosition);
}

void MapToolSlot::SetDirection(DropDirection dir, bool lock) {
  if (IsNull) return;
  // Shows an arrow that SetActiveDirectionLayer hid, even when the early return below finds
  // nothing to change.
  if (objDropDirection) objDropDirection->SetActive(true);
  // The test for the arrow matters after a cell was null: SetNull destroyed the arrow but left
  // direction Down, so painting Down again must still build one.
  if (dir == dropDirection && lock == isDropLock && objDropDirection) return;
  dropDirection = dir;
  isDropLock = lock;
  platform::GameObject* arrow = CreateChildObject(
      "Direction" + std::to_string(static_cast<int>(dir)), objDropDirection, 0, 0, 44);
  // CreateChildObject has just applied the sprite's tint, so the lock colour has to come after it:
  // half-transparent red for locked, white for free.
  if (auto* r = arrow->GetComponent<platform::SpriteRenderer>())
    r->color = lock ? platform::Color{1, 0, 0, 0.5f} : platform::Color{1, 1, 1, 0.5f};
}

void MapToolSlot::SetActiveDirectionLayer(bool on) {
  if (objDropDirection) objDropDirection->SetActive(on && !IsNull);
}

void MapToolSlot::SetRockCandyTile(int level) {
  if (IsNull) return;
  // The level is part of the key, so level 2 asks for "B2", and a new level replaces the old
  // picture. Size 100 fills the whole cell.
  CreateChildObject("B" + std::to_string(level), objBackTile, 0, 0, 100);
}

void MapToolSlot::RemoveRockCandyTile() {
  if (!IsNull) DestroyImage(objBackTile);
}

void MapToolSlot::SetJellyTile() {
  // An existing tile is kept, so painting over it again changes nothing; this one is not a toggle.
  if (!objJellyTile) CreateChildObject("J", objJellyTile, 0, 0, 100);
}
void MapToolSlot::RemoveJellyTile() { DestroyImage(objJellyTile); }
void MapToolSlot::SetMilkTile() {
  if (!objMilkTile) CreateChildObject("MK", objMilkTile, 0, 0, 100);
}
void MapToolSlot::RemoveMilkTile() { DestroyImage(objMilkTile); }

// Toggles one wall. A cell is 100 units across, so an offset of 50 puts the horizontal wall on the
// +y edge and the vertical one on the +x edge; the two have separate fields and can stand
// together.
void MapToolSlot::SetWall(bool horizontal) {
  auto& field = horizontal ? objWallH : objWallV;
  if (field) {
    DestroyImage(field);
    return;
  }
  if (horizontal)
    CreateChildObject("WH", field, 0, 50, 100);
  else
    CreateChildObject("WV", field, 50, 0, 100);
}

void MapToolSlot::RemoveWall(bool horizontal) { DestroyImage(horizontal ? objWallH : objWallV); }

// A cell carries at most one generator of either kind. If one is present, this call removes it and
// adds none, so turning a special generator into a plain one takes two calls. False means the cell
// is null and nothing changed.
bool MapToolSlot::SetGenerator() {
  if (IsNull) return false;
  MapToolManager& manager = MapToolManager::Instance();
  if (isGenerator) {
    DestroyImage(objGenerator);
    isGenerator = false;
    manager.RemoveGeneratorList(generatorIndex_);
  } else if (isGeneratorSpecial) {
    DestroyImage(objGenerator);
    isGeneratorSpecial = false;
    manager.RemoveGeneratorSpecialList(generatorSpecialIndex_);
  } else {
    platform::GameObject* marker = CreateChildObject("G", objGenerator, -32, 32, 37);
    TextGeneratorIndex = MakeLabel(marker, 21 - 32, -9 + 32, LABEL_SIZE * 0.8f);
    isGenerator = true;
    // Comes after MakeLabel so that the number the manager returns reaches the label; the same
    // number is later used to take the entry out of the list.
    SetGeneratorIndex(manager.AddGeneratorList(this));
  }
  return true;
}

// Mirror of SetGenerator for the special list: it also removes a plain generator before a special
// one can be placed.
bool MapToolSlot::SetGeneratorSpecial() {
  if (IsNull) return false;
  MapToolManager& manager = MapToolManager::Instance();
  if (isGeneratorSpecial) {
    DestroyImage(objGenerator);
    isGeneratorSpecial = false;
    manager.RemoveGeneratorSpecialList(generatorSpecialIndex_);
  } else if (isGenerator) {
    DestroyImage(objGenerator);
    isGenerator = false;
    manager.RemoveGeneratorList(generatorIndex_);
  } else {
    platform::GameObject* marker = CreateChildObject("GS", objGenerator, -32, 32, 37);
    TextGeneratorIndex = MakeLabel(marker, 21 - 32, -9 + 32, LABEL_SIZE * 0.8f);
    isGeneratorSpecial = true;
    SetGeneratorSpecialIndex(manager.AddGeneratorSpecialList(this));
  }
  return true;
}

bool MapToolSlot::SetBringDown(bool start) {
  if (IsNull) return false;
  // Painting the same end again removes it, while painting the other end falls through and
  // replaces the picture. Start and end share one field, so both flags are never set together
  // here.
  if ((start && isBringDownStart) || (!start && isBringDownEnd)) {
    DestroyImage(objBringDownStartOrEnd);
    isBringDownStart = isBringDownEnd = false;
    return true;
  }
  CreateChildObject(start ? "BDS" : "BDE", objBringDownStartOrEnd, 32, 32, 37);
  isBringDownStart = start;
  isBringDownEnd = !start;
  return true;
}

bool MapToolSlot::SetTutorial() {
  // There is no separate flag: the marker object is the state, and the result tells whether the
  // cell is now marked.
  if (objTutorial) {
    DestroyImage(objTutorial);
    return false;
  }
  CreateChildObject("Tutorial", objTutorial, 32, -32, 37);
  return true;
}

bool MapToolSlot::SetSafeObs() {
  if (objSafeObs) {
    DestroyImage(objSafeObs);
    return false;
  }
  CreateChildObject("Safe", objSafeObs, -32, -32, 37);
  return true;
}

void MapToolSlot::SetRoadGate(bool enter) {
  if (IsNull) return;
  // Enter and exit share one field, so the gate painted last replaces the other.
  CreateChildObject(enter ? "GateEnter" : "GateExit", objRoadEnterOrExit, 0, 32, 37);
}

void MapToolSlot::RemoveRoadGate() { DestroyImage(objRoadEnterOrExit); }

// Toggles the rail and returns whether the cell now has one; a null cell also gives false. A new
// rail starts at -1, -1, meaning no next cell yet, and removal takes the picture and the next-rail
// text along.
bool MapToolSlot::SetRailInfo() {
  if (IsNull) return false;
  if (!isRail) {
    CreateChildObject("Rail", objRailInfo);
    isRail = true;
    railNextX = railNextY = -1;
    return true;
  }
  DestroyImage(objRailInfo);
  DestroyImage(objRailImage);
  DestroyImage(objRailNextPosition);
  isRail = false;
  return false;
}

void MapToolSlot::SetNextRail(int x, int y) {
  railNextX = x;
  railNextY = y;
  // The target is stored even for a cell without a rail marker; only the text depends on the
  // marker.
  if (!objRailInfo) return;
  if (!objRailNextPosition) {
    platform::GameObject* go = platform::GameObject::Create("RailNext", objParent_.Get());
    go->GetTransform().SetLocalPosition({0, -34, 0});
    auto* label = go->AddComponent<platform::TextMesh>();
    label->characterSize = LABEL_SIZE * 0.8f;
    label->outlineWidth = 2;
    objRailNextPosition = go;
    ResetSibling();
  }
  // Two ints of up to 11 characters, three signs and the closing zero need 26 bytes, so 32 hold
  // any pair.
  char text[32];
  std::snprintf(text, sizeof text, "(%d,%d)", x, y);
  objRailNextPosition->GetComponent<platform::TextMesh>()->text = text;
}

bool MapToolSlot::SetRailImage(const std::string& key) {
  const bool added = ToggleImage(key, objRailImage);
  // The picture and the plain marker take turns: adding the picture hides the marker, removing it
  // shows the marker again.
  if (objRailInfo) objRailInfo->SetActive(!added);
  return added;
}

bool MapToolSlot::SetTunnel(const std::string& key) { return ToggleImage(key, objTunnel); }
bool MapToolSlot::SetRibbon(const std::string& key) { return ToggleImage(key, objRibbon); }
bool MapToolSlot::SetYarn(const std::string& key) { return ToggleImage(key, objYarn); }

// An existing knot is removed whatever lies below. A new one is placed only on a ribbon whose
// sprite entry is named "H" or "V"; the entry is found through the ribbon object's name, which is
// its key.
bool MapToolSlot::SetKnot(const std::string& key) {
  if (objKnot) {
    DestroyImage(objKnot);
    return false;
  }
  const MapToolManager::SpriteEntry* ribbon =
      objRibbon ? MapToolManager::Instance().GetBlockSprite(objRibbon->GetName()) : nullptr;
  if (ribbon == nullptr || (ribbon->name != "H" && ribbon->name != "V")) return false;
  CreateChildObject(key, objKnot);
  return true;
}

bool MapToolSlot::SetClothButton(const std::string& key) {
  if (objClothButton) {
    DestroyImage(objClothButton);
    return false;
  }
  // The button is drawn only over a yarn whose sprite entry is named "yarn"; on other cells no
  // image is made.
  const MapToolManager::SpriteEntry* yarn =
      objYarn ? MapToolManager::Instance().GetBlockSprite(objYarn->GetName()) : nullptr;
  if (yarn != nullptr && yarn->name == "yarn") CreateChildObject(key, objClothButton);
  return true;
}

void MapToolSlot::RemoveTunnel() { DestroyImage(objTunnel); }

void MapToolSlot::RemoveRibbon() {
  // Noted before DestroyImage empties the field. Only a cell that really had a ribbon also loses
  // its obstacle, on the view and in the level record, so calling this on a plain cell leaves its
  // block alone.
  const bool had = static_cast<bool>(objRibbon);
  DestroyImage(objRibbon);
  if (had) RemoveObs();
}

void MapToolSlot::RemoveKnot() {
  const bool had = static_cast<bool>(objKnot);
  DestroyImage(objKnot);
  if (had) RemoveObs();
}

void MapToolSlot::RemoveYarn() {
  const bool had = static_cast<bool>(objYarn);
  DestroyImage(objYarn);
  if (had) RemoveObs();
}

void MapToolSlot::RemoveClothButton() {
  const bool had = static_cast<bool>(objClothButton);
  DestroyImage(objClothButton);
  if (had) RemoveObs();
}

void MapToolSlot::SetRescueGingerMan(const std::string& sizeName) {
  MapToolManager& manager = MapToolManager::Instance();
  auto it = manager.dicTemplateRescueGingerMan.find(sizeName);
  // Leaves before the old figure is destroyed, so an unknown size or a missing template keeps what
  // was shown.
  if (it == manager.dicTemplateRescueGingerMan.end() || !platform::Templates::Has(it->second))
    return;
  DestroyImage(objRescueGingerMan);
  platform::GameObject* figure = platform::Instantiate(it->second);
  if (manager.ObjParentRescueGingerMan) {
    figure->GetTransform().SetParent(&manager.ObjParentRescueGingerMan->GetTransform(), false);
  }
  platform::Vec3 at = objParent_ ? objParent_->GetTransform().Position() : platform::Vec3{};
  const float cell = objParent_ ? objParent_->GetTransform().LocalScale().x : 1.0f;
  // The figure hangs under the manager's parent, not the cell, so its place is worked out from the
  // cell's position and scale: a cell at 300, 200 with scale 0.5 puts it at 275, 225, the cell's
  // -x, +y corner. Set after parenting, so the new parent does not shift it.
  figure->GetTransform().SetPosition({at.x - 50 * cell, at.y + 50 * cell, at.z});
  objRescueGingerMan = figure;
}

void MapToolSlot::RemoveRescueGingerMan() { DestroyImage(objRescueGingerMan); }

}  // namespace quillon::gw::maptool
