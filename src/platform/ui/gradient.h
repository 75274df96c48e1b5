#pragma once

#include "platform/render/color.h"
#include "platform/render/text_rasterizer.h"
#include "platform/runtime/component.h"

namespace platform {

// A two-colour vertical gradient over each line of the text label on the same object. At Offset
// 0.5 the top of a line is exactly topColor and its bottom bottomColor; a larger Offset pulls
// the bottom towards the top colour, a smaller one the top towards the bottom colour.
class Gradient : public Component {
 public:
  Color32 topColor{255, 255, 255, 255};
  Color32 bottomColor{0, 0, 0, 255};
  float Offset = 0.5f;

  void ChangeColor(Color32 top, Color32 bottom) {
    topColor = top;
    bottomColor = bottom;
  }
  TextGradient ToTextGradient() const {
    TextGradient g;
    g.enabled = true;
    g.topColor = topColor;
    g.bottomColor = bottomColor;
    g.offset = Offset;
    return g;
  }
};

// An outline round the glyphs of the text label on the same object.
class Outline : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};
};

}  // namespace platform
