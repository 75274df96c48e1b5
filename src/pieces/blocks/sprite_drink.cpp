/*
 * Wears down a drink one level at a time when a hit carries its colour or comes from the hammer.
 * BlockCrush filters the hits, CrushSpriteDrink lowers Level and ShowLevel redraws; the last level
 * counts towards the goal and takes the drink off the board.
 */
#include "pieces/blocks/sprite_drink.h"

#include "board/board_render.h"
#include "board/slot.h"
#include "level/collect_block_type.h"
#include "pieces/armed_booster.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/game_object.h"
#include "play/game_main.h"

namespace plumvale {

void SpriteDrink::Initialize() {
  if (Slot* s = slot.Get()) s->gravity = false;
  // The event that creates the drink cannot also hit it.
  eventCountBorn = CurrentEventCount();
}

void SpriteDrink::Initialize(int id, int level) {
  Initialize();
  DrinkID = id;
  // The level passed in counts from 0, while Level counts the hits left: 0 becomes 1.
  Level = level + 1;
  blockType = static_cast<IBlockType>(KindOf(id, level + 1));
  ShowLevel();
}

void SpriteDrink::Start() {
  BlockInterface::Start();
  ShowLevel();
}

void SpriteDrink::BlockCrush(int fromCrushId, int subId) {
  GameMain* gm = GameMain::main;
  // At most one hit per event counts, however many matching chips burst around the drink.
  if (gm == nullptr || eventCountBorn == gm->eventCount) return;
  eventCountBorn = gm->eventCount;
  const bool ownColour = fromCrushId == DrinkID || subId == DrinkID;
  // The hammer's hit has no colour; the player aimed it at this drink, so it counts.
  const bool hammer = ArmedBooster::magicHammer && fromCrushId == -1 && subId == -1;
  if (ownColour || hammer) CrushSpriteDrink();
}

void SpriteDrink::CrushSpriteDrink() {
  if (destroying) return;
  --Level;
  if (Level <= 0) {
    if (GameMain::main != nullptr) {
      GameMain::main->DecreaseCollect(static_cast<int>(CollectBlockType::CarbonatedDrink), true);
    }
    LeaveBoard(true);
    return;
  }
  ShowLevel();
}

void SpriteDrink::ShowLevel() {
  if (spriteRenderer == nullptr)
    spriteRenderer = GetGameObject()->GetComponentInChildren<platform::SpriteRenderer>(true);
  if (spriteRenderer == nullptr || Level < 1 || Level > 3) return;
  const std::string& sprite = levelSprites[static_cast<size_t>(Level - 1)];
  if (!sprite.empty()) SetRendererSprite(spriteRenderer, sprite);
}

}  // namespace plumvale
