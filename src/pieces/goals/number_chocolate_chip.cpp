/*
 * Turns a pooled chip into a coloured, numbered one and keeps the number sequence going. Awake
 * fills a table of sprite paths, Initialize picks from it, and the destroy routine calls the
 * following number and takes one off the collect goal.
 */
#include "pieces/goals/number_chocolate_chip.h"

#include "board/board_render.h"
#include "level/collect_block_type.h"
#include "level/level_log.h"
#include "platform/render/sprite_renderer.h"
#include "play/game_main.h"

namespace plumvale {

namespace {
constexpr const char* COLOUR_NAMES[6] = {"Red", "Orange", "Yellow", "Green", "Blue", "Purple"};
}

std::string NumberChocolateChip::SpritePath(int colour, int order) {
  return std::string("Chip/NumberChocolate/") + COLOUR_NAMES[colour] + std::to_string(order);
}

void NumberChocolateChip::Awake() {
  Chip::Awake();
  SetRenderersEnabled(true, true);
  chipType = ChipType::NumberChocolate;
  for (int c = 0; c < 6; ++c) {
    // Colour 2 with number 3 lands at 2 * 9 + 3 - 1 = 20, and the last entry is 5 * 9 + 9 - 1 =
    // 53. Initialize must index with the same formula.
    for (int n = 1; n <= MAX_ORDER; ++n)
      activeBlockSprites[static_cast<size_t>(c * MAX_ORDER + n - 1)] = SpritePath(c, n);
  }
}

bool NumberChocolateChip::Initialize(int chipId, int order) {
  // Tested before a field is written, so a refused call changes nothing and the table index below
  // stays in range.
  if (chipId < 0 || chipId > 5 || !IsValidOrder(order)) {
    LevelLog("number chocolate: colour " + std::to_string(chipId) + " number " +
             std::to_string(order) + " outside the level's range");
    return false;
  }
  id = chipId;
  colorID = chipId;
  inOrder = order;
  if (spriteRenderer != nullptr)
    SetRendererSprite(spriteRenderer,
                      activeBlockSprites[static_cast<size_t>(inOrder + id * MAX_ORDER - 1)]);
  return true;
}

platform::Routine NumberChocolateChip::DestroyChipFunction() {
  canMove = false;
  SetIsMatching(true);
  co_await platform::Seconds(DESTROY_DELAY);
  if (GameMain* gm = GameMain::main) {
    // Destroying number 9 asks for 10, which a NumberChocolateBlock turns down because valid
    // numbers end at 9.
    gm->ActiveNumberChocolate(inOrder + 1);
    gm->DecreaseCollect(static_cast<int>(CollectBlockType::NumberChocolate), true);
  }
  canMove = true;
  ParentRemove();
  // Going back to the pool gives back the count of GameMain::matching taken above, once.
  ReturnToPool();
}

}  // namespace plumvale
