#include "editor/map_tool_board_input.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "editor/map_tool_manager.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/runtime/game_object.h"
#include "platform/ui/event_system.h"

namespace quillon::gw::maptool {

namespace {

// The board's grid as the cell objects lie: where cell (0, 0) is and how far apart cells are,
// in the board object's own space.
struct Grid {
  platform::Transform* board = nullptr;
  platform::Vec3 origin{};
  float stepX = 1, stepY = 1;

  static std::optional<Grid> Of(const MapToolManager& manager) {
    MapToolSlot* first = manager.Slot(0, 0);
    MapToolSlot* diagonal = manager.Slot(1, 1);
    if (first == nullptr || diagonal == nullptr || first->objParent() == nullptr ||
        diagonal->objParent() == nullptr || first->objParent()->Parent() == nullptr)
      return std::nullopt;
    Grid grid;
    grid.board = &first->objParent()->Parent()->GetTransform();
    grid.origin = first->objParent()->GetTransform().LocalPosition();
    const platform::Vec3 next = diagonal->objParent()->GetTransform().LocalPosition();
    grid.stepX = next.x - grid.origin.x;
    grid.stepY = next.y - grid.origin.y;
    if (std::abs(grid.stepX) < 1e-6f || std::abs(grid.stepY) < 1e-6f) return std::nullopt;
    return grid;
  }
  // A world point in grid units: cell (x, y) has its centre at (x, y).
  platform::Vec2 ToCells(platform::Vec3 world) const {
    const platform::Vec3 local = board->InverseTransformPoint(world);
    return {(local.x - origin.x) / stepX, (local.y - origin.y) / stepY};
  }
};

}  // namespace

std::vector<plumvale::BoardPosition> MapToolBoardInput::CellsOnPath(platform::Vec2 from,
                                                                    platform::Vec2 to) {
  // A walk from square to square along the path (cell borders lie at half units).
  const double ax = from.x + 0.5, ay = from.y + 0.5, bx = to.x + 0.5, by = to.y + 0.5;
  int x = static_cast<int>(std::floor(ax)), y = static_cast<int>(std::floor(ay));
  const int endX = static_cast<int>(std::floor(bx)), endY = static_cast<int>(std::floor(by));
  const double dx = bx - ax, dy = by - ay;
  constexpr double NEVER = std::numeric_limits<double>::infinity();
  const int stepX = dx > 0 ? 1 : -1, stepY = dy > 0 ? 1 : -1;
  const double deltaX = dx != 0 ? 1.0 / std::abs(dx) : NEVER;
  const double deltaY = dy != 0 ? 1.0 / std::abs(dy) : NEVER;
  double nextX = dx > 0 ? (x + 1 - ax) / dx : dx < 0 ? (ax - x) / -dx : NEVER;
  double nextY = dy > 0 ? (y + 1 - ay) / dy : dy < 0 ? (ay - y) / -dy : NEVER;
  // Borders crossed within a thousandth of a cell of each other meet at a corner: the pointer's
  // path through a corner does not paint the two cells beside it.
  const double length = std::hypot(dx, dy);
  const double corner = length > 0 ? 1e-3 / length : 0;
  std::vector<plumvale::BoardPosition> cells{{x, y}};
  // Each step crosses one border (two at a corner); no walk is longer than the borders between.
  const int steps = std::abs(endX - x) + std::abs(endY - y);
  for (int i = 0; i < steps && (x != endX || y != endY); ++i) {
    if (nextX < nextY - corner) {
      x += stepX;
      nextX += deltaX;
    } else if (nextY < nextX - corner) {
      y += stepY;
      nextY += deltaY;
    } else {
      x += stepX;
      y += stepY;
      nextX += deltaX;
      nextY += deltaY;
    }
    cells.push_back({x, y});
  }
  return cells;
}

void MapToolBoardInput::Update() {
  MapToolManager& manager = MapToolManager::Instance();
  // The primary button's release is the controller's; the other button ends its stroke here.
  if (platform::Input::GetMouseButtonUp(1)) manager.prevInputDownSlot.Reset();
  for (int button : {0, 1}) {
    // A quick tap can press and release within one frame: it paints all the same.
    if (!platform::Input::GetMouseButton(button) && !platform::Input::GetMouseButtonDown(button))
      continue;
    if (platform::Input::GetMouseButtonDown(button)) lastPoint_.reset();
    PaintPath(manager, button);
    if (platform::Input::GetMouseButtonUp(button)) {
      manager.prevInputDownSlot.Reset();
      lastPoint_.reset();
    }
    return;
  }
  lastPoint_.reset();
}

void MapToolBoardInput::PaintPath(MapToolManager& manager, int button) {
  const platform::Vec3 mouse = platform::Input::mousePosition();
  platform::Camera* camera = platform::Camera::main();
  const std::optional<Grid> grid = Grid::Of(manager);
  if (platform::EventSystem::RaycastTop({mouse.x, mouse.y}) != nullptr || camera == nullptr ||
      !grid) {
    // The stroke goes on from where the pointer comes back to the board.
    lastPoint_.reset();
    return;
  }
  const platform::Vec2 point = grid->ToCells(camera->ScreenToWorldPoint({mouse.x, mouse.y, 10}));
  const platform::Vec2 from = lastPoint_.value_or(point);
  lastPoint_ = point;
  for (const plumvale::BoardPosition& cell : CellsOnPath(from, point)) {
    MapToolSlot* slot = manager.Slot(cell.x, cell.y);
    if (slot != nullptr && slot->objParent() != nullptr)
      manager.OnSelectSlot(slot->objParent(), button);
  }
}

}  // namespace quillon::gw::maptool
