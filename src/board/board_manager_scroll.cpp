// The two ways a board moves on during a level: the digging scroll, which shifts the whole board
// one line at a time and builds the entering line from the level's strip, and the road's change
// to its next sub-board, built beside the old one while the view slides over.

#include <algorithm>

#include "board/board_display_links.h"
#include "board/board_geometry.h"
#include "board/board_manager.h"
#include "board/slot.h"
#include "board/slot_generator.h"
#include "board/slot_gravity.h"
#include "board/slot_teleport.h"
#include "board/wall.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "core/spawn/content_assistant.h"
#include "core/spawn/pool_registry.h"
#include "core/util/util_manager.h"
#include "level/map_data.h"
#include "pieces/block_interface.h"
#include "pieces/blocks/candy_factory.h"
#include "pieces/blocks/crow.h"
#include "pieces/blocks/dig.h"
#include "pieces/blocks/green_slime.h"
#include "pieces/blocks/milk_carton.h"
#include "pieces/blocks/pastry_bag.h"
#include "pieces/chip.h"
#include "pieces/goals/number_chocolate_block.h"
#include "platform/render/camera.h"
#include "platform/runtime/game_object.h"
#include "platform/tween/tween.h"
#include "play/game_main.h"

namespace plumvale {

namespace {
// The test goes by the enum's numeric value: 21 to 35 and 42 to 50 pass, while 36 to 41 between
// them do not. Renumbering IBlockType changes what counts as dirt here.
bool IsDirtKind(IBlockType t) {
  const int k = static_cast<int>(t);
  return (k >= 21 && k <= 35) || (k >= 42 && k <= 50);
}

// The shift one scroll step gives a cell, in grid units. Without a level it is (0, 0), so a cell
// inside the grid then never counts as leaving it.
int2 Step() {
  return MapData::main != nullptr ? MapData::main->GetDiggingDirectionXYDelta() : int2{0, 0};
}

// The slide tweens and the waits beside them both take their length from here, which keeps
// clean-up from starting before the slide's time has run.
float StepTime() { return GameMain::main != nullptr ? GameMain::main->movingSlotTime : 1.0f; }
platform::Ease StepEase() {
  return GameMain::main != nullptr ? GameMain::main->movingSlotEase : platform::Ease::Linear;
}

// Every object of the tree under root (root itself not included).
void CollectTree(platform::Transform& root, std::vector<platform::GameObject*>& out) {
  // Depth first, each parent ahead of its own children, into one flat list that stays usable while
  // the hierarchy is being changed.
  for (platform::Transform* child : root.Children()) {
    out.push_back(child->GetGameObject());
    CollectTree(*child, out);
  }
}

// Sends every pooled object under root back to its pool.
void DespawnPooledUnder(platform::GameObject& root) {
  // A pool that is switched off gives a null entry and is skipped. The tree is walked afresh for
  // each pool, since despawning for the one before can have changed it.
  for (PoolRegistry::Pool* pool :
       {PoolRegistry::IsEnablePoolGameBlocks() ? &PoolRegistry::PoolGameBlocks() : nullptr,
        PoolRegistry::IsEnablePoolGameEffect() ? &PoolRegistry::PoolGameEffect() : nullptr,
        PoolRegistry::IsEnablePoolGamePlaying() ? &PoolRegistry::PoolGamePlaying() : nullptr}) {
    if (pool == nullptr) continue;
    std::vector<platform::GameObject*> tree;
    CollectTree(root.GetTransform(), tree);
    // Held as Refs and asked again before each despawn: returning an outer object can already have
    // dealt with one nested inside it.
    std::vector<platform::Ref<platform::GameObject>> spawned;
    for (platform::GameObject* go : tree)
      if (pool->IsSpawned(go)) spawned.emplace_back(go);
    for (auto& go : spawned)
      if (go && pool->IsSpawned(go.Get())) pool->Despawn(go.Get());
  }
}

// Drops the entries whose object is in gone, and the empty ones along with them. The cast to
// BlockInterface* makes both sides of the comparison pointers to the same base, whatever T is.
template <class T>
void Forget(std::vector<platform::Ref<T>>& list, const std::vector<BlockInterface*>& gone) {
  std::erase_if(list, [&](const platform::Ref<T>& r) {
    return !r ||
           std::find(gone.begin(), gone.end(), static_cast<BlockInterface*>(r.Get())) != gone.end();
  });
}
}  // namespace

// Answers from boardData and not from the scene objects, so a cell's slot flag and block kind must
// be kept up to date there.
bool BoardManager::IsDigBlock(int x, int y) const {
  return boardData != nullptr && InLevelGrid(x, y) && boardData->slots[x][y] &&
         IsDirtKind(boardData->blocks[x][y]);
}

// Measures how far dirt reaches along the scroll axis, from 0 to 8. In direction 2, dirt at y = 3
// counts as 8 - 3 = 5; in direction 1 the same cell counts as 3. A result of 0 means no dirt, dirt
// on the base line alone, or no scroll direction.
int BoardManager::SearchHighestDigBlock() const {
  const int dir = MapData::main != nullptr ? MapData::main->diggingScrollDirection : 0;
  int best = 0;
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      if (!IsDigBlock(x, y)) continue;
      switch (dir) {
        case 1:
          best = std::max(best, y);
          break;
        case 2:
          best = std::max(best, 8 - y);
          break;
        case 3:
          best = std::max(best, x);
          break;
        case 4:
          best = std::max(best, 8 - x);
          break;
        default:
          break;
      }
    }
  }
  return best;
}

// The comparison is strict: with heightDig 12, index 12 still lets a step run and 13 ends the
// scroll. Directions 1 and 2 use up the strip's height, 3 and 4 its width.
bool BoardManager::DigCheckLineDataIndexEnd() const {
  const MapData* level = MapData::main.get();
  if (level == nullptr) return false;
  switch (level->diggingScrollDirection) {
    case 1:
    case 2:
      return level->currentLineDataIndex > level->heightDig;
    case 3:
    case 4:
      return level->currentLineDataIndex > level->widthDig;
    default:
      return false;
  }
}

void BoardManager::DigAddUpLineDataIndex() {
  if (MapData::main != nullptr) MapData::main->currentLineDataIndex += 1;
}

platform::Routine BoardManager::ProcessDigMoveNextLine() {
  // One step after another while the check says go: a loop, so a long strip never deepens the
  // call chain.
  for (;;) {
    // A call made while a step is running ends here. On later rounds of this loop the flag is
    // already down, because ProcessDigBoard lowers it before returning.
    if (isProcessDigBoard) co_return;
    co_await platform::NextFrame();
    // The index has to move before the board does: both the end check and the lookups that fill
    // the entering line work from it.
    DigAddUpLineDataIndex();
    if (DigCheckLineDataIndexEnd()) co_return;
    BoardDisplayLinks::onMaskingStart(GameCameraMaskingType::Digging);
    co_await ProcessDigBoard();
    // Fetched again on each round, since the game object may have gone during the step's wait.
    GameMain* gm = GameMain::main;
    if (gm == nullptr || !gm->CheckDiggingCondition()) co_return;
  }
}

// Runs one step: the loops start the slides for the whole board at once, then a single wait covers
// them. isProcessDigBoard stays up for the whole of it.
platform::Routine BoardManager::ProcessDigBoard() {
  isProcessDigBoard = true;
  SoundSFX::Play(SFXIndex::DigLine);
  const int dir = MapData::main != nullptr ? MapData::main->diggingScrollDirection : 0;
  // Cells are visited from the leading edge backwards, so a place is given up before the next cell
  // moves into it. Moving towards higher y, row 8 must go before row 7 arrives, hence the falling
  // loop; the default's rising loops suit steps towards lower x or y.
  switch (dir) {
    case 1:
      for (int x = 0; x <= 8; ++x)
        for (int y = 8; y >= 0; --y) DigExecuteForLoopContents(x, y);
      break;
    case 3:
      for (int x = 8; x >= 0; --x)
        for (int y = 0; y <= 8; ++y) DigExecuteForLoopContents(x, y);
      break;
    default:
      for (int x = 0; x <= 8; ++x)
        for (int y = 0; y <= 8; ++y) DigExecuteForLoopContents(x, y);
      break;
  }
  // As long as the slides themselves, so the masking ends and the next step is allowed once their
  // time is up.
  co_await platform::Seconds(StepTime());
  BoardDisplayLinks::onMaskingEnd();
  isProcessDigBoard = false;
}

// Tells whether the next step would push the cell off the grid: with a step of (0, 1), y = 8 would
// become 9.
bool BoardManager::DigCheckRangeOut(int x, int y) const {
  const int2 d = Step();
  return !InLevelGrid(x + d.x, y + d.y);
}

// Decides what one step does to one cell. A cell on the leading edge is sent off and nothing else
// happens to it; another cell moves on by one, and if it stood on the last line its old place is
// filled from the strip in the same call.
void BoardManager::DigExecuteForLoopContents(int x, int y) {
  if (MapData::main == nullptr || boardData == nullptr) return;
  const int2 d = Step();
  if (DigCheckRangeOut(x, y)) {
    StartRoutine(ProcessDigDestroySlot({x, y}));
    return;
  }
  // A gap in the board has nothing to move, yet it can still lie on the last line, so the refill
  // test stays outside this block.
  if (GetSlot(x, y) != nullptr) {
    std::map<BoardPosition, BoardPosition> moved;
    moved[BoardPosition(x, y)] = BoardPosition(x + d.x, y + d.y);
    MoveSlot(x, y, x + d.x, y + d.y, StepTime(), StepEase());
    MoveWalls(moved);
  }
  if (!MapData::main->DigCheckLastLine(x, y)) return;
  // The slot comes first because the block and powerup steps give up without one, and the chip
  // step would mark the strip's entry as having no chip.
  Slot* created = DigCreateSlot(x, y);
  DigCreateBlock(x, y);
  DigCreateChip(x, y);
  DigCreatePowerups(x, y);
  RefreshNearSlots();
  WallDigBlanks();
  SlotGravity::Reshading();
  // DigCreateSlot put the cell one step behind its place; this slides it in with the same time and
  // easing as the cells ahead of it.
  if (created != nullptr)
    platform::Tweens::Move(created->GetTransform(), GetSlotPosition(x, y), StepTime())
        .SetEase(StepEase());
}

// Looks over the whole board again, not just the new cell, and walls every straight side of each
// cell that holds a DigBlank.
void BoardManager::WallDigBlanks() {
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      Slot* s = GetSlot(x, y);
      if (s == nullptr || dynamic_cast<DigBlank*>(s->GetBlock()) == nullptr) continue;
      for (Side side : UtilManager::straightSides) s->SetWall(side);
    }
  }
}

// Has to run while the cell's children still exist, because they are how its entries in the
// board's lists are found. Inactive children are included. Walls are matched by being parented
// under the cell, not through the block list.
void BoardManager::ForgetCellObjects(Slot& cell) {
  std::vector<BlockInterface*> gone;
  for (BlockInterface* b : cell.GetGameObject()->GetComponentsInChildren<BlockInterface>(true))
    gone.push_back(b);
  Forget(listCrowBlock, gone);
  Forget(listCandyFactory, gone);
  Forget(listPastryBag, gone);
  Forget(listSlime, gone);
  Forget(listMilkCarton, gone);
  Forget(listNumberChocolate, gone);
  std::erase_if(listWall, [&](const platform::Ref<Wall>& w) {
    return !w || w->GetTransform().IsChildOf(&cell.GetTransform());
  });
}

// Takes a cell out of the board's tables at once, while its object lives on until it has slid out
// of the grid.
platform::Routine BoardManager::ProcessDigDestroySlot(int2 grid) {
  const int2 d = Step();
  const int x = grid.x, y = grid.y;
  // Both cells are looked up before the data is cleared, as the leaving one cannot be found
  // through the table afterwards. toSlot is the neighbour one step behind, the one that moves up
  // into this place.
  const platform::Ref<Slot> fromSlot(GetSlot(x, y));
  const platform::Ref<Slot> toSlot(InLevelGrid(x - d.x, y - d.y) ? GetSlot(x - d.x, y - d.y)
                                                                 : nullptr);
  const float t = StepTime();
  DigDestroySlotData(x, y);
  if (fromSlot) {
    ForgetCellObjects(*fromSlot.Get());
    platform::Tweens::Move(fromSlot->GetTransform(), GetSlotPosition(x + d.x, y + d.y), t)
        .SetEase(StepEase());
  }
  co_await platform::Seconds(t);
  DigDestroySlot(fromSlot.Get(), toSlot.Get());
}

// Clears the table entry and the cell's data but leaves the object alone, since it is still
// sliding.
void BoardManager::DigDestroySlotData(int x, int y) {
  if (!InLevelGrid(x, y)) return;
  slots[BoardGeometry::Key(x, y)].Reset();
  if (boardData == nullptr) return;
  boardData->slots[x][y] = false;
  boardData->chips[x][y] = 0;
  boardData->blocks[x][y] = IBlockType::None;
  boardData->tunnel[x][y] = 0;
}

// Hands the generator role to the cell that moved up, then removes the old one. It runs after the
// slide, when toSlot's coordinates are looked up in the generator tables.
void BoardManager::DigDestroySlot(Slot* fromSlot, Slot* toSlot) {
  if (fromSlot == nullptr) return;
  auto* oldGen = fromSlot->GetGameObject()->GetComponent<SlotGenerator>();
  if (toSlot != nullptr && oldGen != nullptr) {
    // The cell keys of the generator tables stay where they are: the cell that now stands on the
    // leaving cell's place keeps generating, from the same place in the fixed list.
    const BoardPosition cell(toSlot->x, toSlot->y);
    const bool listed = dicGeneratorDrop.contains(cell) || dicGeneratorSpecialDrop.contains(cell);
    // A cell that already has a generator keeps its own, with its own drop index.
    if (listed && toSlot->GetGameObject()->GetComponent<SlotGenerator>() == nullptr) {
      toSlot->generator = true;
      auto* gen = toSlot->GetGameObject()->AddComponent<SlotGenerator>();
      gen->generatorDropIndex = oldGen->generatorDropIndex;
    }
  }
  // Pooled pieces must go back first, or they would be destroyed together with the cell they hang
  // under.
  DespawnPooledUnder(*fromSlot->GetGameObject());
  platform::Destroy(fromSlot->GetGameObject());
}

// Builds the cell entering at (x, y) from the strip. It returns null, changing nothing on the
// board, when the place is taken, the strip has no such point, or the template cannot be had.
Slot* BoardManager::DigCreateSlot(int x, int y) {
  if (MapData::main == nullptr || boardData == nullptr || GetSlot(x, y) != nullptr ||
      ContentAssistant::main == nullptr || !slotGroup)
    return nullptr;
  const MapData& level = *MapData::main;
  // From here on, s is the point in the strip and (x, y) the place on the board; the level data is
  // read with the first and the board data written with the second.
  const int2 s = level.TransformXYConsiderCurrentLineDataIndex(x, y);
  if (s.x < 0 || s.y < 0 || s.x >= level.widthDig || s.y >= level.heightDig) return nullptr;
  const size_t sx = static_cast<size_t>(s.x), sy = static_cast<size_t>(s.y);
  platform::GameObject* go = ContentAssistant::main->GetItem("SlotEmpty");
  if (go == nullptr) return nullptr;
  Slot* slot = go->GetComponent<Slot>();
  if (slot == nullptr) {
    platform::Destroy(go);
    return nullptr;
  }
  const int2 d = Step();
  go->SetName("Slot_" + std::to_string(x) + "x" + std::to_string(y));
  go->GetTransform().SetParent(&slotGroup->GetTransform(), false);
  // Cell 4 is the centre, and the new cell starts one step back. With a step of (0, 1), cell (4,
  // 0) belongs at (0, -4) offsets and starts at (0, -5).
  go->GetTransform().SetLocalPosition({static_cast<float>(x - d.x - 4) * slotoffset,
                                       static_cast<float>(y - d.y - 4) * slotoffset, 0.0f});
  slot->x = x;
  slot->y = y;
  // The shade follows the strip's coordinates, so it alternates from line to line. By board
  // coordinates, successive lines entering at the same edge would all get the same pattern.
  slot->SetSlotBackground((s.x + s.y) % 2);
  boardData->rockCandyTile[x][y] = level.rockCandyTileDig[sx][sy];
  slot->GenerateRockCandy(level.rockCandyTileDig[sx][sy]);
  boardData->dropDirection[x][y] = level.dropDirectionDig[sx][sy];
  boardData->dropLock[x][y] = level.dropLockDig[sx][sy];
  slot->SetDropDirection(level.dropDirectionDig[sx][sy]);
  slot->SetDropLock(level.dropLockDig[sx][sy]);
  // The flag and the table entry are set before Initialize, and the steps that follow need GetSlot
  // to find this cell.
  boardData->slots[x][y] = true;
  slots[BoardGeometry::Key(x, y)] = slot;
  slot->Initialize();
  return slot;
}

void BoardManager::DigCreateBlock(int x, int y) {
  if (MapData::main == nullptr || GetSlot(x, y) == nullptr) return;
  const int2 s = MapData::main->TransformXYConsiderCurrentLineDataIndex(x, y);
  if (s.x < 0 || s.y < 0 || s.x >= MapData::main->widthDig || s.y >= MapData::main->heightDig)
    return;
  const IBlockType kind =
      MapData::main->blocksDig[static_cast<size_t>(s.x)][static_cast<size_t>(s.y)];
  if (BlockInterface* block = CompatibleCreateBlock(x, y, kind)) {
    // The cell is still on its way in: the block sits on it, wherever it stands now.
    block->GetTransform().SetLocalPosition({});
  }
}

// Settles the strip's chip code for this point, then makes a chip if one is due. The code decides
// whether there is a chip; its value is not passed on to GetNewSimpleChip.
void BoardManager::DigCreateChip(int x, int y) {
  if (MapData::main == nullptr) return;
  MapData& level = *MapData::main;
  const int2 s = level.TransformXYConsiderCurrentLineDataIndex(x, y);
  if (s.x < 0 || s.y < 0 || s.x >= level.widthDig || s.y >= level.heightDig) return;
  const size_t sx = static_cast<size_t>(s.x), sy = static_cast<size_t>(s.y);
  const IBlockType block = level.blocksDig[sx][sy];
  const bool holdsChip = block == IBlockType::None || MapData::IsBlockTypeIncludingChip(block);
  // A reference into the level's own strip, so the corrections below are written back to it. A
  // chip-holding block with code -1 becomes 0 and gets a chip; a block that holds none is forced
  // to -1.
  int& code = level.chipsDig[sx][sy];
  if (GetSlot(x, y) == nullptr || !holdsChip)
    code = -1;
  else if (MapData::IsBlockTypeIncludingChip(block) && code == -1)
    code = 0;
  // Codes 9 and 10 leave the cell without a simple chip, just as a negative code does.
  if (code < 0 || code == 9 || code == 10 || !holdsChip) return;
  if (Chip* chip = GetNewSimpleChip(x, y, platform::Vec3{}))
    chip->GetTransform().SetLocalPosition({});
}

// Kinds of 0 or below in the strip mean no powerup.
void BoardManager::DigCreatePowerups(int x, int y) {
  if (MapData::main == nullptr || GetSlot(x, y) == nullptr) return;
  const int2 s = MapData::main->TransformXYConsiderCurrentLineDataIndex(x, y);
  if (s.x < 0 || s.y < 0 || s.x >= MapData::main->widthDig || s.y >= MapData::main->heightDig)
    return;
  const int kind = MapData::main->powerUpsDig[static_cast<size_t>(s.x)][static_cast<size_t>(s.y)];
  if (kind > 0) AddPowerup(x, y, static_cast<Powerup>(kind), -1);
}

platform::Routine BoardManager::GoNextMapOrClear() {
  if (MapData::main == nullptr) co_return;
  // The index stays on the last sub-board: the level controller decides the end there.
  if (CurrentMapIndex + 1 >= MapData::main->SubMapCount()) co_return;
  // Raised before the move so that the new sub-board is the one built; MoveNextMap lowers it again
  // if that board is refused.
  CurrentMapIndex += 1;
  co_await MoveNextMap();
}

// Stops the old board, builds the next one beside it, slides the camera across and then removes
// the old one. If the build is refused, everything set aside on the way is put back.
platform::Routine BoardManager::MoveNextMap() {
  GameMain* gm = GameMain::main;
  if (gm == nullptr || MapData::main == nullptr) co_return;
  // The wait also ends when the game object disappears, which is why gm is fetched and tested
  // again after it.
  co_await UtilManager::WaitFor(
      [] { return GameMain::main == nullptr || GameMain::main->CanIWait(); }, 0.1f);
  gm = GameMain::main;
  if (gm == nullptr) co_return;
  gm->IsMovingNextMap = true;
  co_await platform::Seconds(0.75f);
  BoardDisplayLinks::onMaskingStart(GameCameraMaskingType::Glimmerway);
  if (slotGroup) {
    // Nothing falls, refills or teleports on the old board any more. The gravity parts are
    // switched off and unhooked rather than destroyed: jails and slime on the old cells still
    // hold them until the old board goes.
    for (Slot* s : slotGroup->GetComponentsInChildren<Slot>(true)) s->slotGravity = nullptr;
    for (SlotGravity* g : slotGroup->GetComponentsInChildren<SlotGravity>(true))
      g->SetEnabled(false);
    for (SlotGenerator* g : slotGroup->GetComponentsInChildren<SlotGenerator>(true))
      g->SetEnabled(false);
    for (SlotTeleport* t : slotGroup->GetComponentsInChildren<SlotTeleport>(true))
      t->SetEnabled(false);
  }
  // The old group is set aside and slotGroup emptied, so the new board does not get built into the
  // old one's group.
  oldSlotGroup = slotGroup;
  slotGroup.Reset();
  co_await platform::NextFrame();
  if (GameMain::main != nullptr) GameMain::main->bestMove.reset();
  // Read before CreateBoard, while boardData still describes the board being left. Without board
  // data the move goes to the right.
  const Side exit = boardData != nullptr
                        ? GetGateDirection(boardData->gateExitX, boardData->gateExitY)
                        : Side::Right;
  MapData::main->currentLineDataIndex = 0;
  const platform::Ref<platform::GameObject> oldOutline = BoardOutlineGroup;
  BoardOutlineGroup.Reset();
  const platform::Ref<platform::GameObject> oldRescue = rescueGingerManGroup;
  rescueGingerManGroup.Reset();
  // Set aside so that the new board starts with empty lists. On success these copies simply end
  // with the routine; on refusal they are moved back.
  auto oldCartons = std::move(listMilkCarton);
  auto oldBells = std::move(listCowBell);
  auto oldChocolates = std::move(listNumberChocolate);
  listMilkCarton.clear();
  listCowBell.clear();
  listNumberChocolate.clear();
  const platform::Vec3 oldAt =
      oldSlotGroup ? oldSlotGroup->GetTransform().Position() : boardPosition;
  const bool built = CreateBoard();
  if (!built) {
    // A refused sub-board leaves the old one in play, whole and falling again.
    slotGroup = oldSlotGroup;
    oldSlotGroup.Reset();
    BoardOutlineGroup = oldOutline;
    rescueGingerManGroup = oldRescue;
    // Undoes the increase made in GoNextMapOrClear.
    CurrentMapIndex -= 1;
    listMilkCarton = std::move(oldCartons);
    listCowBell = std::move(oldBells);
    listNumberChocolate = std::move(oldChocolates);
    if (slotGroup) {
      for (Slot* s : slotGroup->GetComponentsInChildren<Slot>(true)) {
        // The slot's own pointer was cleared above, so the gravity part has to be found again on
        // the object.
        if (auto* g = s->GetGameObject()->GetComponent<SlotGravity>()) {
          g->SetEnabled(true);
          s->slotGravity = g;
        }
      }
      for (SlotGenerator* g : slotGroup->GetComponentsInChildren<SlotGenerator>(true))
        g->SetEnabled(true);
      for (SlotTeleport* t : slotGroup->GetComponentsInChildren<SlotTeleport>(true))
        t->SetEnabled(true);
    }
    BoardDisplayLinks::onMaskingEnd();
    if (GameMain::main != nullptr) GameMain::main->IsMovingNextMap = false;
    co_return;
  }
  // One cell more than the widest board, which leaves a gap between the two. The same span serves
  // vertical exits.
  const float span = slotoffset * static_cast<float>(MapData::MaxWidth + 1);
  const platform::Vec3 offset{static_cast<float>(UtilManager::SideOffsetX(exit)) * span,
                              static_cast<float>(UtilManager::SideOffsetY(exit)) * span, 0.0f};
  if (slotGroup) slotGroup->GetTransform().SetPosition(oldAt + offset);
  // The camera travels by the same offset as the new board, so it ends up framing it just as it
  // framed the old one.
  if (platform::Camera* cam = platform::Camera::main()) {
    platform::Transform& t = cam->GetTransform();
    platform::Tweens::Move(t, t.Position() + offset, 1.0f);
  }
  // Matches the length of the camera's tween; the old board stays in view until then.
  co_await platform::Seconds(1.0f);
  if (oldOutline) platform::Destroy(oldOutline.Get());
  if (oldSlotGroup) {
    DespawnPooledUnder(*oldSlotGroup.Get());
    platform::Destroy(oldSlotGroup.Get());
  }
  oldSlotGroup.Reset();
  if (oldRescue) platform::Destroy(oldRescue.Get());
  BoardDisplayLinks::onMaskingEnd();
  if (GameMain::main != nullptr) GameMain::main->IsMovingNextMap = false;
}

}  // namespace plumvale
