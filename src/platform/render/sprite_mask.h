#pragma once

#include <memory>
#include <vector>

#include "platform/render/rect.h"
#include "platform/render/sprite.h"
#include "platform/runtime/component.h"
#include "platform/runtime/transform.h"

namespace platform {

// Lets renderers with a mask interaction show only inside (or only outside) the opaque part of its
// sprite, in every camera that sees the mask's layer. The sprite's own pixels decide (alpha 50%
// and more counts as inside); rotation of the mask is not followed.
class SpriteMask : public Component {
 public:
  std::shared_ptr<Sprite> sprite;

  void AppendScreenRects(const Affine2D& worldToScreen, std::vector<RectInt>& out) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
