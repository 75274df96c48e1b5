#pragma once

#include <array>
#include <string>

#include "pieces/block_interface.h"

namespace platform {
class SpriteRenderer;
}

namespace plumvale {

// A numbered chocolate waiting for its number: holds its cell without a chip and ignores every
// hit; when its number is called it turns into the chip of its colour and number.
class NumberChocolateBlock : public BlockInterface {
 public:
  int colorID = 4;
  // 0 for a block whose level data gave no valid number: no call ever reaches it.
  int inOrder = 1;
  platform::SpriteRenderer* spriteRenderer = nullptr;
  // Index number - 1.
  std::array<std::string, 9> deactiveBlockSprites;

  static std::string SpritePath(int order);

  bool EnableBoosterHammer() const override { return false; }
  bool EnableBoosterCandyCrane() const override { return false; }
  bool EnableBoosterCandyPack() const override { return true; }
  bool CanBeCrushedByNearSlot() const override { return true; }
  void BlockCrush(int, int) override {}
  using BlockInterface::Initialize;
  void Initialize() override;
  // The board's build: colour 0..5 and the number from the level's number grid. A number
  // outside 1..9 is a level error: logged, and the block stays inert.
  void Initialize(int id, int order);
  void ActiveNumberChocolate(int order);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ShowNumber();
};

}  // namespace plumvale
