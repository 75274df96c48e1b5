#pragma once

#include <cstdint>

#include "platform/render/clip_region.h"
#include "platform/render/render_backend.h"
#include "platform/runtime/transform.h"

namespace platform {

class Camera;
class GameObject;

// What one camera pass hands to the things it draws.
struct RenderContext {
  RenderBackend* backend = nullptr;
  Camera* camera = nullptr;  // null for screen overlays
  Affine2D worldToScreen;    // world units to backend pixels (top-left origin)
  float pixelsPerUnit = 1;
  RectInt viewport;        // backend pixels, top-left origin
  ClipRegion insideMasks;  // what the sprite masks of this pass let through
  bool hasMasks = false;
};

// Anything a camera pass sorts and draws: renderers and canvases.
class Drawable {
 public:
  virtual ~Drawable() = default;
  virtual GameObject* DrawableObject() const = 0;
  virtual int SortingLayerID() const = 0;
  virtual int SortingOrder() const = 0;
  // A canvas names the camera it belongs to; renderers go to every camera that sees their layer.
  virtual Camera* TargetCamera() const { return nullptr; }
  virtual bool IsScreenOverlay() const { return false; }
  virtual void Draw(RenderContext& ctx) = 0;
  uint64_t drawSequence = 0;  // ties keep the order objects were enabled in
};

}  // namespace platform
