// The level controller's per-turn board mechanics: rails, moving and rotating areas, crows,
// pastry bags, slime, the jam factories, the digging check and the match-end step. A mechanic
// with nothing of its kind on the board returns at once, so the turn cycle runs the same for
// every level.

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "board/board_geometry.h"
#include "board/board_manager.h"
#include "board/slot.h"
#include "board/slot_generator.h"
#include "board/slot_gravity.h"
#include "core/debug/debug.h"
#include "core/sound/sfx_index.h"
#include "core/sound/sound_sfx.h"
#include "core/util/util_manager.h"
#include "level/collect_block_type.h"
#include "pieces/block_interface.h"
#include "pieces/blocks/candy_factory.h"
#include "pieces/blocks/crow.h"
#include "pieces/blocks/green_slime.h"
#include "pieces/blocks/pastry_bag.h"
#include "pieces/chip.h"
#include "platform/runtime/game_object.h"
#include "platform/tween/tween.h"
#include "play/game_main.h"

#include "core/net/net_request_level_clear_rate_log.h"
#include "level/map_data.h"

namespace plumvale {

namespace {
// Passed as the second argument to UtilManager::WaitFor at the settle and gravity gates of this
// file, so retuning it changes the pace of rails, areas, crows, bags and slime together.
constexpr float SETTLE_SECONDS = 0.1f;

// Where an item enters a cell it reached by a rail jump, by the cell's rail picture code.
platform::Vec3 RailEntryOffset(int railImage) {
  // The result is a unit direction that the caller multiplies by the slot spacing. Code 1 gives
  // (-1, 0), so the item starts one cell left of its destination and slides in to the right. A
  // code outside 1 to 12 gives zero: the item then already sits on its cell and the slide covers
  // no distance.
  switch (railImage) {
    case 1:
    case 6:
    case 11:
      return {-1.0f, 0.0f, 0.0f};
    case 2:
    case 8:
    case 9:
      return {1.0f, 0.0f, 0.0f};
    case 3:
    case 7:
    case 10:
      return {0.0f, 1.0f, 0.0f};
    case 4:
    case 5:
    case 12:
      return {0.0f, -1.0f, 0.0f};
    default:
      return {};
  }
}

// Reads the landed counter, not the pre-value one, so it stays true while the last figure is still
// flying to the panel. Without a controller it answers false.
bool RescueGingerManOpen() {
  GameMain* g = GameMain::main;
  return g != nullptr &&
         g->countOfEachTargetCount[static_cast<size_t>(CollectBlockType::RescueGingerMan)] > 0;
}
}  // namespace

// The gate that the turn steps await before touching the board and again after most of them.
// Because other routines run during the wait, callers fetch BoardManager::main only after it
// returns.
platform::Routine GameMain::WaitSettled() {
  co_await UtilManager::WaitFor([this] { return CanIWait(); }, SETTLE_SECONDS);
}

// Turns each closed rail loop by one cell. The slots are rewritten first, from a snapshot, and
// only then do the pictures slide, all loops together in a single animation period.
platform::Routine GameMain::DoMoveRailBoard() {
  co_await WaitSettled();
  BoardManager* board = BoardManager::main;
  if (board == nullptr || board->boardData == nullptr) co_return;
  // From here to the matching Give, Resume and decrement there is no early exit, only continue
  // inside the loops. A new co_return in between would have to release all three holds first, or
  // they would stay taken after the routine ends.
  isPlaying.Pause();
  isLockDrop.Take();
  animate += 1;
  // What a cell hands to the next: besides its chip, block and gravity flag, whether its gravity
  // component runs. A jail or slime child switched that off to hold its chip, and the hold must
  // travel with it: else the chip falls out at the new cell and the old one never lets a chip
  // fall again.
  struct Hand {
    platform::Ref<Chip> chip;
    platform::Ref<BlockInterface> block;
    // Copy of the slot's own gravity flag. It is a separate thing from falls, which records
    // whether the SlotGravity component is enabled, and both move on to the next cell.
    bool gravity = true;
    bool falls = true;
  };
  struct Slide {
    platform::Ref<platform::Component> item;
    platform::Ref<Slot> to;
  };
  std::vector<Slide> slides;
  for (auto& startRef : board->listRailStartSlot) {
    Slot* start = startRef.Get();
    if (start == nullptr) continue;
    std::vector<Slot*> loop;
    // Follows the next links and stops at a missing link, at the start or at a cell already
    // visited, so the walk ends on any wiring. With A to B to C and back to B, the list is A, B,
    // C; C does not lead to A, so the check below skips the rail.
    for (Slot* s = start; s != nullptr;) {
      loop.push_back(s);
      Slot* next = s->railNextSlot.Get();
      if (next == nullptr || next == start ||
          std::find(loop.begin(), loop.end(), next) != loop.end()) {
        break;
      }
      s = next;
    }
    // Only a closed loop turns: the last cell hands its items to the first.
    if (loop.size() < 2 || loop.back()->railNextSlot.Get() != start) continue;
    // Everything is read before anything is written, since each write overwrites what the next
    // cell still has to pass on. Cells holding 1, 2, 3 end up holding 3, 1, 2.
    std::vector<Hand> hands;
    for (Slot* s : loop) {
      hands.push_back({s->GetChip(), s->GetBlock(), s->gravity,
                       s->slotGravity == nullptr || s->slotGravity->IsEnabled()});
    }
    for (size_t i = 0; i < loop.size(); ++i) {
      Slot* from = loop[i];
      Slot* to = loop[(i + 1) % loop.size()];
      const Hand& h = hands[i];
      Chip* chip = h.chip.Get();
      BlockInterface* block = h.block.Get();
      // An empty hand clears the destination only while that cell still shows the chip it started
      // with. Take a loop of A with a chip and B empty: B receives the chip, then A receives
      // nothing, and this branch makes sure A does not keep pointing at the chip that has moved to
      // B.
      if (chip != nullptr) {
        to->SetChip(chip);
      } else if (to->GetChip() != nullptr &&
                 hands[(i + 1) % loop.size()].chip.Get() == to->GetChip()) {
        to->SetChip(nullptr);
      }
      // Set even when the hand holds no block, so a block that has moved on is not left registered
      // in its old cell. The block itself is then told its new slot.
      to->SetBlock(block);
      if (block != nullptr) block->MoveToSlot(to);
      to->gravity = h.gravity;
      if (to->slotGravity != nullptr) to->slotGravity->SetEnabled(h.falls);
      // The distance is the sum of both axes, so a diagonal step counts 2 and is a jump as well. A
      // jumping item is first placed beside its destination and slides in from there, instead of
      // gliding across the cells between the two rail ends.
      const bool jump = std::abs(from->x - to->x) + std::abs(from->y - to->y) > 1;
      for (platform::Component* item :
           {static_cast<platform::Component*>(chip), static_cast<platform::Component*>(block)}) {
        if (item == nullptr) continue;
        if (jump) {
          const platform::Vec3 off =
              RailEntryOffset(board->boardData->railImage[to->x][to->y]) * BoardManager::slotoffset;
          item->GetTransform().SetPosition(board->GetSlotPosition(to->x, to->y) + off);
        }
        slides.push_back({item, to});
      }
    }
  }
  // Slides start only after the last loop is rewritten, so they run side by side and the single
  // wait below covers them all.
  for (Slide& sl : slides) {
    if (sl.item && sl.to) {
      platform::Tweens::Move(sl.item->GetTransform(), sl.to->GetTransform().Position(),
                             MoveRailAnimationDuration);
    }
  }
  // Matches the duration of the slides. The holds are given back only afterwards, when the items
  // have reached the cells they were already assigned to.
  co_await platform::Seconds(MoveRailAnimationDuration);
  SlotGravity::Reshading();
  isLockDrop.Give();
  isPlaying.Resume();
  animate -= 1;
  co_await WaitSettled();
}

// Lists the cells of the area with the leading edge first, so a cell has moved out before another
// one arrives in it. For start (2,4), target (4,4), width 3 and height 1 the shift is +2 and the
// order is 4 to 6, 3 to 5, 2 to 4.
std::vector<GameMain::FromToCoordinate> GameMain::GetMovingPathEachSlot(
    const MapDataMovingSlot& area) {
  // A reversed area travels from its target back to its start. Swapping the two ends here lets the
  // rest of the function ignore the direction.
  const int sx = area.isMoveReverse ? area.targetX : area.startX;
  const int sy = area.isMoveReverse ? area.targetY : area.startY;
  const int tx = area.isMoveReverse ? area.startX : area.targetX;
  const int ty = area.isMoveReverse ? area.startY : area.targetY;
  const int dx = tx - sx, dy = ty - sy;
  std::vector<FromToCoordinate> path;
  for (int c = 0; c < area.width; ++c) {
    // Moving right begins at the rightmost column, otherwise at the leftmost. The rows below
    // follow the same idea: moving down begins at the bottom row, otherwise at the top.
    const int x = dx > 0 ? sx + area.width - 1 - c : sx + c;
    for (int r = 0; r < area.height; ++r) {
      // Rows run from sy - height + 1 (bottom) to sy (top).
      const int y = dy < 0 ? sy - area.height + 1 + r : sy - r;
      path.push_back({x, y, x + dx, y + dy});
    }
  }
  return path;
}

// Slides the moving areas by their whole shift, then carries along what is stored by board
// position: generator flags, drop tables and walls. With firstMove set, areas whose
// IsTriggerOnGamePlay answers false move too.
platform::Routine GameMain::DoMoveBoard(bool firstMove) {
  co_await WaitSettled();
  BoardManager* board = BoardManager::main;
  if (isGameResult || board == nullptr || board->boardData == nullptr) co_return;
  isPlaying.Pause();
  animate += 1;
  isLockDrop.Take();
  // Holds the from and to pairs of this run alone. The steps after the slide read it, both to see
  // whether anything moved and to re-key the position tables.
  moveGeneratorPosition.clear();
  std::vector<MapDataMovingSlot*> moved;
  float longest = 0.0f;
  for (MapDataMovingSlot& area : board->boardData->listMovingSlot) {
    if (!area.IsTriggerOnGamePlay() && !firstMove) continue;
    SoundSFX::Play(SFXIndex::GameBoardMove);
    for (const FromToCoordinate& step : GetMovingPathEachSlot(area)) {
      // A cell is skipped when either end of its step lies outside the level grid, so an area
      // partly over the edge still moves its remaining cells.
      if (!InLevelGrid(step.FromX, step.FromY) || !InLevelGrid(step.ToX, step.ToY)) continue;
      waitingTimeOfMoveBoard =
          board->MoveSlot(step.FromX, step.FromY, step.ToX, step.ToY, waitingTimeMovingBoardByOne,
                          platform::Ease::OutQuad);
      longest = std::max(longest, waitingTimeOfMoveBoard);
      moveGeneratorPosition.emplace_back(BoardPosition(step.FromX, step.FromY),
                                         BoardPosition(step.ToX, step.ToY));
    }
    moved.push_back(&area);
  }
  // When no cell moved, the outline, the walls and the tables stay as they are, but the holds
  // below are still released.
  if (!moveGeneratorPosition.empty()) {
    board->OffBoardOutline();
    // The cells slide for different times; the board waits for the slowest.
    co_await platform::Seconds(longest);
    board->DrawBoardOutline();
    board->FadeBoardOutline(true);
    for (MapDataMovingSlot* area : moved) {
      area->MoveEndGamePlay();
      board->DrawMovingSlotOutlineEffect(*area);
    }
    std::map<BoardPosition, BoardPosition> movedCells;
    // The pairs come in the order of the path, leading cells first. With 4 to 6 ahead of 2 to 4,
    // the table of cell 4 has left for 6 before the one of cell 2 needs the key. If the
    // destination key is still occupied, the table stays at its old key.
    for (const auto& [from, to] : moveGeneratorPosition) {
      movedCells[from] = to;
      auto& bring = board->bringDownGenerator;
      if (from.x < static_cast<int>(bring.size()) && to.x < static_cast<int>(bring.size()) &&
          bring[static_cast<size_t>(from.x)][static_cast<size_t>(from.y)]) {
        bring[static_cast<size_t>(from.x)][static_cast<size_t>(from.y)] = false;
        bring[static_cast<size_t>(to.x)][static_cast<size_t>(to.y)] = true;
      }
      if (auto it = board->dicGeneratorDrop.find(from);
          it != board->dicGeneratorDrop.end() && !board->dicGeneratorDrop.contains(to)) {
        // Taken out before the erase, because erasing the entry invalidates the iterator and
        // destroys the table it refers to.
        auto table = it->second;
        board->dicGeneratorDrop.erase(it);
        board->dicGeneratorDrop.emplace(to, std::move(table));
      }
      if (auto it = board->dicGeneratorSpecialDrop.find(from);
          it != board->dicGeneratorSpecialDrop.end() &&
          !board->dicGeneratorSpecialDrop.contains(to)) {
        auto table = it->second;
        board->dicGeneratorSpecialDrop.erase(it);
        board->dicGeneratorSpecialDrop.emplace(to, std::move(table));
      }
    }
    // Walls take the complete map in one call, once every pair is collected. The neighbour links
    // are refreshed after that, as the cells now have other neighbours.
    board->MoveWalls(movedCells);
    board->RefreshNearSlots();
    if (RescueGingerManOpen()) {
      // The whole board is checked, since a shifted cell can complete the uncovering of a figure
      // anywhere. Cells without a figure return early from the check.
      for (int x = 0; x < board->boardData->width; ++x)
        for (int y = 0; y < board->boardData->height; ++y) CheckRescueGingerMan(x, y);
    }
  }
  isLockDrop.Give();
  isPlaying.Resume();
  animate -= 1;
  co_await WaitSettled();
}

// Starts one routine per area, so the areas turn at the same time, and each takes and releases its
// own pause and animate count. The routines keep a pointer into listRotationSlot, so that list
// must not be resized or replaced until they finish.
platform::Routine GameMain::DoRotationBoard(bool firstMove) {
  co_await WaitSettled();
  BoardManager* board = BoardManager::main;
  if (isGameResult || board == nullptr || board->boardData == nullptr) co_return;
  for (MapDataRotationSlot& area : board->boardData->listRotationSlot) {
    StartRoutine(DoRotationBoardEachBoard(&area, firstMove));
  }
  co_await platform::NextFrame();
  co_await WaitSettled();
}

// Maps a cell, counted from the bottom-left corner of the square, to its place after a quarter
// turn. For size 3, clockwise sends (0,0) to (0,2), bottom left to top left; the other way sends
// it to (2,0). The middle cell (1,1) stays put.
GameMain::RotationRemap GameMain::RotationCell(const MapDataRotationSlot& area, int u, int v) {
  const int n = area.size;
  return area.isClockwork ? RotationRemap{v, n - 1 - u} : RotationRemap{n - 1 - v, u};
}

// Turns one square area in three stages: the map data and slot table are rewritten at once, then a
// temporary pivot turns the slot objects, and last the slots go back under the board with walls,
// outlines and generators brought in line.
platform::Routine GameMain::DoRotationBoardEachBoard(MapDataRotationSlot* area, bool firstMove) {
  BoardManager* board = BoardManager::main;
  if (area == nullptr || (!area->IsTriggerOnGamePlay() && !firstMove)) co_return;
  if (board == nullptr || board->boardData == nullptr || !board->slotGroup) co_return;
  MapBoardData& data = *board->boardData;
  isPlaying.Pause();
  animate += 1;
  const int n = area->size;
  // A grid area is centred on a cell corner, not on a cell. Size 4 at centre 5 covers cells 3 to
  // 6, whose middle is 4.5; an ordinary size 3 at centre 5 covers 4 to 6.
  const int left = area->centerX - n / 2;
  const int top = area->centerY + n / 2 - (area->isGrid ? 1 : 0);
  const int bottom = top - n + 1;

  platform::GameObject* pivot =
      platform::GameObject::Create("rotation_center", &board->slotGroup->GetTransform());
  platform::Ref<platform::GameObject> pivotRef = pivot;
  platform::Vec3 centre = board->GetSlotPosition(area->centerX, area->centerY);
  // Moves the pivot back by half a cell on both axes to reach that corner. The cell step is
  // measured from two neighbouring slot positions.
  if (area->isGrid) {
    const platform::Vec3 a = board->GetSlotPosition(1, 1), b = board->GetSlotPosition(0, 0);
    centre.x -= (a.x - b.x) / 2.0f;
    centre.y -= (a.y - b.y) / 2.0f;
  }
  pivot->GetTransform().SetPosition(centre);
  SoundSFX::PlayCap(SFXIndex::GameBoardRotate);

  // One cell in flight: x and y are already the destination, while the other fields hold what the
  // source cell contained.
  struct Cell {
    int x, y;
    platform::Ref<Slot> slot;
    bool hasSlot;
    int chip;
    IBlockType block;
    int tunnel;
    bool safeObs;
  };
  std::vector<Cell> cells;
  std::map<BoardPosition, BoardPosition> remap;
  for (int u = 0; u < n; ++u) {
    for (int v = 0; v < n; ++v) {
      const int sx = left + u, sy = bottom + v;
      if (!InLevelGrid(sx, sy)) continue;
      const RotationRemap d = RotationCell(*area, u, v);
      const int dx = left + d.u, dy = bottom + d.v;
      if (!InLevelGrid(dx, dy)) continue;
      remap[BoardPosition(sx, sy)] = BoardPosition(dx, dy);
      // A hole in the map gives a null slot but is recorded all the same, so holes turn together
      // with the cells around them.
      Slot* slot = data.slots[sx][sy] ? board->RegistrySlot(sx, sy) : nullptr;
      cells.push_back({dx, dy, slot, data.slots[sx][sy], data.chips[sx][sy], data.blocks[sx][sy],
                       data.tunnel[sx][sy], data.safeObsSlot[sx][sy]});
      if (slot != nullptr) {
        slot->GetTransform().SetParent(&pivot->GetTransform(), true);
        // Chips and blocks are brought to zero rotation while the pivot turns, so they stay
        // upright. The delay equals the scale-up time below, which makes both rotations start
        // together.
        for (platform::Component* c : {static_cast<platform::Component*>(slot->GetChip()),
                                       static_cast<platform::Component*>(slot->GetBlock())}) {
          if (c != nullptr) {
            platform::Tweens::Rotate(c->GetTransform(), 0.0f, RoationBoardAnimationDuration)
                .SetDelay(0.24f);
          }
        }
      }
    }
  }
  // Every source cell has been read: now the destinations may be written.
  for (const Cell& c : cells) {
    data.slots[c.x][c.y] = c.hasSlot;
    data.chips[c.x][c.y] = c.chip;
    data.blocks[c.x][c.y] = c.block;
    data.tunnel[c.x][c.y] = c.tunnel;
    data.safeObsSlot[c.x][c.y] = c.safeObs;
    // A null entry is written too, otherwise a cell that became a hole would still lead to the
    // slot that has moved away. The table, the slot's own coordinates and the map data have to
    // agree.
    board->slots[BoardGeometry::Key(c.x, c.y)] = c.slot.Get();
    if (Slot* slot = c.slot.Get()) {
      slot->x = c.x;
      slot->y = c.y;
    }
  }

  board->FadeBoardOutline(false);
  platform::Tweens::Scale(pivot->GetTransform(), 1.2f, 0.24f).SetEase(platform::Ease::OutBack);
  co_await platform::Seconds(0.24f);
  // The pivot may have been destroyed during a wait, so the reference is tested again after each
  // one.
  if (pivotRef) {
    platform::Tweens::RotateLocal(pivot->GetTransform(), area->isClockwork ? 270.0f : 90.0f,
                                  RoationBoardAnimationDuration);
  }
  co_await platform::Seconds(RoationBoardAnimationDuration);
  if (pivotRef) {
    platform::Tweens::Scale(pivot->GetTransform(), 1.0f, 0.24f).SetDelay(0.1f);
  }
  // Covers the 0.1 second delay plus the 0.24 second scale back.
  co_await platform::Seconds(0.34f);

  // If another board has taken over during the animation, the slots and walls are left alone,
  // while the pivot and the holds are still dealt with below.
  if (BoardManager::main == board && board->slotGroup) {
    for (const Cell& c : cells) {
      Slot* slot = c.slot.Get();
      if (slot == nullptr) continue;
      const BoardPosition at(c.x, c.y);
      // Unlike in DoMoveBoard, the drop tables do not travel with the cells here: they stay at
      // their positions. A slot turned onto such a position gets a working generator, and one
      // turned away from it has its generator switched off.
      const bool gen =
          board->dicGeneratorDrop.contains(at) || board->dicGeneratorSpecialDrop.contains(at);
      SlotGenerator* g = slot->GetGameObject()->GetComponent<SlotGenerator>();
      if (gen) {
        if (g == nullptr) g = slot->GetGameObject()->AddComponent<SlotGenerator>();
        g->slot = slot;
        g->slotForChip = slot->slotForChip;
        g->SetEnabled(true);
      } else if (g != nullptr) {
        g->SetEnabled(false);
      }
      slot->generator = gen;
      // The slot has to leave the pivot before the pivot is destroyed further down.
      slot->GetTransform().SetParent(&board->slotGroup->GetTransform(), true);
      platform::Vec3 local = slot->GetTransform().LocalPosition();
      // Rounds away the small error left by scaling and turning, so 2.9999 becomes 3 and repeated
      // turns do not add up to a drift.
      local.x = std::nearbyint(local.x);
      local.y = std::nearbyint(local.y);
      slot->GetTransform().SetLocalPosition(local);
      slot->GetTransform().SetLocalRotation(0.0f);
      if (Chip* chip = slot->GetChip()) chip->GetTransform().SetLocalRotation(0.0f);
      if (BlockInterface* b = slot->GetBlock()) b->GetTransform().SetLocalRotation(0.0f);
    }
    board->RotateWalls(remap);
    board->DrawBoardOutline();
    board->FadeBoardOutline(true);
    area->ClearEffects();
    board->DrawRotationSlotOutlineEffect(*area);
    board->RefreshNearSlots();
    if (RescueGingerManOpen()) {
      for (int x = 0; x < data.width; ++x)
        for (int y = 0; y < data.height; ++y) CheckRescueGingerMan(x, y);
    }
  }
  if (pivotRef) platform::Destroy(pivotRef.Get());
  co_await platform::Seconds(0.2f);
  area->MoveEndGamePlay();
  isPlaying.Resume();
  animate -= 1;
}

// Lets the crows move together and waits for the slowest. The hit counter is cleared before the
// first wait, so the check after the moves sees only hits made since this step began.
platform::Routine GameMain::DoMoveCrow() {
  magicalCrowHitCount = 0;
  co_await WaitSettled();
  BoardManager* board = BoardManager::main;
  if (isGameResult || board == nullptr) co_return;
  isPlaying.Pause();
  isLockDrop.Take();
  animate += 1;
  // A crow hit during the moves leaves the list: walk a copy.
  const std::vector<platform::Ref<Crow>> crows = board->listCrowBlock;
  for (const platform::Ref<Crow>& crow : crows) {
    if (crow && !crow->destroying) crow->MoveCrow();
  }
  co_await platform::Seconds(CrowMovingTime + 0.1f);
  if (magicalCrowHitCount > 0) co_await platform::Seconds(0.4f);
  // Every crow has finished its move (an attack lasts longer than a move).
  co_await platform::Until([&crows] {
    return std::none_of(crows.begin(), crows.end(),
                        [](const platform::Ref<Crow>& c) { return c && c->IsMoving(); });
  });
  SlotGravity::Reshading();
  isLockDrop.Give();
  isPlaying.Resume();
  animate -= 1;
  co_await WaitSettled();
}
// Starts the bags one frame apart. A turn in which a ChocolateJail goal piece was counted is
// skipped: PrevThrowCollectItem clears canMakeChocolateJail, and the flag is set again at the end
// of this step.
platform::Routine GameMain::DoShotPastryBag() {
  co_await WaitSettled();
  co_await UtilManager::WaitFor([this] { return CanIGravity(); }, SETTLE_SECONDS);
  BoardManager* board = BoardManager::main;
  if (board == nullptr) co_return;
  platform::RoutineHandle last;
  // A bag may leave the list while the others wait their frame: walk a copy.
  const std::vector<platform::Ref<PastryBag>> bags = board->listPastryBag;
  for (const platform::Ref<PastryBag>& bag : bags) {
    if (!bag) continue;
    // The flag is read anew for each bag, so clearing it between two frames also stops the bags
    // that remain. Only the handle of the last shot started is awaited.
    if (canMakeChocolateJail) last = bag->StartRoutine(bag->ShotChocolate());
    co_await platform::NextFrame();
  }
  if (last) co_await last;
  canMakeChocolateJail = true;
}
platform::Routine GameMain::DoBreedingSlime() {
  co_await WaitSettled();
  BoardManager* board = BoardManager::main;
  if (board == nullptr) co_return;
  const std::vector<platform::Ref<GreenSlimeParent>> parents = board->listSlime;
  std::vector<platform::RoutineHandle> breeding;
  for (const platform::Ref<GreenSlimeParent>& parent : parents) {
    if (!parent) continue;
    parent->Breeding();
    // The handle is stored on its own, so the second loop can wait for the breeding without going
    // back to the parent.
    breeding.push_back(parent->breedingRoutine);
    co_await platform::NextFrame();
  }
  // The turn ends once every parent has bred, so the next turn starts on a board at rest.
  for (size_t i = 0; i < breeding.size(); ++i) {
    platform::RoutineHandle h = breeding[i];
    if (h) co_await h;
  }
}

// Factories go first, because the digging test must look at the board they leave behind. Levels
// with another target end after the factories.
platform::Routine GameMain::DoMatchEndProcess() {
  BoardManager* board = BoardManager::main;
  if (isGameResult || board == nullptr) co_return;
  if (!board->listCandyFactory.empty()) co_await DoBombCandyFactory();
  if (MapData::main == nullptr || MapData::main->target != GoalTarget::Digging) co_return;
  co_await UtilManager::WaitFor([this] { return CanIWait(); }, 0.1f);
  co_await UtilManager::WaitFor([this] { return CanISpewCandyFactory(); }, 0.2f);
  // Read again because the board may have been replaced or the game decided during the waits.
  board = BoardManager::main;
  if (board == nullptr || isGameResult) co_return;
  if (CheckDiggingCondition()) co_await board->ProcessDigMoveNextLine();
}

// Besides answering, this sets the speed of the next line move, even when the answer is false. Row
// 1 gives true with a short linear move, row 2 true with the full bouncing move, row 3 false. Once
// the line data is used up the answer is false for any row.
bool GameMain::CheckDiggingCondition() {
  BoardManager* board = BoardManager::main;
  if (board == nullptr) return false;
  const int a = board->SearchHighestDigBlock();
  if (a < 2) {
    movingSlotTime = BoardManager::MOVING_SLOT_TIME * 0.3f;
    movingSlotEase = platform::Ease::Linear;
  } else {
    movingSlotTime = BoardManager::MOVING_SLOT_TIME;
    movingSlotEase = platform::Ease::OutBounce;
  }
  return a <= 2 && !board->DigCheckLineDataIndexEnd();
}

// Opens canBombCandyFactory and polls each frame until every factory has marked itself complete
// and the board can wait. Factories that no longer exist count as complete. A game result or a
// lost board also ends the loop, and the flags are closed in either case.
platform::Routine GameMain::DoBombCandyFactory() {
  canBombCandyFactory = true;
  completeBombCandyFactory = false;
  for (;;) {
    BoardManager* board = BoardManager::main;
    if (board == nullptr || isGameResult) break;
    const bool allDone = std::all_of(
        board->listCandyFactory.begin(), board->listCandyFactory.end(),
        [](const platform::Ref<CandyFactory>& f) { return !f || f->completeBombCandyFactory; });
    if (allDone && CanIWait()) break;
    co_await platform::NextFrame();
  }
  canBombCandyFactory = false;
  completeBombCandyFactory = true;
}

}  // namespace plumvale
