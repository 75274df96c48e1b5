// Rails, tunnel walls and board moves: the links between cells beyond plain neighbourhood, and
// keeping every link right when cells move.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/board_geometry.h"
#include "board/board_manager.h"
#include "board/board_random.h"
#include "board/slot.h"
#include "board/slot_gravity.h"
#include "board/wall.h"
#include "core/spawn/content_assistant.h"
#include "core/util/util_manager.h"
#include "level/level_log.h"
#include "level/map_board_data.h"
#include "pieces/blocks/yarn.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "platform/tween/tween.h"

namespace plumvale {

namespace {
// Portal turn where the rail leaves a cell / arrives at one, by rail-piece shape 1 to 16.
constexpr float PORTAL_LEAVE[16] = {270, 90,  180, 0,  270, 180, 90,  0,
                                    180, 270, 0,   90, 270, 90,  180, 0};
// Has to stay in step with the table above, as one shape indexes both: shape 5 leaves at 270 and
// arrives at 180.
constexpr float PORTAL_ARRIVE[16] = {90,  270, 0,  180, 180, 90,  0, 270,
                                     270, 0,   90, 180, 90,  270, 0, 180};

// Shapes count from 1 and the tables from 0, so shape 1 reads entry 0. A shape outside 1 to 16
// gives no turn instead of reading past the table.
float PortalAngle(const float (&table)[16], int railImage) {
  return railImage >= 1 && railImage <= 16 ? table[railImage - 1] : 0.0f;
}

// Walls per tunnel kind, besides the four diagonal ones.
void TunnelWalls(int kind, Side& first, Side& second) {
  // An unknown kind yields Null twice, which leaves the cell with just its diagonal walls.
  switch (kind) {
    case 1:
      first = Side::Top, second = Side::Bottom;
      return;
    case 2:
      first = Side::Left, second = Side::Right;
      return;
    case 3:
      first = Side::Top, second = Side::Right;
      return;
    case 4:
      first = Side::Top, second = Side::Left;
      return;
    case 5:
      first = Side::Left, second = Side::Bottom;
      return;
    case 6:
      first = Side::Right, second = Side::Bottom;
      return;
    default:
      first = second = Side::Null;
      return;
  }
}
}  // namespace

// Follows dicRailNextPosition from each rail cell not walked yet, linking cells through
// railNextSlot and hanging a pair of portals on each jump. The walked list keeps a closed loop
// from being listed again from its other cells.
void BoardManager::SetRailSlot() {
  listRailStartSlot.clear();
  if (boardData == nullptr) return;
  std::vector<Slot*> walked;
  auto isWalked = [&](Slot* s) {
    return std::find(walked.begin(), walked.end(), s) != walked.end();
  };
  // Drawn at the first jump: boards without one keep the random sequence of their fill.
  int color = -1;
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      if (!boardData->slots[x][y] || !boardData->rail[x][y]) continue;
      Slot* start = GetSlot(x, y);
      if (start == nullptr || isWalked(start)) continue;
      listRailStartSlot.push_back(start);
      Slot* cur = start;
      bool closed = false;
      for (;;) {
        // A cell without a successor ends the chain before it is marked, so it gets no
        // railNextSlot. Open chains can be listed several times: for (2,0) to (1,0) to (0,0) the
        // scan meets the end first, and all three cells become starts.
        auto next = boardData->dicRailNextPosition.find(BoardPosition(cur->x, cur->y));
        if (next == boardData->dicRailNextPosition.end()) {
          // An open chain: its start stays listed but may be walked again from another cell.
          std::erase(walked, start);
          break;
        }
        walked.push_back(cur);
        cur->isRailRoad = true;
        Slot* nextSlot = GetSlot(next->second.x, next->second.y);
        cur->railNextSlot = nextSlot;
        const int nx = next->second.x, ny = next->second.y;
        // Diagonal neighbours still count as adjacent: (2,3) to (3,4) gets no portal, while (2,3)
        // to (2,5) differs by 2 and does.
        if (std::abs(nx - cur->x) > 1 || std::abs(ny - cur->y) > 1) {
          // One draw serves the whole board, and each later jump takes the next colour, wrapping
          // at six: a draw of 4 gives 4, 5, 0. Both ends of a jump share a colour, which shows
          // that they belong together.
          if (color < 0) color = BoardRandom::Range(0, 6);
          const std::string name = std::string("EffPotal") + chipTypesSimple[color % 6];
          if (ContentAssistant::main != nullptr && platform::Templates::Has(name)) {
            for (int end = 0; end < 2; ++end) {
              Slot* at = end == 0 ? cur : nextSlot;
              if (at == nullptr) continue;
              platform::GameObject* portal = ContentAssistant::main->GetItem(name);
              if (portal == nullptr) continue;
              portal->GetTransform().SetParent(&at->GetTransform(), false);
              portal->GetTransform().SetLocalPosition({});
              const int shape = boardData->railImage[at->x][at->y];
              portal->GetTransform().SetLocalRotation(
                  PortalAngle(end == 0 ? PORTAL_LEAVE : PORTAL_ARRIVE, shape));
            }
          }
          ++color;
        }
        closed = nextSlot != nullptr && nextSlot == start;
        // The walked test also ends a chain that runs into a loop past its start, such as A to B
        // to C to B, which would otherwise go round forever.
        if (nextSlot == nullptr || nextSlot == start || isWalked(nextSlot)) break;
        cur = nextSlot;
      }
      // The rail step turns closed loops only; the cell a chain ends on is its last, not a start.
      if (!closed && boardData->dicRailNextPosition.contains(BoardPosition(x, y))) {
        LevelLog("rail from (" + std::to_string(x) + ", " + std::to_string(y) +
                 ") does not close into a loop: it stands still");
      }
    }
  }
}

// Only adds walls and removes none, so after a move the old masks must be cleared first, as
// RefreshNearSlots does.
void BoardManager::RefreshTunnelWall() {
  if (boardData == nullptr) return;
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      if (boardData->tunnel[x][y] == 0) continue;
      Slot* s = GetSlot(x, y);
      if (s == nullptr) continue;
      for (Side d : {Side::TopLeft, Side::TopRight, Side::BottomLeft, Side::BottomRight}) {
        s->SetWall(d);
      }
      Side a, b;
      TunnelWalls(boardData->tunnel[x][y], a, b);
      if (a != Side::Null) s->SetWall(a);
      if (b != Side::Null) s->SetWall(b);
    }
  }
}

// Compares the slot's own x and y, not the place it is filed under, so it finds a slot even where
// the two differ.
Slot* BoardManager::GetSlotFromSlotPosition(int x, int y) const {
  for (int cx = 0; cx < 9; ++cx) {
    for (int cy = 0; cy < 9; ++cy) {
      Slot* s = GetSlot(cx, cy);
      if (s != nullptr && s->x == x && s->y == y) return s;
    }
  }
  return nullptr;
}

// Refiles the slot and its level data, then slides it. What the target held is overwritten and the
// source is cleared last, so the two places must differ and a caller moving several cells has to
// mind the order. Walls and neighbour links are left to MoveWalls or RotateWalls and
// RefreshNearSlots.
float BoardManager::MoveSlot(int fromX, int fromY, int targetX, int targetY, float movingTime,
                             platform::Ease ease) {
  if (boardData == nullptr || !InLevelGrid(fromX, fromY) || !InLevelGrid(targetX, targetY)) {
    return movingTime;
  }
  Slot* slot = GetSlot(fromX, fromY);
  if (slot == nullptr) return movingTime;
  slots[BoardGeometry::Key(targetX, targetY)] = slot;
  slots[BoardGeometry::Key(fromX, fromY)].Reset();
  boardData->slots[targetX][targetY] = true;
  boardData->slots[fromX][fromY] = false;
  boardData->chips[targetX][targetY] = boardData->chips[fromX][fromY];
  // The vacated cell holds no chip at all, not the chip of colour 0.
  boardData->chips[fromX][fromY] = -1;
  boardData->blocks[targetX][targetY] = boardData->blocks[fromX][fromY];
  boardData->blocks[fromX][fromY] = IBlockType::None;
  boardData->tunnel[targetX][targetY] = boardData->tunnel[fromX][fromY];
  boardData->tunnel[fromX][fromY] = 0;
  boardData->safeObsSlot[targetX][targetY] = boardData->safeObsSlot[fromX][fromY];
  slot->x = targetX;
  slot->y = targetY;
  const platform::Vec3 to = GetSlotPosition(targetX, targetY);
  const platform::Vec3 at = slot->GetTransform().Position();
  const float d = std::hypot(to.x - at.x, to.y - at.y);
  // Time grows with the cube root of the distance: at 0.3 seconds for one cell, eight cells take
  // 0.6. Callers should wait for the returned time, not the one they passed. A slot already in
  // place gives 0 and is set directly.
  const float time = movingTime * std::cbrt(d / slotoffset);
  if (time > 0.0f) {
    platform::Tweens::Move(slot->GetTransform(), to, time).SetEase(ease);
  } else {
    slot->GetTransform().SetPosition(to);
  }
  return time;
}

namespace {
// Where a wall stood and stands, so the level data's wall grids, which the move search reads,
// follow it.
struct WallShift {
  // The flags choose between wallsH and wallsV; they differ when a turn changes the wall's
  // direction.
  bool fromH, toH;
  BoardPosition from, to;
};

void ShiftWallGrids(MapBoardData* data, const std::vector<WallShift>& shifts) {
  if (data == nullptr) return;
  auto grid = [data](bool h, BoardPosition p) -> bool* {
    if (p.x < 0 || p.y < 0 || p.x >= 9 || p.y >= 9) return nullptr;
    return h ? &data->wallsH[p.x][p.y] : &data->wallsV[p.x][p.y];
  };
  // All old places first: a wall may move onto the place another one left.
  for (const WallShift& s : shifts)
    if (bool* cell = grid(s.fromH, s.from)) *cell = false;
  // With one wall going from (1,1) to (2,1) and another from (2,1) to (3,1), a single pass would
  // set (2,1) for the first and then clear it for the second.
  for (const WallShift& s : shifts)
    if (bool* cell = grid(s.toH, s.to)) *cell = true;
}
}  // namespace

// Keys are the old cells, values the new ones. A wall follows the cell it is filed under and keeps
// its direction; the grids are changed together at the end.
void BoardManager::MoveWalls(const std::map<BoardPosition, BoardPosition>& moved) {
  std::vector<WallShift> shifts;
  for (auto& ref : listWall) {
    Wall* w = ref.Get();
    if (w == nullptr) continue;
    auto it = moved.find(BoardPosition(w->x, w->y));
    if (it == moved.end()) continue;
    // The wall is a child of its cell and has slid with it.
    shifts.push_back({w->h, w->h, BoardPosition(w->x, w->y), it->second});
    w->x = it->second.x;
    w->y = it->second.y;
  }
  ShiftWallGrids(boardData, shifts);
}

// A wall separates its own cell from the one above (h) or to the right. If both turned, their new
// places decide its direction: with (3,3) going to (3,4) and (3,4) to (4,4), the columns now
// differ, so the horizontal wall becomes vertical at (3,4). The cells must already be refiled,
// since GetSlot looks up the new parent.
void BoardManager::RotateWalls(const std::map<BoardPosition, BoardPosition>& turned) {
  std::vector<WallShift> shifts;
  for (auto& ref : listWall) {
    Wall* w = ref.Get();
    if (w == nullptr) continue;
    const BoardPosition a(w->x, w->y);
    const BoardPosition b = w->h ? BoardPosition(w->x, w->y + 1) : BoardPosition(w->x + 1, w->y);
    auto ia = turned.find(a), ib = turned.find(b);
    if (ia == turned.end() && ib == turned.end()) continue;
    BoardPosition low = a;
    if (ia != turned.end() && ib != turned.end()) {
      const BoardPosition na = ia->second, nb = ib->second;
      // A turn can swap the pair, so the lower or left cell is picked afresh: (4,4) and (4,3) give
      // (4,3).
      low = BoardPosition(std::min(na.x, nb.x), std::min(na.y, nb.y));
      shifts.push_back({w->h, na.x == nb.x, a, low});
      w->h = na.x == nb.x;
      w->x = low.x;
      w->y = low.y;
    }
    // Walls hang on the cell below or left of them, as the build places them. A wall on the
    // area's edge stays between the same two places, so it moves over to the cell that now
    // stands there instead of riding along with the one that turned away.
    Slot* cell = GetSlot(low.x, low.y);
    if (cell == nullptr) continue;
    w->GetTransform().SetParent(&cell->GetTransform(), false);
    w->GetTransform().SetLocalPosition(w->h ? platform::Vec3{0.0f, slotoffset / 2.0f, 0.0f}
                                            : platform::Vec3{slotoffset / 2.0f, 0.0f, 0.0f});
    w->GetTransform().SetLocalRotation(w->h ? -90.0f : 0.0f);
  }
  ShiftWallGrids(boardData, shifts);
}

// Masks and links are reset for the whole grid before walls are laid again; inside the loop,
// clearing a later cell could wipe a wall just set. Run it after cells and walls have their new
// coordinates. The shading comes last, when links and walls are complete.
void BoardManager::RefreshNearSlots() {
  for (int x = 0; x < 9; ++x) {
    for (int y = 0; y < 9; ++y) {
      Slot* s = GetSlot(x, y);
      if (s == nullptr) continue;
      s->wallMask.fill(false);
      for (Side side : UtilManager::allSides) {
        s->nearSlot[static_cast<size_t>(side)] = GetNearSlot(x, y, side);
      }
    }
  }
  RefreshTunnelWall();
  RefreshWall();
  SlotGravity::Reshading();
}

void BoardManager::RefreshWall() {
  for (auto& ref : listWall) {
    if (Wall* w = ref.Get()) w->Initialize();
  }
}

// Grows, holds and shrinks back in 0.98 seconds altogether. The reference is tested again after
// the waits, because the object may have been destroyed meanwhile.
platform::Routine BoardManager::TweenScaleSlot(platform::Ref<platform::GameObject> obj,
                                               platform::Ease ease) {
  if (!obj) co_return;
  platform::Tweens::Scale(obj->GetTransform(), 1.2f, 0.24f).SetEase(ease);
  co_await platform::Seconds(0.24f);
  co_await platform::Seconds(0.5f);
  if (!obj) co_return;
  platform::Tweens::Scale(obj->GetTransform(), 1.0f, 0.24f).SetEase(ease);
  co_await platform::Seconds(0.24f);
}

// Works in two passes, since linking needs the yarn blocks to exist. The first lays yarn between
// pairs of buttons, once from each end: for buttons at (2,2) and (5,2), one run draws cells 2 to 4
// to the right, the other 5 to 3 to the left. The second pass links neighbours outward from the
// buttons.
void BoardManager::SetYarnBlocks() {
  if (boardData == nullptr) return;
  const MapBoardData& d = *boardData;
  auto onYarn = [&](int x, int y) { return InLevelGrid(x, y) && d.yarn[x][y]; };
  for (int x = 0; x < d.width; ++x) {
    for (int y = 0; y < d.height; ++y) {
      if (!d.slots[x][y] || d.clothButton[x][y] <= 0 || !d.yarn[x][y]) continue;
      for (Side side : UtilManager::straightSides) {
        const int nx = x + UtilManager::SideOffsetX(side), ny = y + UtilManager::SideOffsetY(side);
        if (!onYarn(nx, ny)) continue;
        const int dist = FindYarnPath(side, nx, ny, 1);
        if (dist != -1) CreateYarnAndClothButton(side, x, y, dist);
      }
    }
  }
  for (int x = 0; x < d.width; ++x) {
    for (int y = 0; y < d.height; ++y) {
      if (!d.slots[x][y] || d.clothButton[x][y] <= 0) continue;
      auto* button = dynamic_cast<Yarn*>(GetBlock(x, y));
      if (button == nullptr) continue;
      for (Side side : UtilManager::straightSides) {
        const int nx = x + UtilManager::SideOffsetX(side), ny = y + UtilManager::SideOffsetY(side);
        auto* near = dynamic_cast<Yarn*>(GetBlock(nx, ny));
        if (near == nullptr) continue;
        button->SetSideYarn(side, near);
        if (near->clothButtonLevel <= 0) LinkYarns(near, side, nx, ny);
      }
    }
  }
}

// Counts steps from the button to the next one in a straight line, or gives -1 if the yarn ends
// first. It starts one cell out with distance 1, so (3,2) leads to a button at (5,2) with 3. The
// start must be a yarn cell inside the grid.
int BoardManager::FindYarnPath(Side side, int x, int y, int distance) const {
  const MapBoardData& d = *boardData;
  for (;;) {
    if (d.clothButton[x][y] > 0) return distance;
    x += UtilManager::SideOffsetX(side);
    y += UtilManager::SideOffsetY(side);
    distance += 1;
    if (!InLevelGrid(x, y) || !d.yarn[x][y]) return -1;
  }
}

// Covers distance cells from the starting button on, leaving out the far button, which gets its
// yarn from its own run. A yarn already present is reused and only gains another side.
void BoardManager::CreateYarnAndClothButton(Side side, int x, int y, int distance) {
  for (int i = 0; i < distance;
       ++i, x += UtilManager::SideOffsetX(side), y += UtilManager::SideOffsetY(side)) {
    Slot* cell = InLevelGrid(x, y) ? GetSlot(x, y) : nullptr;
    // A line over a cell without a slot, or over another blocker, lays no yarn there.
    if (cell == nullptr) continue;
    Yarn* yarn = nullptr;
    if (BlockInterface* b = cell->GetBlock()) {
      yarn = dynamic_cast<Yarn*>(b);
      if (yarn == nullptr) continue;
    } else if (ContentAssistant::main != nullptr) {
      platform::GameObject* go =
          ContentAssistant::main->GetItem(Yarn::TEMPLATE, GetSlotPosition(x, y));
      if (go == nullptr) continue;
      go->GetTransform().SetLocalScale(platform::Vec3::One());
      go->SetName("Yarn_" + std::to_string(x) + "x" + std::to_string(y));
      go->GetTransform().SetParent(&cell->GetTransform(), true);
      yarn = go->GetComponent<Yarn>();
      if (yarn == nullptr) {
        platform::Destroy(go);
        continue;
      }
      cell->SetBlock(yarn);
      yarn->slot = cell;
      yarn->Initialize();
      if (boardData->clothButton[x][y] > 0) yarn->CreateClothButton(boardData->clothButton[x][y]);
    }
    if (yarn != nullptr) yarn->CreateYarn(side);
  }
}

// Sets links in one direction only; the opposite ones come from the walk that starts at the other
// button. A gap in the yarn ends the walk.
void BoardManager::LinkYarns(Yarn* curYarn, Side side, int x, int y) {
  while (curYarn != nullptr) {
    x += UtilManager::SideOffsetX(side);
    y += UtilManager::SideOffsetY(side);
    if (!InLevelGrid(x, y)) return;
    auto* next = dynamic_cast<Yarn*>(GetBlock(x, y));
    if (next == nullptr) return;
    // Linked before the button test, so the last yarn also points to the button that ends the
    // line.
    curYarn->SetSideYarn(side, next);
    if (next->clothButtonLevel > 0) return;
    curYarn = next;
  }
}

}  // namespace plumvale
