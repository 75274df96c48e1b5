// The ribbon chains of a sub-board: laid from the level's ribbon and knot grids, and the two chain
// walks the pieces ask while they are cut and rolled up.

#include <algorithm>
#include <string>
#include <vector>

#include "board/board_manager.h"
#include "board/slot.h"
#include "core/spawn/content_assistant.h"
#include "core/util/util_manager.h"
#include "level/level_log.h"
#include "pieces/blocks/ribbon.h"
#include "platform/runtime/game_object.h"

namespace plumvale {

namespace {
char SideLetter(Side s) {
  switch (s) {
    case Side::Top:
      return 'T';
    case Side::Bottom:
      return 'B';
    case Side::Right:
      return 'R';
    default:
      return 'L';
  }
}
}  // namespace

// Only the first two links are read, and they must be different sides. A lone end gives S and its
// side, such as SR; opposite sides give H or V; a bend gives the vertical letter first, such as
// TL. A cell with no links is drawn as H.
std::string BoardManager::RibbonShapeName(const std::vector<Side>& links) {
  if (links.empty()) return "H";
  if (links.size() == 1) return std::string("S") + SideLetter(links[0]);
  auto has = [&](Side s) { return links[0] == s || links[1] == s; };
  if (has(Side::Left) && has(Side::Right)) return "H";
  if (has(Side::Top) && has(Side::Bottom)) return "V";
  return std::string(1, has(Side::Top) ? 'T' : 'B') + (has(Side::Left) ? 'L' : 'R');
}

void BoardManager::SetRibbonBlocks() {
  if (boardData == nullptr) return;
  MapBoardData& d = *boardData;
  // Cells off the grid or without a slot read as 0, so neighbours can be asked for without a
  // bounds check.
  auto number = [&](int x, int y) {
    return InLevelGrid(x, y) && d.slots[x][y] ? d.ribbon[x][y] : 0;
  };
  // A cell links to at most two straight neighbours of the same ribbon number, and only to those
  // that link back.
  std::vector<Side> links[9][9];
  for (int x = 0; x < d.width; ++x) {
    for (int y = 0; y < d.height; ++y) {
      const int n = number(x, y);
      if (n <= 0) continue;
      for (Side side : {Side::Top, Side::Right, Side::Bottom, Side::Left}) {
        const int nx = x + UtilManager::SideOffsetX(side), ny = y + UtilManager::SideOffsetY(side);
        if (number(nx, ny) != n) continue;
        // A third matching neighbour is dropped, in the order top, right, bottom, left. The
        // dropped neighbour may still list this cell, which the next pass corrects.
        if (links[x][y].size() == 2) {
          LevelLog("ribbon " + std::to_string(n) + " branches at (" + std::to_string(x) + ", " +
                   std::to_string(y) + "); the chain keeps its first two links there");
          break;
        }
        links[x][y].push_back(side);
      }
    }
  }
  for (int x = 0; x < d.width; ++x) {
    for (int y = 0; y < d.height; ++y) {
      std::vector<Side>& own = links[x][y];
      // Removes links that are not returned. Erasing in place does not depend on the scan order,
      // because a link is erased only when its counterpart is already absent.
      std::erase_if(own, [&](Side side) {
        const int nx = x + UtilManager::SideOffsetX(side), ny = y + UtilManager::SideOffsetY(side);
        const auto& back = links[nx][ny];
        return std::find(back.begin(), back.end(), UtilManager::MirrorSide(side)) == back.end();
      });
    }
  }
  Ribbon* pieces[9][9] = {};
  for (int x = 0; x < d.width; ++x) {
    for (int y = 0; y < d.height; ++y) {
      if (number(x, y) <= 0) continue;
      Slot* cell = GetSlot(x, y);
      // An occupied cell gets no ribbon piece. Its entry in pieces stays null, and the walk below
      // does not link across it.
      if (cell == nullptr || cell->GetBlock() != nullptr || ContentAssistant::main == nullptr)
        continue;
      platform::GameObject* go =
          ContentAssistant::main->GetItem(Ribbon::TEMPLATE, GetSlotPosition(x, y));
      if (go == nullptr) continue;
      go->SetName("Ribbon_" + std::to_string(x) + "x" + std::to_string(y));
      go->GetTransform().SetParent(&cell->GetTransform(), true);
      auto* piece = go->GetComponent<Ribbon>();
      if (piece == nullptr) {
        platform::Destroy(go);
        continue;
      }
      piece->blockType = IBlockType::Ribbon;
      piece->slot = cell;
      cell->SetBlock(piece);
      const std::string name = RibbonShapeName(links[x][y]);
      piece->Initialize(name);
      piece->CreateKnot(d.knot[x][y], name);
      pieces[x][y] = piece;
    }
  }
  // Each chain is walked once from an end (or, for a loop, from its first cell) and linked one
  // way: nextRibbon leads away from where the walk began.
  bool done[9][9] = {};
  // Follows the links from one cell, setting nextRibbon on the piece it leaves and prevRibbon on
  // the piece it enters.
  auto walk = [&](int sx, int sy) {
    int px = -1, py = -1, x = sx, y = sy;
    for (;;) {
      done[x][y] = true;
      int nx = -1, ny = -1;
      for (Side side : links[x][y]) {
        const int cx = x + UtilManager::SideOffsetX(side), cy = y + UtilManager::SideOffsetY(side);
        // Skips the cell just left; without this the walk would turn back at its second step.
        if (cx == px && cy == py) continue;
        if (pieces[cx][cy] == nullptr) continue;
        nx = cx;
        ny = cy;
        break;
      }
      if (nx < 0) return;
      pieces[x][y]->nextRibbon = pieces[nx][ny];
      pieces[nx][ny]->prevRibbon = pieces[x][y];
      // This test comes after the linking so that a ring is joined: in a ring of four, the fourth
      // piece gets the first as its nextRibbon before the walk stops.
      if (done[nx][ny]) return;  // the loop closed
      px = x;
      py = y;
      x = nx;
      y = ny;
    }
  };
  // The first pass starts at cells with at most one link, so a chain is entered at its end. The
  // second takes what is left, such as rings, where no cell has fewer than two links.
  for (int pass = 0; pass < 2; ++pass) {
    for (int x = 0; x < 9; ++x) {
      for (int y = 0; y < 9; ++y) {
        if (pieces[x][y] == nullptr || done[x][y]) continue;
        if (pass == 0 && links[x][y].size() > 1) continue;
        walk(x, y);
      }
    }
  }
}

// Looks along the chain both ways and refuses if another piece has a knot. The knot of the start
// piece itself is not looked at, and a null start gives false.
bool BoardManager::CheckCanRemoveRibbonBlock(int, int, Ribbon* startRibbonData) {
  if (startRibbonData == nullptr) return false;
  for (Ribbon* first : {startRibbonData->prevRibbon.Get(), startRibbonData->nextRibbon.Get()}) {
    const Ribbon* from = startRibbonData;
    Ribbon* cur = first;
    // In a ring the walk comes back to the start piece, which ends it.
    while (cur != nullptr && cur != startRibbonData) {
      if (cur->knotLevel > 0) return false;
      // The way on is found from the piece just left, not from nextRibbon, so the walk does not
      // depend on which way the links point.
      Ribbon* next = cur->GetOtherRibbon(from);
      from = cur;
      cur = next;
    }
  }
  return true;
}

// Re-points the chain outwards from the start piece, one step on both sides per turn. Afterwards
// nextRibbon leads towards the start on its prevRibbon side and away from it on the other, so the
// links run one way through it.
void BoardManager::ReplaceRibbonLink(int, int, Ribbon* startRibbonData) {
  if (startRibbonData == nullptr) return;
  Ribbon* p = startRibbonData->prevRibbon.Get();
  Ribbon* n = startRibbonData->nextRibbon.Get();
  Ribbon* pFrom = startRibbonData;
  Ribbon* nFrom = startRibbonData;
  // Each step re-points at most two pieces; a chain has at most 81.
  for (int guard = 0; guard < 128; ++guard) {
    if (p == nullptr && n == nullptr) return;
    // A knot on either side stops both sides, and pieces further out keep their links.
    if ((p != nullptr && p->knotLevel > 0) || (n != nullptr && n->knotLevel > 0)) return;
    // In a ring the two sides meet: with start S and others A, B, C, the first turn handles C and
    // A, and the second finds B on both sides and empties its links.
    if (p != nullptr && p == n) {
      p->prevRibbon.Reset();
      p->nextRibbon.Reset();
      return;
    }
    if (p != nullptr) {
      // The next piece must be read before the two links are overwritten, since they are what
      // leads to it.
      Ribbon* other = p->GetOtherRibbon(pFrom);
      p->prevRibbon = other;
      p->nextRibbon = pFrom;
      pFrom = p;
      p = other;
      if (p == startRibbonData) p = nullptr;
    }
    if (n != nullptr) {
      Ribbon* other = n->GetOtherRibbon(nFrom);
      n->nextRibbon = other;
      n->prevRibbon = nFrom;
      nFrom = n;
      n = other;
      if (n == startRibbonData) n = nullptr;
    }
  }
}

}  // namespace plumvale
