#pragma once

#include "platform/runtime/component.h"
#include "platform/tween/tween_targets.h"

namespace platform {

// Fades a whole subtree and can take it out of pointer input.
class CanvasGroup : public Component, public AlphaTarget {
 public:
  float alpha = 1;
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

class GameObject;
// Product of the group alphas from the object up (stopping at a group that ignores its parents).
float GroupAlpha(const GameObject* go);
bool GroupInteractable(const GameObject* go);
bool GroupBlocksRaycasts(const GameObject* go);

}  // namespace platform
