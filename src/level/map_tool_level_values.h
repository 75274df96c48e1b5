#pragma once
// Values the level record shares with the editor's panels: the directions a moving section may
// take and the number of obstacle kinds a versus boss throws. The panels name them as their own
// (MapToolMainMenuSlotSubMenuMoving::MovingDirection, MapToolMainMenuMode::MaxBossThrowBlockCount).

namespace quillon::gw::maptool {

enum class MovingDirection : int {
  None = -1,
  Right = 0,
  Up = 1,
  Left = 2,
  Down = 3,
};

// Number of obstacle kinds the boss of a versus level throws, one weight each.
inline constexpr int MAX_BOSS_THROW_BLOCK_COUNT = 6;

}  // namespace quillon::gw::maptool
