#pragma once

#include <array>
#include <string>

#include "pieces/chip.h"
#include "platform/routine/routine.h"

namespace platform {
class SpriteRenderer;
}

namespace plumvale {

// A numbered chocolate whose number has been called: matches like a plain chip of its colour;
// destroying it counts one for the goal and calls the next number.
class NumberChocolateChip : public Chip {
 public:
  static constexpr int MAX_ORDER = 9;
  static constexpr float DESTROY_DELAY = 0.1f;

  int colorID = 4;
  int inOrder = 1;
  platform::SpriteRenderer* spriteRenderer = nullptr;
  // Index colour * 9 + number - 1.
  std::array<std::string, 6 * MAX_ORDER> activeBlockSprites;

  static bool IsValidOrder(int order) { return order >= 1 && order <= MAX_ORDER; }
  // The sprite path of colour and number.
  static std::string SpritePath(int colour, int order);

  // False (with a log line) for a colour outside 0..5 or a number outside 1..9: the chip then
  // keeps its look.
  bool Initialize(int id, int inOrder);
  platform::Routine DestroyChipFunction() override;

 protected:
  void Awake() override;
};

}  // namespace plumvale
