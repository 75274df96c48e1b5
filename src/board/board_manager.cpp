/*
 * Turns the current sub-board of the level record into game objects and answers where its cells
 * are. CreateBoard checks the record, removes the standing board, points boardData into the new
 * record and then runs the generators in a fixed order. GenerateSlots has to come first, because
 * blockers, walls and drop walls find their cells through the registry it fills. The generators
 * also write back to the boardData grids, so later steps read what earlier ones changed. Objects
 * come from ContentAssistant::main, and a template that cannot be had is skipped.
 */
#include "board/board_manager.h"

#include <algorithm>
#include <string>

#include "board/board_clip.h"
#include "board/board_geometry.h"
#include "board/slot.h"
#include "board/slot_for_chip.h"
#include "board/slot_generator.h"
#include "board/slot_gravity.h"
#include "board/slot_teleport.h"
#include "board/wall.h"
#include "core/spawn/content_assistant.h"
#include "core/spawn/pool_registry.h"
#include "core/util/util_manager.h"
#include "level/level_log.h"
#include "level/map_data.h"
#include "level/rescue_ginger_man_size.h"
#include "pieces/block_factory.h"
#include "pieces/block_interface.h"
#include "pieces/chip.h"
#include "pieces/goals/connection_obj.h"
#include "platform/runtime/log.h"
#include "play/game_main.h"

namespace plumvale {

BoardManager* BoardManager::main = nullptr;

namespace {
// Prefix "Slot_" with cell (3, 4) gives "Slot_3x4".
std::string CellName(const std::string& prefix, int x, int y) {
  return prefix + std::to_string(x) + "x" + std::to_string(y);
}
}  // namespace

// These are the largest size a map can have; the sub-board in play has its own width and height in
// boardData.
int BoardManager::width() { return MapData::MaxWidth; }
int BoardManager::height() { return MapData::MaxHeight; }

void BoardManager::Awake() { main = this; }

void BoardManager::OnDestroy() {
  // Another board may have made itself main since this one awoke, so only the board's own entry is
  // cleared.
  if (main == this) main = nullptr;
}

bool BoardManager::StartBoard() {
  // CreateBoard builds whatever CurrentMapIndex names, so the index goes to 0 first. When the
  // build is refused the old board still stands, and the index is put back to match it.
  const int standing = CurrentMapIndex;
  CurrentMapIndex = 0;
  if (CreateBoard()) return true;
  CurrentMapIndex = standing;
  return false;
}

bool BoardManager::CreateBoard() {
  // Every refusal comes before the standing board is touched: a refused board leaves it whole.
  if (!MapData::main || MapData::main->SubMapCount() == 0) {
    platform::Log::Error("BoardManager: no level record to build");
    return false;
  }
  if (CurrentMapIndex < 0 || CurrentMapIndex >= MapData::main->SubMapCount()) {
    platform::Log::Error("BoardManager: level " + std::to_string(MapData::main->gid) +
                         " has no sub-board " + std::to_string(CurrentMapIndex));
    return false;
  }
  if (MapData::main->listBoardData[static_cast<size_t>(CurrentMapIndex)].GetChipCount() == 0) {
    // Every later colour draw would pick from an empty list.
    platform::Log::Error("BoardManager: level " + std::to_string(MapData::main->gid) +
                         " sub-board " + std::to_string(CurrentMapIndex) +
                         " gives no colour a weight; level refused");
    return false;
  }
  // The old board goes while level still holds its record. Only then is level replaced, which may
  // free that record. boardData is a plain pointer into the new record and stays valid just as
  // long as level holds it.
  RemoveBoard();
  level = MapData::main;
  MapData::main->currentBoardDataIndex = CurrentMapIndex;
  boardData = &MapData::main->CurrentMapBoardData();
  boardData->InitForGamePlay();
  GameMain::ResetBoard();
  // Only the first sub-board resets the whole game state; moving on to sub-board 1 or later keeps
  // what Reset would clear.
  if (CurrentMapIndex == 0) GameMain::Reset();

  GenerateSlots();
  GenerateBlocks();
  SetYarnBlocks();
  SetRibbonBlocks();
  RefreshTunnelWall();
  GenerateWalls();
  GenerateDropWalls();
  GenerateChips();
  GeneratePowerups();
  SetRailSlot();
  if (MapData::main->GetRescueGingerManCount() > 0) GenerateRescueGingerMan();
  DrawTutorialOutlineEffect();
  if (GameMain* gm = GameMain::main) {
    gm->SetEnabled(true);
    gm->EventCounter();
  }
  return true;
}

void BoardManager::GenerateSlots() {
  const int W = boardData->width, H = boardData->height;
  platform::GameObject* group = platform::GameObject::Create("Slots", &GetTransform());
  slotGroup = group;
  const GoalTarget goal = MapData::main->target;
  // A digging level has no holes: each empty cell becomes a real cell holding a DiggingBlank. This
  // has to precede the centring, which then finds no empty edge and shifts by nothing, and the
  // outline and the clip mask, which read the same grid.
  if (goal == GoalTarget::Digging) {
    for (int x = 0; x < W; ++x) {
      for (int y = 0; y < H; ++y) {
        if (!boardData->slots[x][y]) {
          boardData->slots[x][y] = true;
          boardData->blocks[x][y] = IBlockType::DiggingBlank;
        }
      }
    }
  }
  // With 9 columns of which 0 and 1 are empty, dx is (0 - 2) * 34 = -68. The occupied columns 2 to
  // 8 have their middle at column 5, which lies at +68, so the shift brings it back to the centre.
  const BoardGeometry::Centring centring = BoardGeometry::CentreSlotGroup(boardData->slots, W, H);
  group->GetTransform().SetPosition(boardPosition + platform::Vec3{centring.dx, centring.dy, 0.0f});

  dicGeneratorDrop = boardData->dicGeneratorDropBlock;
  dicGeneratorSpecialDrop = boardData->dicGeneratorSpecialDropBlock;
  bringDownGenerator.assign(static_cast<size_t>(W),
                            std::vector<bool>(static_cast<size_t>(H), false));
  slots.clear();

  for (int x = 0; x < W; ++x) {
    for (int y = 0; y < H; ++y) {
      if (!boardData->slots[x][y]) continue;
      const platform::Vec3 local{BoardGeometry::LocalX(x, W), BoardGeometry::LocalY(y, H), 0.0f};
      const bool rail = boardData->rail[x][y];
      platform::GameObject* go =
          ContentAssistant::main != nullptr
              ? ContentAssistant::main->GetItem(rail ? "SlotEmptyRail" : "SlotEmpty")
              : nullptr;
      // A cell without an object gets no registry entry, although its grid flag stays set. Callers
      // of GetSlot therefore have to test for null even where the level has a cell.
      if (go == nullptr) continue;
      go->SetName(CellName("Slot_", x, y));
      go->GetTransform().SetParent(&group->GetTransform(), false);
      go->GetTransform().SetLocalPosition(local);
      Slot* slot = go->GetComponent<Slot>();
      if (slot == nullptr) {
        platform::Log::Error("BoardManager: slot template without a Slot");
        continue;
      }
      slot->x = x;
      slot->y = y;
      // A rail cell comes from its own template and takes neither the checkerboard background nor
      // rock candy.
      if (!rail) {
        slot->SetSlotBackground((x + y) % 2);
        slot->GenerateRockCandy(boardData->rockCandyTile[x][y]);
      }
      slot->SetDropDirection(boardData->dropDirection[x][y]);
      slot->SetDropLock(boardData->dropLock[x][y]);
      const BoardPosition pos(x, y);
      // Either drop table makes the cell a generator, and a cell listed in both gets a single
      // SlotGenerator. Only the special table carries odds to pass on.
      const bool fixedGen = dicGeneratorDrop.count(pos) > 0;
      auto special = dicGeneratorSpecialDrop.find(pos);
      if (fixedGen || special != dicGeneratorSpecialDrop.end()) {
        slot->generator = true;
        go->AddComponent<SlotGenerator>();
        if (special != dicGeneratorSpecialDrop.end()) SlotGenerator::SetTotalProb(special->second);
      }
      bringDownGenerator[static_cast<size_t>(x)][static_cast<size_t>(y)] =
          boardData->bringDownGenerator[x][y];
      if (boardData->teleport[x][y] > 0)
        go->AddComponent<SlotTeleport>()->targetID = boardData->teleport[x][y];
      if (goal == GoalTarget::BringDown && boardData->bringDownGoal[x][y]) {
        slot->bringDownEndSlot = true;
        AttachMarker(*slot, "BringDownEndInfo", 48.0f);
      }
      if ((goal == GoalTarget::BringDown || goal == GoalTarget::CollectCracker) &&
          boardData->bringDownGenerator[x][y]) {
        AttachMarker(*slot, "BringDownStartInfo", -48.0f);
      }
      if (goal == GoalTarget::CollectCracker && boardData->bringDownGoal[x][y]) {
        slot->bringDownEndSlot = true;
        // Ends as the highest row that has a goal cell: goals in rows 2 and 5 leave 5, unless the
        // value was already higher.
        if (GameMain* gm = GameMain::main)
          gm->targetOreoMilkHeight = std::max(gm->targetOreoMilkHeight, y);
        if (platform::GameObject* bell = ContentAssistant::main->GetItem("CowBell")) {
          bell->GetTransform().SetParent(&slot->GetTransform(), false);
          bell->GetTransform().SetLocalPosition({0.0f, 23.0f, 0.0f});
          listCowBell.emplace_back(bell);
        }
      }
      slot->isSafeObs = boardData->safeObsSlot[x][y];
      // Cell (2, 3) is stored under key 3 + 2 * 9 = 21. The factor is always 9, so keys do not
      // depend on the sub-board's width.
      slots[BoardGeometry::Key(x, y)] = slot;
    }
  }
  DrawBoardOutline();
  BoardClip::Attach(*group, boardData->slots, W, H);
  // Initialize runs in a second pass, once the registry holds the whole sub-board, so a cell can
  // look up neighbours that the loop above created after it.
  for (Slot* s : group->GetComponentsInChildren<Slot>(true)) s->Initialize();
  for (MapDataMovingSlot& area : boardData->listMovingSlot) DrawMovingSlotOutlineEffect(area);
  for (MapDataRotationSlot& area : boardData->listRotationSlot) DrawRotationSlotOutlineEffect(area);
  // These extras depend on the goal and come after the cells are registered and initialized.
  if (goal == GoalTarget::Jelly) GenerateJelly();
  if (goal == GoalTarget::Glimmerway) GenerateGlimmerwayGate();
  if (goal == GoalTarget::CollectCracker) GenerateMilkTileFirst();
}

// A positive downOffset puts the marker on the side the cell drops toward, a negative one on the
// opposite side. For a cell dropping right, an exit with 48 sits at (48, 0) and an entry with -48
// at (-48, 0), both turned by 90 degrees. A downward drop takes the default: (0, -48) for an exit,
// without rotation.
void BoardManager::AttachMarker(Slot& slot, const char* templateName, float downOffset) {
  platform::GameObject* marker = ContentAssistant::main->GetItem(templateName);
  if (marker == nullptr) return;
  marker->GetTransform().SetParent(&slot.GetTransform(), false);
  // Placed toward the cell's drop side (exits) or against it (entries), turned with it.
  platform::Vec3 offset{0.0f, -downOffset, 0.0f};
  float rotation = 0.0f;
  switch (slot.DropDir()) {
    case DropDirection::Right:
      offset = {downOffset, 0.0f, 0.0f};
      rotation = 90.0f;
      break;
    case DropDirection::Left:
      offset = {-downOffset, 0.0f, 0.0f};
      rotation = -90.0f;
      break;
    case DropDirection::Up:
      offset = {0.0f, downOffset, 0.0f};
      rotation = 180.0f;
      break;
    default:
      break;
  }
  marker->GetTransform().SetLocalPosition(offset);
  marker->GetTransform().SetLocalRotation(rotation);
}

// The lists and the friend count start empty here because creating the blockers fills them again:
// CompatibleCreateBlock raises remainRescueFriendInBoard for each rescue friend it makes.
void BoardManager::GenerateBlocks() {
  listCrowBlock.clear();
  listCandyFactory.clear();
  listPastryBag.clear();
  listSlime.clear();
  remainRescueFriendInBoard = 0;
  for (int x = 0; x < boardData->width; ++x) {
    for (int y = 0; y < boardData->height; ++y) {
      if (!boardData->slots[x][y]) continue;
      CompatibleCreateBlock(x, y, boardData->blocks[x][y]);
      // A connection piece is also set as the cell's block, so it is made only where the line
      // above left the cell without one.
      if (boardData->glimmerwayConnect[x][y] && GetSlot(x, y) != nullptr &&
          GetSlot(x, y)->GetBlock() == nullptr)
        CreateConnectionObj(x, y);
    }
  }
  SlotGravity::Reshading();
}

// Looks up the kind's spec, fetches its template and binds block and cell to each other. Returns
// null, leaving the cell without a new block, when the kind has no template, the cell does not
// exist or the template lacks a BlockInterface. The last two parameters are unnamed and have no
// effect.
BlockInterface* BoardManager::CompatibleCreateBlock(int x, int y, IBlockType type, int, int) {
  const BlockFactory::Spec spec = BlockFactory::SpecOf(type);
  if (spec.templateName.empty()) return nullptr;
  Slot* cell = GetSlot(x, y);
  if (cell == nullptr || ContentAssistant::main == nullptr) return nullptr;
  if (spec.rescueFriend) ++remainRescueFriendInBoard;
  platform::GameObject* go =
      ContentAssistant::main->GetItem(spec.templateName, GetSlotPosition(x, y));
  if (go == nullptr) return nullptr;
  if (spec.reactivateBeforeNaming) {
    go->SetActive(false);
    go->SetActive(true);
  }
  go->SetName(CellName(spec.namePrefix, x, y));
  // The piece was fetched at a world position, so it is parented with true to keep that position.
  // Cells and walls are parented with false and then given a local one.
  go->GetTransform().SetParent(&cell->GetTransform(), true);
  BlockInterface* block = go->GetComponent<BlockInterface>();
  if (block == nullptr) {
    platform::Log::Error("BoardManager: template " + spec.templateName + " carries no blocker");
    platform::Destroy(go);
    return nullptr;
  }
  if (spec.setBlockTypeFromKind) block->blockType = type;
  // A dig blank fills its cell completely: no crush, no control, and a wall on all four sides.
  if (spec.digBlank) {
    cell->canBeCrush = false;
    cell->canBeControl = false;
    for (Side side : {Side::Top, Side::Bottom, Side::Left, Side::Right}) cell->SetWall(side);
  }
  const BlockFactory::KindHooks* hooks = BlockFactory::HooksOf(type);
  // This hook runs before the block and the cell are bound here, so it gets the coordinates as
  // arguments and must not rely on block->slot.
  if (hooks != nullptr && hooks->beforeBind) hooks->beforeBind(*this, *block, x, y);
  auto initialize = [&] {
    if (hooks != nullptr && hooks->initialize)
      hooks->initialize(*this, *block, x, y);
    else
      block->Initialize();
  };
  // Both orders set block->slot before Initialize, so a block can reach its cell from there. They
  // differ in what the cell knows: in the first, GetBlock already returns the new block during
  // Initialize; in the second, it does so only afterwards.
  if (spec.order == BlockFactory::BindOrder::BlockSlotInitialize) {
    cell->SetBlock(block);
    block->slot = cell;
    initialize();
  } else {
    block->slot = cell;
    initialize();
    cell->SetBlock(block);
  }
  return block;
}

// Works like CompatibleCreateBlock but without a spec or hooks, and it always takes the second
// order: the cell learns of the piece only after Initialize.
void BoardManager::CreateConnectionObj(int x, int y) {
  Slot* cell = GetSlot(x, y);
  if (cell == nullptr || ContentAssistant::main == nullptr) return;
  platform::GameObject* go =
      ContentAssistant::main->GetItem(ConnectionObj::TEMPLATE_NAME, GetSlotPosition(x, y));
  if (go == nullptr) return;
  go->SetName(CellName("Connection_", x, y));
  go->GetTransform().SetParent(&cell->GetTransform(), true);
  auto* block = go->GetComponent<ConnectionObj>();
  if (block == nullptr) {
    platform::Destroy(go);
    return;
  }
  block->slot = cell;
  block->Initialize();
  cell->SetBlock(block);
}

// Each wall belongs to one cell and stands on its right or upper edge, 34 units or half a cell
// from the centre. The same object serves both directions, turned by -90 degrees for a horizontal
// wall.
void BoardManager::GenerateWalls() {
  listWall.clear();
  const int W = boardData->width, H = boardData->height;
  auto place = [&](int x, int y, bool horizontal) {
    Slot* cell = GetSlot(x, y);
    if (cell == nullptr || ContentAssistant::main == nullptr) return;
    platform::GameObject* go = ContentAssistant::main->GetItem("Wall");
    if (go == nullptr) return;
    go->SetName(CellName(horizontal ? "WallH_" : "WallV_", x, y));
    go->GetTransform().SetParent(&cell->GetTransform(), false);
    go->GetTransform().SetLocalPosition(horizontal ? platform::Vec3{0.0f, 34.0f, 0.0f}
                                                   : platform::Vec3{34.0f, 0.0f, 0.0f});
    if (horizontal) go->GetTransform().SetLocalRotation(-90.0f);
    Wall* wall = go->GetComponent<Wall>();
    if (wall == nullptr) return;
    wall->h = horizontal;
    wall->x = x;
    wall->y = y;
    listWall.emplace_back(wall);
  };
  // A vertical wall stands between columns x and x + 1, so the last column is left out; the loop
  // below leaves out the top row for the same reason.
  for (int x = 0; x + 1 < W; ++x) {
    for (int y = 0; y < H; ++y) {
      if (boardData->wallsV[x][y]) place(x, y, false);
    }
  }
  for (int x = 0; x < W; ++x) {
    for (int y = 0; y + 1 < H; ++y) {
      if (boardData->wallsH[x][y]) place(x, y, true);
    }
  }
  if (slotGroup) {
    // Walls are initialized together once all of them have their h, x and y.
    for (Wall* w : slotGroup->GetComponentsInChildren<Wall>(true)) w->Initialize();
  }
}

// A drop wall is recorded on both cells it separates: dropWallsH[2][3] marks the top of (2, 3) and
// the bottom of (2, 4). If either cell is missing, as above the top row, the flag is cleared so
// that the grid holds only drop walls that exist between two cells.
void BoardManager::GenerateDropWalls() {
  const int W = boardData->width, H = boardData->height;
  for (int x = 0; x < W; ++x) {
    for (int y = 0; y < H; ++y) {
      if (boardData->dropWallsH[x][y]) {
        Slot* a = GetSlot(x, y);
        Slot* b = y + 1 < H ? GetSlot(x, y + 1) : nullptr;
        if (a != nullptr && b != nullptr) {
          b->SetDropWall(Side::Bottom);
          a->SetDropWall(Side::Top);
        } else {
          boardData->dropWallsH[x][y] = false;
        }
      }
      if (boardData->dropWallsV[x][y]) {
        Slot* a = GetSlot(x, y);
        Slot* b = x + 1 < W ? GetSlot(x + 1, y) : nullptr;
        if (a != nullptr && b != nullptr) {
          b->SetDropWall(Side::Left);
          a->SetDropWall(Side::Right);
        } else {
          boardData->dropWallsV[x][y] = false;
        }
      }
    }
  }
}

void BoardManager::GenerateChips() {
  // The first fill decides the colours in boardData, so it has to run before GetChip is read
  // below.
  boardData->FirstChipGeneration();
  for (int x = 0; x < boardData->width; ++x) {
    for (int y = 0; y < boardData->height; ++y) {
      const int c = boardData->GetChip(x, y);
      if (c < 0 || c == 9 || c == 10) continue;
      const IBlockType block = boardData->blocks[x][y];
      // Most blockers take the place of a chip; only kinds that IsBlockTypeIncludingChip accepts
      // get one as well.
      if (block != IBlockType::None && !MapData::IsBlockTypeIncludingChip(block)) continue;
      // A road connection piece holds its cell without a chip, as a blocker does.
      if (boardData->glimmerwayConnect[x][y]) continue;
      if (Chip* chip = GetNewSimpleChip(x, y, platform::Vec3{}, c)) {
        // The zero position passed above is only a placeholder; the local zero is what puts the
        // chip at its parent's origin.
        chip->GetTransform().SetLocalPosition({});
      }
    }
  }
}

// Runs after GenerateChips, so the cells already hold their plain chips. Values of 0 or less mean
// no special chip.
void BoardManager::GeneratePowerups() {
  for (int x = 0; x < boardData->width; ++x) {
    for (int y = 0; y < boardData->height; ++y) {
      if (!boardData->slots[x][y] || boardData->powerUps[x][y] <= 0) continue;
      const auto kind = static_cast<Powerup>(boardData->powerUps[x][y]);
      if (kind == Powerup::CandyChip) {
        // Only the combinations make small candies; the cell keeps the chip the fill gave it.
        LevelLog("level " + std::to_string(MapData::main->gid) + " cell (" + std::to_string(x) +
                 ", " + std::to_string(y) + "): a small candy is never placed; a plain chip stays");
        continue;
      }
      AddPowerup(x, y, kind, -1);
    }
  }
}

// The level marks only the top left cell of each figure. This spreads the size over the covered
// cells, with each cell's offset inside the figure, and then places one object per figure.
void BoardManager::GenerateRescueGingerMan() {
  for (auto& [key, obj] : ObjRescueGingerMan) {
    if (obj) platform::Destroy(obj.Get());
  }
  ObjRescueGingerMan.clear();
  struct Anchor {
    int x, y;
    RescueGingerManSize size;
  };
  // Anchors are collected before anything is spread. Writing sizes during the scan would make
  // covered cells look like anchors of further figures.
  std::vector<Anchor> anchors;
  for (int y = 0; y < boardData->height; ++y) {
    for (int x = 0; x < boardData->width; ++x) {
      if (boardData->rescueGinerManSize[x][y] != RescueGingerManSize::Null) {
        anchors.push_back({x, y, boardData->rescueGinerManSize[x][y]});
      }
    }
  }
  for (const Anchor& a : anchors) {
    const int w = GetRescueGingerManSizeWidth(a.size), h = GetRescueGingerManSizeHeight(a.size);
    // A figure extends right and down from its anchor. With w = 2 and h = 1 at (3, 5) it marks (3,
    // 5) with sub position 0, 0 and (4, 5) with 1, 0. Cells outside the level grid are skipped.
    for (int i = 0; i < w; ++i) {
      for (int k = 0; k < h; ++k) {
        if (!InLevelGrid(a.x + i, a.y - k)) continue;
        boardData->rescueGinerManSize[a.x + i][a.y - k] = a.size;
        boardData->rescueGingerManSubPosX[a.x + i][a.y - k] = i;
        boardData->rescueGingerManSubPosY[a.x + i][a.y - k] = k;
      }
    }
    const char* templ = nullptr;
    // Both orientations of a size share one template, which is turned by 90 degrees further down
    // when the figure is wider than tall.
    switch (a.size) {
      case RescueGingerManSize::Size1x2:
      case RescueGingerManSize::Size2x1:
        templ = "Eff_Saveginger_21";
        break;
      case RescueGingerManSize::Size2x4:
      case RescueGingerManSize::Size4x2:
        templ = "Eff_Saveginger_42";
        break;
      case RescueGingerManSize::Size3x6:
      case RescueGingerManSize::Size6x3:
        templ = "Eff_Saveginger_63";
        break;
      case RescueGingerManSize::Size4x8:
      case RescueGingerManSize::Size8x4:
        templ = "Eff_Saveginger_84";
        break;
      default:
        break;
    }
    if (templ == nullptr || ContentAssistant::main == nullptr) continue;
    platform::GameObject* go = ContentAssistant::main->GetItem(templ);
    if (go == nullptr) continue;
    // The group is created with the first figure only. It hangs under the slot group and so moves
    // and goes with the board.
    if (!rescueGingerManGroup) {
      platform::GameObject* group =
          platform::GameObject::Create("RescueGingerMan", slotGroup.Get());
      group->GetTransform().SetLocalPosition({});
      rescueGingerManGroup = group;
    }
    go->SetName(std::to_string(a.x) + "x" + std::to_string(a.y));
    go->GetTransform().SetParent(&rescueGingerManGroup->GetTransform(), false);
    // Moves from the anchor cell's centre to the figure's centre, half a cell for each further
    // column or row. With w = 2 and h = 4 that is 34 to the right and 102 down.
    go->GetTransform().SetPosition(GetSlotPosition(a.x, a.y) +
                                   platform::Vec3{34.0f * static_cast<float>(w - 1),
                                                  -34.0f * static_cast<float>(h - 1), 0.0f});
    if (h < w) go->GetTransform().SetLocalRotation(90.0f);
    ObjRescueGingerMan[std::to_string(a.x) + "x" + std::to_string(a.y)] = go;
  }
}

// Pooled effects and blocks are despawned before the slot group is destroyed, since those still
// under it would otherwise be destroyed with it. The cell registry and boardData are not reset
// here; CreateBoard sets both again when it builds the next board.
void BoardManager::RemoveBoard() {
  RemoveTutorialOutlineEffect();
  listRailStartSlot.clear();
  if (slotGroup) {
    if (PoolRegistry::IsEnablePoolGameEffect()) PoolRegistry::PoolGameEffect().DespawnAll();
    if (PoolRegistry::IsEnablePoolGameBlocks()) PoolRegistry::PoolGameBlocks().DespawnAll();
    platform::Destroy(slotGroup.Get());
    // These live under the slot group: they leave their lists with the sub-board.
    listMilkCarton.clear();
    listCowBell.clear();
    listNumberChocolate.clear();
  }
  if (rescueGingerManGroup) platform::Destroy(rescueGingerManGroup.Get());
}

Slot* BoardManager::RegistrySlot(int x, int y) const { return slots.Get(BoardGeometry::Key(x, y)); }

// The sub-board's grid is asked first, so a registry entry for a cell that the grid no longer has
// is not returned. Returns null before the first board is built.
Slot* BoardManager::GetSlot(int x, int y) const {
  if (boardData == nullptr || !boardData->GetSlot(x, y)) return nullptr;
  return RegistrySlot(x, y);
}

Slot* BoardManager::GetNearSlot(int x, int y, Side side) const {
  return GetSlot(x + UtilManager::SideOffsetX(side), y + UtilManager::SideOffsetY(side));
}

BlockInterface* BoardManager::GetBlock(int x, int y) const {
  Slot* s = GetSlot(x, y);
  return s != nullptr ? s->GetBlock() : nullptr;
}

// Gives a world position from the lattice alone and does not check that the cell exists. In a
// 9-wide board column 0 lies 4 * 68 = 272 left of the slot group. Without a board it assumes 9 x 9
// around boardPosition.
platform::Vec3 BoardManager::GetSlotPosition(int x, int y) const {
  const int W = boardData != nullptr ? boardData->width : 9;
  const int H = boardData != nullptr ? boardData->height : 9;
  const platform::Vec3 origin = slotGroup ? slotGroup->GetTransform().Position() : boardPosition;
  return origin + platform::Vec3{BoardGeometry::LocalX(x, W), BoardGeometry::LocalY(y, H), 0.0f};
}

// Rows are tested before columns, so a gate in the corner (0, 0) faces the bottom, not the left.
// Whatever touches none of the first three edges counts as right.
Side BoardManager::GetGateDirection(int gateX, int gateY) const {
  const int H = boardData != nullptr ? boardData->height : 9;
  if (gateY == 0) return Side::Bottom;
  if (gateY + 1 == H) return Side::Top;
  if (gateX == 0) return Side::Left;
  return Side::Right;
}

// An index outside the two backgrounds gives an empty name instead of reading past the array.
std::string BoardManager::SlotBackgroundSprite(int index) const {
  if (index < 0 || index >= static_cast<int>(SpritesSlotBackground.size())) return {};
  return SpritesSlotBackground[static_cast<size_t>(index)];
}

}  // namespace plumvale
