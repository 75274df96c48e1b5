#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "pieces/block_interface.h"

namespace platform {
class SpriteRenderer;
}

namespace plumvale {

// A coloured drink: loses a level for a hit of its own colour, once per board event.
class SpriteDrink : public BlockInterface {
 public:
  int32_t DrinkID = 1;
  int32_t Level = 3;
  platform::SpriteRenderer* spriteRenderer = nullptr;
  std::array<std::string, 3> levelSprites;
  int32_t eventCountBorn = 0;

  bool EnableBoosterHammer() const override { return true; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return true; }
  bool CanBeCrushedByNearSlot() const override { return true; }
  void Initialize() override;
  // The board's binding: colour id and hit-point index (level - 1).
  void Initialize(int id, int level);
  void BlockCrush(int fromCrushId, int subId) override;
  void CrushSpriteDrink();
  void CrushByForce() { CrushSpriteDrink(); }

  // The block kind of a drink of colour c (0 to 5) and level h (1 to 3).
  static constexpr int32_t KindOf(int32_t c, int32_t h) { return 51 + 3 * c + (h - 1); }

 protected:
  void Start() override;

 private:
  void ShowLevel();
};

}  // namespace plumvale
