#pragma once

#include <string>
#include <vector>

#include "platform/render/clip_region.h"
#include "platform/render/drawable.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"

namespace platform {

class Camera;
class Graphic;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of an interface tree. It sizes itself to the screen (through a CanvasScaler beside it),
// places itself in front of its camera (or over the whole screen) and draws its children in
// sibling order, depth first. A nested canvas with overrideSorting draws as a separate layer.
class Canvas : public Component, public Drawable {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;
  float planeDistance = 100;
  int sortingOrder = 0;
  bool overrideSorting = false;

  void SetSortingLayerName(const std::string& name);
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  bool isRootCanvas() const;
  Canvas* rootCanvas();
  float scaleFactor() const { return scaleFactor_; }

  // Sizes and places the canvas and lays out its children; runs before drawing and hit tests.
  void UpdateLayout();

  // Drawable
  GameObject* DrawableObject() const override { return GetGameObject(); }
  int SortingLayerID() const override;
  int SortingOrder() const override;
  Camera* TargetCamera() const override;
  bool IsScreenOverlay() const override;
  void Draw(RenderContext& ctx) override;

  // The graphics under a screen point, front-most first (for the event system).
  struct Hit {
    Graphic* graphic;
    int order;  // draw order inside the canvas
  };
  void Raycast(Vec2 screenPoint, std::vector<Hit>& out);
  // World units to backend pixels for this canvas's plane.
  Affine2D WorldToBackend() const;

  static std::vector<Canvas*> AllCanvases();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void DrawTree(GameObject* go, RenderContext& ctx, float alpha, const ClipRegion* clip, bool top);
  void RaycastTree(GameObject* go, Vec2 world, Vec2 screen, const ClipRegion* clip, int& order,
                   std::vector<Hit>& out, bool top);
  ClipRegion ClipOf(GameObject* go, const Affine2D& worldToScreen, const ClipRegion* parent,
                    bool& has) const;

  std::string sortingLayerName_ = "Default";
  int sortingLayerID_ = -1;
  float scaleFactor_ = 1;
};

}  // namespace platform
