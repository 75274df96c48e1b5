#pragma once

#include <string>
#include <vector>

#include "platform/routine/routine.h"
#include "platform/runtime/component.h"

namespace platform {
class SpriteRenderer;
}

namespace plumvale {

// The layered crust under a cell's chip. Hidden at level 0 but kept, so it can grow again.
class RockCandy : public platform::Component {
 public:
  static constexpr float effSpeed = 0.5f;
  static constexpr const char* TEMPLATE_NAME = "RockCandy";

  platform::SpriteRenderer* effSr = nullptr;
  platform::SpriteRenderer* mainSr = nullptr;
  std::vector<std::string> sprites;

  int Level() const { return level; }
  // Sets the level with its grow or shrink animation; level already holds the new value on return.
  void SetLevel(int value);
  // One layer off; true when it was the last one (the rock-candy goal drops by one).
  bool Crush();
  void Fill() { SetLevel(level + 1); }
  void Remove() {
    if (level > 0) SetLevel(0);
  }

  // Registers the template of the crust with our layer sprites.
  static void RegisterTemplate();

 private:
  int Top() const { return static_cast<int>(sprites.size()); }
  int Clamp(int v) const { return v < 0 ? 0 : (v > Top() ? Top() : v); }
  void Show(platform::SpriteRenderer* sr, int spriteLevel);
  void Settle();
  platform::Routine Grow(int from, int to);
  platform::Routine Shrink(int from, int to);
  platform::Routine ScaleOver(platform::Transform* t, float fromScale, float toScale);

  int level = 0;
  platform::RoutineHandle animation;
};

}  // namespace plumvale
