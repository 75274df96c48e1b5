/*
 * Combines the enabled CanvasGroups on an object and its ancestors into one alpha or one yes/no
 * answer.
 */
#include "platform/ui/canvas_group.h"

#include "platform/runtime/game_object.h"

namespace platform {

namespace {
// Goes upwards until f returns false or a group ignores its parents; that group itself still
// counts. Alphas of 0.5 on a child and 0.5 above it give 0.25, or 0.5 if the child's group ignores
// its parents.
template <class F>
void WalkGroups(const GameObject* go, F f) {
  // Asked for every control every frame: no list is made on the way up.
  bool stop = false;
  for (const GameObject* g = go; g && !stop; g = g->Parent()) {
    g->ForEachComponent<CanvasGroup>([&](CanvasGroup* cg) {
      if (stop || !cg->IsEnabled()) return;
      if (!f(*cg) || cg->ignoreParentGroups) stop = true;
    });
  }
}
}  // namespace

float GroupAlpha(const GameObject* go) {
  float a = 1;
  WalkGroups(go, [&](const CanvasGroup& g) {
    a *= g.alpha;
    return true;
  });
  return a;
}

bool GroupInteractable(const GameObject* go) {
  bool ok = true;
  WalkGroups(go, [&](const CanvasGroup& g) {
    ok = ok && g.interactable;
    return ok;
  });
  return ok;
}

bool GroupBlocksRaycasts(const GameObject* go) {
  bool ok = true;
  WalkGroups(go, [&](const CanvasGroup& g) {
    ok = ok && g.blocksRaycasts;
    return ok;
  });
  return ok;
}

}  // namespace platform
