#pragma once
// The editor's goal panel.

namespace quillon::gw::maptool {

class MapToolMainMenuMode {
 public:
  // Number of obstacle kinds the boss of a versus level throws, one weight each.
  static constexpr int MaxBossThrowBlockCount = 6;
};

}  // namespace quillon::gw::maptool
