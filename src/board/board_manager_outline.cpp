// The frame round the cells of the sub-board, the lighter frames of the moving and rotating
// areas, and the tutorial's frame and hand over the two cells to swap.

#include <algorithm>

#include "board/board_geometry.h"
#include "board/board_manager.h"
#include "board/slot.h"
#include "core/spawn/pool_registry.h"
#include "core/spawn/spawn_string_game_playing.h"
#include "level/map_data.h"
#include "level/map_data_moving_slot.h"
#include "level/map_data_rotation_slot.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/templates.h"
#include "platform/runtime/time.h"
#include "platform/tween/tween.h"
#include "play/game_main.h"

namespace plumvale {

namespace {
using O = BoardOutlineType;
constexpr float FADE_TIME = 0.42f;

// Writes plain white with the given alpha, so any tint on these sprites is lost. A null group is
// accepted because the fade passes whatever BoardOutlineGroup holds at that moment, which may be
// nothing.
void SetAlpha(platform::GameObject* group, float a) {
  if (group == nullptr) return;
  for (platform::SpriteRenderer* sr :
       group->GetComponentsInChildren<platform::SpriteRenderer>(true))
    sr->color = {1.0f, 1.0f, 1.0f, std::clamp(a, 0.0f, 1.0f)};
}

// The edge gate of the road opens the rounded corners beside it into straight runs.
O OpenAtGate(O piece, int x, int y, int gx, int gy, int W, int H) {
  // A negative coordinate means that the board has no such gate.
  if (gx < 0 || gy < 0) return piece;
  // The top and bottom rows are tested before the side columns, so a gate in a corner cell opens
  // up or down, not sideways. With H = 9 and a gate in cell (3, 8), the pieces at (4, 9) and (3,
  // 9) turn from RoundRT and RoundLT into VR and VL. Where a filled neighbour makes the piece
  // something other than a rounded corner, it stays as it is.
  if (gy == H - 1) {
    if (x == gx + 1 && y == gy + 1 && piece == O::RoundRT) return O::VR;
    if (x == gx && y == gy + 1 && piece == O::RoundLT) return O::VL;
  } else if (gy == 0) {
    if (x == gx + 1 && y == 0 && piece == O::RoundRB) return O::VR;
    if (x == gx && y == 0 && piece == O::RoundLB) return O::VL;
  } else if (gx == 0) {
    if (x == 0 && y == gy + 1 && piece == O::RoundLT) return O::HT;
    if (x == 0 && y == gy && piece == O::RoundLB) return O::HB;
  } else if (gx == W - 1) {
    if (x == gx + 1 && y == gy + 1 && piece == O::RoundRT) return O::HT;
    if (x == gx + 1 && y == gy && piece == O::RoundRB) return O::HB;
  }
  return piece;
}
}  // namespace

// Here x and y name a grid corner, not a cell. The four cells that meet there are (x-1, y) and (x,
// y) above it, and (x-1, y-1) and (x, y-1) below it. Cells off the 9x9 grid count as empty, which
// is what closes the frame at the border.
BoardOutlineType BoardManager::GetOutlineType(int x, int y) const {
  auto present = [&](int cx, int cy) {
    return boardData != nullptr && cx >= 0 && cx <= 8 && cy >= 0 && cy <= 8 &&
           boardData->slots[cx][cy];
  };
  int m = 0;
  if (present(x - 1, y)) m += static_cast<int>(QuadrantCheckFill::LT);
  if (present(x, y)) m += static_cast<int>(QuadrantCheckFill::RT);
  if (present(x - 1, y - 1)) m += static_cast<int>(QuadrantCheckFill::LB);
  if (present(x, y - 1)) m += static_cast<int>(QuadrantCheckFill::RB);
  // The index is the sum of the filled quadrants, so the order of the entries is tied to the
  // numeric values of QuadrantCheckFill. One filled cell gives a rounded corner, two side by side
  // a straight run, two on a diagonal a joint piece, and three an inner corner. None and all four
  // give Null, as no edge passes there.
  constexpr O TABLE[16] = {O::Null,  O::RoundRB, O::RoundLB, O::HB,    O::RoundRT, O::VR,
                           O::LT_RB, O::LT,      O::RoundLT, O::RT_LB, O::VL,      O::RT,
                           O::HT,    O::LB,      O::RB,      O::Null};
  return TABLE[m];
}

// Builds the whole frame anew under a fresh group, so it can be called again after the cells
// change. The old group is destroyed even if there is then no board or slot group to draw on.
void BoardManager::DrawBoardOutline() {
  if (BoardOutlineGroup) platform::Destroy(BoardOutlineGroup.Get());
  BoardOutlineGroup.Reset();
  if (boardData == nullptr || !slotGroup) return;
  platform::GameObject* group = platform::GameObject::Create("outline", slotGroup.Get());
  group->GetTransform().SetLocalPosition({});
  BoardOutlineGroup = group;
  const int W = boardData->width, H = boardData->height;
  const GoalTarget goal = MapData::main != nullptr ? MapData::main->target : GoalTarget::Score;
  const bool lastBoard =
      MapData::main == nullptr || CurrentMapIndex + 1 >= MapData::main->SubMapCount();
  const float sq = outlineRectObjectOffset, rd = outlineRoundObjectOffset;
  const float hx = outlineStraightHOffsetX, hy = outlineStraightHOffsetY;
  const float vx = outlineStraightVOffsetX, vy = outlineStraightVOffsetY;
  // There is one more corner than there are cells in each direction, hence the inclusive bounds: a
  // board 7 cells wide has corners 0 to 7.
  for (int x = 0; x <= W; ++x) {
    for (int y = 0; y <= H; ++y) {
      O piece = GetOutlineType(x, y);
      if (goal == GoalTarget::Glimmerway) {
        piece = OpenAtGate(piece, x, y, boardData->gateEnterX, boardData->gateEnterY, W, H);
        if (!lastBoard)
          piece = OpenAtGate(piece, x, y, boardData->gateExitX, boardData->gateExitY, W, H);
      }
      if (piece == O::Null) continue;
      int rx = x, ry = y;
      float ox = 0.0f, oy = 0.0f;
      // A piece is placed from one cell (rx, ry) beside the corner, plus an offset towards the
      // corner. Rounded corners start from the single filled cell, inner corners from the single
      // empty one. At corner (3, 3), RoundLT takes cell (3, 2) and shifts by -rd in x and +rd in
      // y.
      switch (piece) {
        case O::LT:
          ry = y - 1, ox = -sq, oy = sq;
          break;
        case O::RoundLT:
          ry = y - 1, ox = -rd, oy = rd;
          break;
        case O::RT:
          rx = x - 1, ry = y - 1, ox = sq, oy = sq;
          break;
        case O::RoundRT:
          rx = x - 1, ry = y - 1, ox = rd, oy = rd;
          break;
        case O::LB:
        // Two filled cells on a diagonal leave two empty ones. A single piece is placed, measured
        // from the empty cell (x, y), just as for LB.
        case O::RT_LB:
          ox = -sq, oy = -sq;
          break;
        case O::RoundLB:
          ox = -rd, oy = -rd;
          break;
        case O::RB:
        case O::LT_RB:
          rx = x - 1, ox = sq, oy = -sq;
          break;
        case O::RoundRB:
          rx = x - 1, ox = rd, oy = -rd;
          break;
        // A straight run lies between two filled cells, so it is measured from the right-hand or
        // upper one and also moved back along its own length.
        case O::HT:
          ry = y - 1, ox = -hx, oy = hy;
          break;
        case O::HB:
          ox = -hx, oy = -hy;
          break;
        case O::VL:
          ox = -vx, oy = -vy;
          break;
        case O::VR:
          rx = x - 1, ox = vx, oy = -vy;
          break;
        default:
          break;
      }
      // This swap has to follow the switch: the edge types have no case there and would be left
      // without an offset.
      if (goal == GoalTarget::Digging) {
        if (piece == O::RoundLT) piece = O::LT_Edge;
        if (piece == O::RoundRT) piece = O::RT_Edge;
        if (piece == O::RoundLB) piece = O::LB_Edge;
        if (piece == O::RoundRB) piece = O::RB_Edge;
      }
      // The template list is indexed by the enum value, so both must keep the same order. A piece
      // whose template is absent is left out and the rest of the frame is still drawn.
      const std::string& name = BoardOutlineTemplates[static_cast<size_t>(piece)];
      if (!platform::Templates::Has(name)) continue;
      platform::GameObject* go = platform::Instantiate(name, &group->GetTransform());
      if (go == nullptr) continue;
      go->GetTransform().SetLocalPosition(
          {BoardGeometry::LocalX(rx, W) + ox, BoardGeometry::LocalY(ry, H) + oy, 0.0f});
      if (goal == GoalTarget::Digging) {
        for (platform::SpriteRenderer* sr :
             go->GetComponentsInChildren<platform::SpriteRenderer>(true))
          sr->sortingOrder = 0;
      }
    }
  }
}

// Hides the frame but keeps its objects, so FadeBoardOutline can work on them later.
void BoardManager::OffBoardOutline() {
  if (BoardOutlineGroup) SetAlpha(BoardOutlineGroup.Get(), 0.0f);
}

// Stops the fade in progress first; otherwise two routines would write different alphas to the
// same sprites.
void BoardManager::FadeBoardOutline(bool isFadeIn) {
  if (fadeOutline) StopRoutine(fadeOutline);
  fadeOutline = StartRoutine(ProcessFadeBoardOutline(isFadeIn));
}

platform::Routine BoardManager::ProcessFadeBoardOutline(bool isFadeIn) {
  float t = 0.0f;
  while (t < FADE_TIME) {
    const float a = isFadeIn ? t / FADE_TIME : (FADE_TIME - t) / FADE_TIME;
    // The group is read again on each frame, so a frame redrawn during the fade is picked up. At t
    // = 0.21 the alpha is 0.5 in either direction.
    SetAlpha(BoardOutlineGroup.Get(), a);
    co_await platform::NextFrame();
    t += platform::Time::DeltaTime();
  }
}

// A side is open when the neighbour there is unmarked or off the grid. The border test comes first
// in each condition because it keeps the index within 0 to 8. In an area of two cells side by
// side, the left one gets Left, Top and Bottom.
SideCheckFill BoardManager::GetOutlineSideType(const bool (&baseSlots)[9][9], int x, int y) {
  int sides = 0;
  if (x == 0 || !baseSlots[x - 1][y]) sides |= static_cast<int>(SideCheckFill::Left);
  if (x == 8 || !baseSlots[x + 1][y]) sides |= static_cast<int>(SideCheckFill::Right);
  if (y == 0 || !baseSlots[x][y - 1]) sides |= static_cast<int>(SideCheckFill::Bottom);
  if (y == 8 || !baseSlots[x][y + 1]) sides |= static_cast<int>(SideCheckFill::Top);
  return static_cast<SideCheckFill>(sides);
}

platform::GameObject* BoardManager::CreateMovableBoardEffect(Slot& parent) {
  if (!PoolRegistry::IsEnablePoolGamePlaying()) return nullptr;
  platform::GameObject* fx =
      SpawnStringGamePlaying::GetSpawnObject(SpawnStringGamePlayingType::MovableBoardEffect);
  if (fx == nullptr) return nullptr;
  fx->GetTransform().SetParent(&parent.GetTransform(), false);
  // A pooled object can still carry the turn from its last use.
  fx->GetTransform().SetLocalRotation(0.0f);
  return fx;
}

// Adds one pooled effect per side set in sideData and appends a release action for it to the
// caller's list. The caller owns that list and gives the effects back through it.
void BoardManager::DrawOutlineEffect(std::vector<AreaOutlineEffect>& addLists, Slot& parentSlot,
                                     SideCheckFill sideData) {
  struct Placement {
    SideCheckFill side;
    platform::Vec3 at;
    float turn;
  };
  // The effect lies along the left edge when unturned; the other turns carry it round the cell, 90
  // degrees to the bottom, 180 to the right and 270 to the top.
  constexpr Placement PLACES[4] = {{SideCheckFill::Left, {-34.0f, 0.0f, 0.0f}, 0.0f},
                                   {SideCheckFill::Right, {34.0f, 0.0f, 0.0f}, 180.0f},
                                   {SideCheckFill::Top, {0.0f, 34.0f, 0.0f}, 270.0f},
                                   {SideCheckFill::Bottom, {0.0f, -34.0f, 0.0f}, 90.0f}};
  for (const Placement& p : PLACES) {
    if ((static_cast<int>(sideData) & static_cast<int>(p.side)) == 0) continue;
    platform::GameObject* fx = CreateMovableBoardEffect(parentSlot);
    if (fx == nullptr) continue;
    fx->GetTransform().SetLocalPosition(p.at);
    fx->GetTransform().SetLocalRotation(p.turn);
    platform::Ref<platform::GameObject> held(fx);
    AreaOutlineEffect effect;
    // The release may run long after the effect was made, so it first checks that the object still
    // exists, that the pool is in use and that the object is still out of the pool. This keeps it
    // from being handed back twice.
    effect.release = [held] {
      if (held && PoolRegistry::IsEnablePoolGamePlaying() &&
          PoolRegistry::PoolGamePlaying().IsSpawned(held.Get()))
        PoolRegistry::PoolGamePlaying().Despawn(held.Get());
    };
    addLists.push_back(std::move(effect));
  }
}

void BoardManager::DrawMovingSlotOutlineEffect(MapDataMovingSlot& movingSlot) {
  movingSlot.ClearEffects();
  bool marked[9][9] = {};
  // The anchor is the upper left cell of the area, taken from the target when the move is
  // reversed.
  const int sx = movingSlot.isMoveReverse ? movingSlot.targetX : movingSlot.startX;
  const int sy = movingSlot.isMoveReverse ? movingSlot.targetY : movingSlot.startY;
  // Columns run right and rows run down from the anchor: (2, 5) with width 2 and height 3 covers x
  // 2 to 3 and y 5 to 3. Cells without a slot stay unmarked, so the frame also follows the edges
  // of holes.
  for (int x = sx; x < sx + movingSlot.width; ++x)
    for (int y = sy; y > sy - movingSlot.height; --y)
      if (InLevelGrid(x, y) && GetSlot(x, y) != nullptr) marked[x][y] = true;
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y)
      if (marked[x][y])
        DrawOutlineEffect(movingSlot.listEffects, *GetSlot(x, y), GetOutlineSideType(marked, x, y));
}

void BoardManager::DrawRotationSlotOutlineEffect(MapDataRotationSlot& rotationSlot) {
  rotationSlot.ClearEffects();
  bool marked[9][9] = {};
  const int s = rotationSlot.size;
  // With isGrid unset and size 3, centre (4, 4) gives x 3 to 5 and y 5 to 3, with the centre cell
  // in the middle. With isGrid set and size 2, the same centre gives x 3 to 4 and y 4 to 3: it
  // then names the grid corner where the four cells meet.
  const int left = rotationSlot.centerX - s / 2;
  const int top = rotationSlot.centerY + s / 2 - (rotationSlot.isGrid ? 1 : 0);
  for (int x = left; x < left + s; ++x)
    for (int y = top; y > top - s; --y)
      if (InLevelGrid(x, y) && GetSlot(x, y) != nullptr) marked[x][y] = true;
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y)
      if (marked[x][y])
        DrawOutlineEffect(rotationSlot.listEffects, *GetSlot(x, y),
                          GetOutlineSideType(marked, x, y));
}

void BoardManager::DrawTutorialOutlineEffect() {
  RemoveTutorialOutlineEffect();
  if (boardData == nullptr) return;
  const int x1 = boardData->tutorial1X, y1 = boardData->tutorial1Y;
  const int x2 = boardData->tutorial2X, y2 = boardData->tutorial2Y;
  // The frame is drawn only for two cells that touch along an edge; an unset coordinate, a
  // diagonal or a gap ends the method with the flag still false.
  if (x1 == -1 || y1 == -1 || x2 == -1 || y2 == -1) return;
  const bool horizontal = y1 == y2 && std::abs(x1 - x2) == 1;
  const bool vertical = x1 == x2 && std::abs(y1 - y2) == 1;
  if (!horizontal && !vertical) return;
  enabledTutorialOutlineEffect = true;
  // Start is made the left or the lower cell whatever the order in the level data, so the edge
  // list below needs only two cases.
  const bool firstIsStart = horizontal ? x1 < x2 : y1 < y2;
  const int sx = firstIsStart ? x1 : x2, sy = firstIsStart ? y1 : y2;
  const int ex = firstIsStart ? x2 : x1, ey = firstIsStart ? y2 : y1;
  GameMain* gm = GameMain::main;
  const std::string cursorTemplate =
      gm != nullptr ? gm->TutorialGuideCursorTemplate : std::string("TutorialGuideCursor");
  if (platform::Templates::Has(cursorTemplate) && slotGroup) {
    platform::GameObject* cursor =
        platform::Instantiate(cursorTemplate, &slotGroup->GetTransform());
    cursor->GetTransform().SetPosition(GetSlotPosition(sx, sy));
    platform::Vec3 local = cursor->GetTransform().LocalPosition();
    cursor->GetTransform().SetLocalPosition({local.x + 10.0f, local.y + 10.0f, local.z});
    objTutorialGuideCursor = cursor;
  }
  // Six bars surround the pair as one shape. The shared edge gets none: Right of start and Left of
  // end for a horizontal pair, Top of start and Bottom of end for a vertical one.
  createTutorialOutlineEffect(sx, sy, Side::Bottom);
  createTutorialOutlineEffect(sx, sy, Side::Left);
  if (horizontal) {
    createTutorialOutlineEffect(sx, sy, Side::Top);
    createTutorialOutlineEffect(ex, ey, Side::Bottom);
  } else {
    createTutorialOutlineEffect(sx, sy, Side::Right);
    createTutorialOutlineEffect(ex, ey, Side::Left);
  }
  createTutorialOutlineEffect(ex, ey, Side::Right);
  createTutorialOutlineEffect(ex, ey, Side::Top);
  if (horizontal)
    StartRoutine(doTutorialCursorAnimation(sx, sy, ex, ey));
  else
    StartRoutine(doTutorialCursorAnimation(ex, ey, sx, sy));
}

// The bar becomes a child of the cell and is kept in objTutorialEffects, from which
// RemoveTutorialOutlineEffect destroys it.
void BoardManager::createTutorialOutlineEffect(int x, int y, Side side) {
  Slot* cell = GetSlot(x, y);
  GameMain* gm = GameMain::main;
  const std::string name =
      gm != nullptr ? gm->TutorialOutlineEffectTemplate : std::string("TutorialOutlineEffect");
  if (cell == nullptr || !platform::Templates::Has(name)) return;
  platform::GameObject* piece = platform::Instantiate(name, &cell->GetTransform());
  // The bar is drawn along x: it lies along the top and bottom edges as it is, and is turned to
  // lie along the left and right edges.
  platform::Vec3 at{};
  float turn = 0.0f;
  switch (side) {
    case Side::Top:
      at = {0.0f, 34.0f, 0.0f};
      break;
    case Side::Bottom:
      at = {0.0f, -34.0f, 0.0f};
      break;
    case Side::Right:
      at = {34.0f, 0.0f, 0.0f};
      turn = 90.0f;
      break;
    default:
      at = {-34.0f, 0.0f, 0.0f};
      turn = 90.0f;
      break;
  }
  piece->GetTransform().SetLocalPosition(at);
  piece->GetTransform().SetLocalRotation(turn);
  objTutorialEffects.emplace_back(piece);
}

platform::Routine BoardManager::doTutorialCursorAnimation(int startX, int startY, int endX,
                                                          int endY) {
  // The routine keeps its own handle, so after a redraw it ends with its old cursor and does not
  // take over the new one.
  const platform::Ref<platform::GameObject> cursor = objTutorialGuideCursor;
  while (cursor) {
    co_await platform::Seconds(0.2f);
    // The cursor can be destroyed during a wait, so the handle is tested again before each use.
    // One full round takes 0.2 + 0.7 + 1.0 + 0.2 + 0.74 = 2.84 seconds.
    if (!cursor) co_return;
    platform::Tweens::Scale(cursor->GetTransform(), 1.0f, 0.2f);
    co_await platform::Seconds(0.7f);
    if (!cursor) co_return;
    platform::Tweens::Move(cursor->GetTransform(), GetSlotPosition(endX, endY), 1.0f);
    co_await platform::Seconds(1.0f);
    if (!cursor) co_return;
    platform::Tweens::Scale(cursor->GetTransform(), 1.3f, 0.2f);
    co_await platform::Seconds(0.2f);
    if (!cursor) co_return;
    platform::Tweens::Move(cursor->GetTransform(), GetSlotPosition(startX, startY), 0.74f);
    co_await platform::Seconds(0.74f);
  }
}

void BoardManager::RemoveTutorialOutlineEffect() {
  enabledTutorialOutlineEffect = false;
  for (auto& piece : objTutorialEffects)
    if (piece) platform::Destroy(piece.Get());
  objTutorialEffects.clear();
  // Destroying the cursor is also what ends doTutorialCursorAnimation, which finds its handle
  // empty after the current wait.
  if (objTutorialGuideCursor) platform::Destroy(objTutorialGuideCursor.Get());
  objTutorialGuideCursor.Reset();
}

}  // namespace plumvale
