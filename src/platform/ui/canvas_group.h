#pragma once

#include "platform/runtime/component.h"

namespace platform {

// Fades a whole subtree and can take it out of pointer input.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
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
