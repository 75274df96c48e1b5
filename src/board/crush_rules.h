#pragma once

#include <cstdint>

#include "core/util/side.h"

namespace plumvale {

// The arithmetic of one crush, apart from the board so that it can be checked on its own.
class CrushRules {
 public:
  CrushRules() = delete;

  static constexpr int32_t BASE_BLOCK_SCORE = 20;

  // Score of one crush: the unit plus 20 per extra block, times the combo count from 2 on,
  // never multiplied during the finale.
  static constexpr int32_t CrushScore(int32_t unit, int32_t addScoreBlockCount, int32_t comboCount,
                                      bool isBonusTime) {
    int32_t score = unit;
    if (addScoreBlockCount > 0) score += addScoreBlockCount * BASE_BLOCK_SCORE;
    if (!isBonusTime && comboCount >= 2) score *= comboCount;
    return score;
  }

  // A line bomb hit along its own axis turns across before it fires.
  enum class LineTurn : uint8_t { Keep, ToVertical, ToHorizontal };
  static constexpr LineTurn LineBombTurn(bool isHorizontalBomb, bool isVerticalBomb,
                                         Side crushDir) {
    if (isHorizontalBomb && (crushDir == Side::Right || crushDir == Side::Left))
      return LineTurn::ToVertical;
    if (isVerticalBomb && (crushDir == Side::Top || crushDir == Side::Bottom))
      return LineTurn::ToHorizontal;
    return LineTurn::Keep;
  }

  // Which factory a special kind (a Powerup value) makes. RandomLine draws among H, V and none.
  enum class Factory : uint8_t {
    None,
    Bomb,
    Rainbow,
    HBomb,
    VBomb,
    RandomLine,
    PlusMove,
    BringDown,
    Chameleon,
    OreoCracker
  };
  // The small candy (10) has no factory here: only the combinations make one
  // (BoardManager::GetNewCandyChip), so a small candy asked for elsewhere changes nothing.
  static constexpr Factory PowerupFactory(int32_t powerup) {
    switch (powerup) {
      case 1:
        return Factory::Bomb;
      case 3:
        return Factory::Rainbow;
      case 4:
        return Factory::HBomb;
      case 5:
        return Factory::VBomb;
      case 8:
        return Factory::RandomLine;
      case 9:
        return Factory::PlusMove;
      case 11:
        return Factory::BringDown;
      case 12:
        return Factory::Chameleon;
      case 13:
        return Factory::OreoCracker;
      default:
        return Factory::None;
    }
  }
  // The random line kind: r 0 horizontal, 1 vertical, 2 none.
  static constexpr Factory RandomLineOutcome(int32_t r) {
    return r == 0 ? Factory::HBomb : (r == 1 ? Factory::VBomb : Factory::None);
  }
};

}  // namespace plumvale
