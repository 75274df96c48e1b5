#pragma once

#include <vector>

#include "platform/render/text_rasterizer.h"
#include "platform/runtime/component.h"
#include "platform/runtime/vec.h"

namespace platform {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Places the active children of its object one after another; the canvas runs it before drawing.
class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  virtual void Arrange() = 0;

 protected:
  std::vector<RectTransform*> Children() const;
  // Puts a child's top-left corner at (x, y) from the group's top-left (y downward) with a size.
  void Place(RectTransform* child, float x, float y, float width, float height) const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

 protected:
  void ArrangeAlong(bool vertical);
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void Arrange() override { ArrangeAlong(false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void Arrange() override { ArrangeAlong(true); }
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void Arrange() override;
};

}  // namespace platform
