#pragma once

#include <string>

#include "platform/render/drawable.h"
#include "platform/runtime/component.h"

namespace platform {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// Base of the world-space renderers: a sorting layer and order, and how sprite masks affect it.
class Renderer : public Component, public Drawable {
 public:
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
  int sortingOrder = 0;

  void SetSortingLayerName(const std::string& name);
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  int sortingLayerID() const { return sortingLayerID_; }

  GameObject* DrawableObject() const override { return GetGameObject(); }
  int SortingLayerID() const override { return sortingLayerID_; }
  int SortingOrder() const override { return sortingOrder; }
  void Draw(RenderContext& ctx) override;

 protected:
  // Draws with the clip already set; the base runs it once per mask rectangle.
  virtual void DrawContent(RenderContext& ctx) = 0;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string sortingLayerName_ = "Default";
  int sortingLayerID_ = -1;
};

}  // namespace platform
